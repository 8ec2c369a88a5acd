// The next level passes over stored words that leave nothing to type.

#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "exercise/LevelLetters.h"
#include "tests/support/AppFixture.h"

namespace {

using NextLevel = AppFixture;

TEST(LevelLetters, OnlyCharactersLeftAfterTrimmingCount) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"EV", true},
        {" a ", true},
        {"\x80"
         "a",
         true},
        {"", false},
        {" \t ", false},
        {"\x80", false},
        {"\xC0\xAF", false},
        {"\xF0\x9F\x98\x80", false},
        {" \x80 ", false},
    };
    for (const auto& [level, letters] : cases) EXPECT_EQ(hasLetterToType(level), letters) << level;
    const StringList levels = {"EV", "  ", "\x80", "SU", ""};
    EXPECT_EQ(nextLevelToType(levels, -1), 0);
    EXPECT_EQ(nextLevelToType(levels, 0), 3);
    EXPECT_EQ(nextLevelToType(levels, 3), std::nullopt);
}

// Broke: "Sonraki" from the word before a blank or broken stored word opened a level with
// no letters that took no key and never ended.
TEST_F(NextLevel, TheResultsNextPassesOverWordsWithNothingToType) {
    prefs.values[storedKeys::ownWords] = "EV|   |\x80|OKUL|  ";
    start();
    play("kelimeleriSenBelirle", 0);
    judge("EV");
    ASSERT_TRUE(results().shown());
    EXPECT_TRUE(results().nextButton->interactable);
    results().OnClickNext();
    app->advance(0.5f);
    EXPECT_EQ(loop().levelI, 3);
    EXPECT_EQ(shownText(), "OKUL");
    EXPECT_EQ(game().numberText->text(), "4");

    // Only a blank word after it: the lesson is done, its next button leads on to the
    // next lesson, and a move to a next level loads nothing but counts.
    judge("OKUL");
    ASSERT_TRUE(results().shown());
    EXPECT_FALSE(loop().hasNextLevel());
    EXPECT_TRUE(results().lessonDoneText->object().activeSelf());
    loop().levelNext();
    EXPECT_EQ(loop().levelI, 3);
    EXPECT_EQ(shownText(), "OKUL");
    EXPECT_EQ(loop().advertMoves(), 2);

    // With physical-keyboard mode Enter on the results is the next button, as it stands.
    prefs.values[storedKeys::keyboardSelectOTG] = storedKeys::physicalKeyboardOn;
    start();
    play("kelimeleriSenBelirle", 0);
    app->type("EV");
    app->frame();
    ASSERT_TRUE(results().shown());
    app->type("\r");
    app->advance(0.5f);
    EXPECT_EQ(shownText(), "OKUL");
}

}  // namespace
