#include <optional>
#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "tests/support/AppFixture.h"

namespace {

using PhysicalTyping = AppFixture;

const std::string kOrta1 = "KKK AAA MMM EEE LLL İİİ YYY UUU ŞŞŞ ÜÜÜ TTT";

// Broke: nothing typed on a physical keyboard reached a level until the toggle was
// switched on, and nothing said so.
TEST_F(PhysicalTyping, AKeyTypedForALevelSwitchesToThePhysicalKeyboardAndIsJudged) {
    prefs.values[storedKeys::keyboardSecondSelect] = "F";
    start();
    EXPECT_EQ(game().keyboardSelectText->text(), "Fiziksel Klavye");
    play("orta", 0);
    typeOnScreen("K");
    app->type("kk a");
    app->frame();
    EXPECT_EQ(loop().judgedCount(), 5);  // the level went on where it stood
    EXPECT_EQ(loop().rightCount(), 5);
    EXPECT_EQ(shownText(), kOrta1);
    EXPECT_EQ(prefs.values.at(storedKeys::keyboardSelectOTG), "OTG");
    EXPECT_TRUE(game().isOTG);
    EXPECT_EQ(game().keyboardSelectText->text(), "Sanal Klavye");
    // The keys stay on screen as the layout's map.
    EXPECT_FALSE(game().labelTextParent->activeInScene());
    EXPECT_TRUE(game().mainKeyboardPanel->activeInScene());
    EXPECT_FLOAT_EQ(game().mainTextRect->rect.anchoredPosition.y, 310);

    // A line drawn at random is not drawn anew, and a level begun on the keyboard counts
    // as typed on it.
    prefs.values[storedKeys::keyboardSelectOTG] = "";
    start();
    play("alistirma", 0);
    const std::string line = shownText();
    app->type(engine::utf8::units(line).front());
    app->frame();
    EXPECT_EQ(shownText(), line);
    EXPECT_EQ(loop().rightCount(), 1);
    EXPECT_TRUE(loop().measuredLevel().physical);

    // On a phone the toggle names the keyboard that plugs into it.
    rt().android = true;
    prefs.values[storedKeys::keyboardSelectOTG] = "";
    game().keyboardSelectOTGLoad();
    EXPECT_EQ(game().keyboardSelectText->text(), "OTG Klavye");
}

TEST_F(PhysicalTyping, WithTheOnScreenKeysOnOnlyACharacterForALevelIsRead) {
    prefs.values[storedKeys::keyboardSecondSelect] = "F";
    start();
    play("orta", 0);
    app->type("\r\b?-");  // no character of the level
    app->frame();
    EXPECT_EQ(loop().judgedCount(), 0);
    EXPECT_FALSE(game().isOTG);

    typeOnScreen(kOrta1);
    ASSERT_TRUE(results().shown());
    app->type("k");
    app->frame();
    EXPECT_FALSE(game().isOTG);

    // An open word entry takes what is typed, without switching the keyboard over.
    start();
    choose("kelimeleriSenBelirle");
    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    app->type("ev");
    app->frame();
    EXPECT_EQ(list().wordInput->text(), "ev");
    EXPECT_FALSE(game().isOTG);
}

// Broke: every lesson but the case lesson is in capitals, so a letter typed without
// Shift was judged wrong; and "," on a Q keyboard always gave "X" and "." on an F
// keyboard "Ç", so their small letters could never be typed where case counts.
TEST_F(PhysicalTyping, LettersCountInTheLevelsCaseExceptWhereCaseIsTheLesson) {
    struct Case {
        const char* chosen;
        const char* physical;
        std::string category;
        int index;
        std::optional<std::string> level;  // replaces the catalogue's
        std::string typed;
        int right;
    };
    const std::vector<Case> cases = {
        {"F", "F", "orta", 0, {}, "kkk", 3},
        {"F", "Q", "orta", 0, {}, "jjj", 3},  // "j" on a Q keyboard is "k"
        {"F", "F", "kelimeleriSenBelirle", 0, {}, "ışık", 4},
        {"F", "F", "kelimeleriSenBelirle", 0, {}, "işık", 3},  // "i" is not "I"
        {"F", "F", "kelimeleriSenBelirle", 1, {}, "izmir", 5},
        {"F", "F", "kelimeleriSenBelirle", 1, {}, "ızmir", 4},
        {"F", "F", "buyukKucuk", 0, {}, "aaa", 2},
        {"F", "F", "buyukKucuk", 0, {}, "AAA", 1},
        // A finished level of the case lesson moves on at once, so none is typed whole.
        {"F", "Q", "buyukKucuk", 6, "xXxX", ",;,", 3},
        {"Q", "F", "buyukKucuk", 6, "çÇçÇ", ".:.", 3},
        {"Q", "F", "buyukKucuk", 6, "çÇçÇ", "...", 2},
        // By the Q layout's keys on an F keyboard: Shift with "." is the key of "Ç".
        {"Q", "F", "buyukKucuk", 10, {}, ":şiğlğ", 6},
    };
    for (const Case& c : cases) {
        prefs.values = {{storedKeys::keyboardSelect, c.chosen},
                        {storedKeys::keyboardSecondSelect, c.physical},
                        {storedKeys::keyboardSelectOTG, "OTG"},
                        {storedKeys::ownWords, "Işık|İzmir"}};
        start();
        if (c.level) loop().levelDictionary.find(c.category)->at(c.index) = *c.level;
        play(c.category, 0);
        loop().levelI = c.index;
        loop().levelLoad();
        app->type(c.typed);
        app->frame();
        const std::string what = c.category + " " + std::to_string(c.index) + " " + c.typed;
        EXPECT_EQ(loop().judgedCount(), engine::utf8::unitCount(c.typed)) << what;
        EXPECT_EQ(loop().rightCount(), c.right) << what;
    }
}

}  // namespace
