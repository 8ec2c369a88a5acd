// Stored values that only a store changed outside the app can hold, and that the app
// tolerates: unknown keyboard settings, word lists with empty pieces or spaces only, a
// very long list, and bytes that are not UTF-8.

#include <chrono>
#include <iostream>

#include "content/StoredKeys.h"
#include "content/StoredWordList.h"
#include "engine/Utf8.h"
#include "tests/reliability/ReliabilityApp.h"
#include "tests/support/AppFixture.h"

namespace {

using StoredValues = AppFixture;

// Units of text without the spaces at either end, as a level is trimmed.
size_t utf8Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return 0;
    return static_cast<size_t>(
        engine::utf8::unitCount(text.substr(begin, text.find_last_not_of(' ') - begin + 1)));
}

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};
const std::string kWords = storedKeys::ownWords;

TEST_F(StoredValues, UnknownKeyboardSettingsLeaveTheControlsAsTheyWereAndTheNextClickStoresAValue) {
    prefs.values = {{storedKeys::keyboardSelect, "X"},
                    {storedKeys::keyboardSecondSelect, ""},
                    {storedKeys::keyboardSelectOTG, "yes"}};
    start();
    EXPECT_EQ(prefs.values[storedKeys::keyboardSelect],
              "X");  // a stored value is never replaced by a default
    EXPECT_EQ(prefs.values[storedKeys::keyboardSecondSelect], "");
    EXPECT_EQ(game().keyboardSelectImageList[0]->color, kGrey);
    EXPECT_EQ(game().keyboardSelectImageList[1]->color, kGrey);
    EXPECT_FALSE(game().isFOTGSecond);
    EXPECT_EQ(game().keyboardSecondSelectText->text(), "Q");  // as before: Q is taken
    EXPECT_FALSE(game().isOTG);
    EXPECT_EQ(game().keyboardSelectText->text(), "Fiziksel Klavye");

    play("orta", 0);
    const std::string text = shownText();
    EXPECT_FALSE(text.empty());  // the F text: only "Q" renders it
    for (buttonCell* cell : game().buttonCellList) {
        EXPECT_EQ(cell->text->text(), "") << "key " << cell->fKeyKeep;
    }
    // A key with no value is judged wrong like any other.
    tapObject(game().buttonCellList.front()->object());
    EXPECT_EQ(loop().judgedCount(), 1);
    EXPECT_EQ(loop().rightCount(), 0);

    app->tap("TopMenu/GameMenu/keyboardSecondSelectToggle");
    EXPECT_EQ(prefs.values[storedKeys::keyboardSecondSelect], "F");
    app->tap("TopMenu/GameMenu/otgToggle");
    EXPECT_EQ(prefs.values[storedKeys::keyboardSelectOTG], "OTG");
    app->tap("TopMenu/GameMenu/keyboardSelectF");
    EXPECT_EQ(game().keyboardSelectImageList[0]->color, kWhite);
    EXPECT_EQ(shownText(), text);
}

TEST_F(StoredValues, WordListsWithEmptyPiecesOrSpacesLoadAsTheirPiecesAndEveryLevelOpens) {
    const std::vector<std::pair<std::string, StringList>> cases = {
        {"ELMA||KALEM", {"ELMA", "", "KALEM"}},
        {"|ELMA", {"", "ELMA"}},
        {"ELMA|", {"ELMA", ""}},
        {"|", {"", ""}},
        {"   ", {"   "}},
        {"  | ", {"  ", " "}},
    };
    for (const auto& [value, words] : cases) {
        SCOPED_TRACE("stored \"" + value + "\"");
        prefs.values = {{kWords, value}};
        start();
        choose("kelimeleriSenBelirle");
        ASSERT_EQ(list().cells().size(), words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(list().cells()[i]->numberText->text(), std::to_string(i + 1));
            EXPECT_EQ(list().cells()[i]->wordText->text(), words[i]);
        }
        for (size_t i = 0; i < words.size(); ++i) {
            rt().takeNotices();
            tapObject(list().cells()[i]->object());
            const size_t notices = rt().takeNotices().size();
            app->advance(0.5f);
            if (utf8Trimmed(words[i]) == 0) {
                // Nothing to type: the word stays on the list, which says so.
                EXPECT_FALSE(game().shown());
                EXPECT_TRUE(list().shown());
                EXPECT_EQ(notices, 1u);
                continue;
            }
            ASSERT_TRUE(game().shown());
            EXPECT_EQ(loop().shownLetters().size(), utf8Trimmed(words[i]));
            judge("E");
            EXPECT_LE(loop().judgedCount(), static_cast<int32_t>(loop().shownLetters().size()));
            app->tap("TopMenu/GameMenu/closeButton");
            app->advance(0.5f);
        }
        list().addWord("EV");
        EXPECT_EQ(prefs.values[kWords], value + "|EV");
    }
}

TEST_F(StoredValues, BytesThatAreNotUtf8LoadWithoutInventingCharacters) {
    // A broken two-byte letter, a lone continuation byte, an encoded surrogate, an
    // overlong slash and a code point outside the Basic Multilingual Plane.
    const std::string value =
        "EL\xC3MA|\x80|KA\xED\xA0\x80LEM|\xC0\xAF|\xF0\x9F\x98\x80"
        "EV";
    prefs.values = {{kWords, value}};
    start();
    choose("kelimeleriSenBelirle");
    ASSERT_EQ(list().cells().size(), 5u);
    EXPECT_EQ(list().cells()[0]->wordText->text(), "ELMA");
    EXPECT_EQ(list().cells()[2]->wordText->text(), "KALEM");
    EXPECT_EQ(list().cells()[4]->wordText->text(), "EV");
    EXPECT_EQ(reliability::checkShownText(app->scene()), "");
    const std::vector<std::string> expected[] = {
        {"E", "L", "M", "A"}, {}, {"K", "A", "L", "E", "M"}, {}, {"E", "V"}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        tapObject(list().cells()[i]->object());
        app->advance(0.5f);
        if (expected[i].empty()) {
            // Nothing to type: the word stays on the list and no level opens.
            EXPECT_FALSE(game().shown());
            EXPECT_TRUE(list().shown());
            continue;
        }
        EXPECT_EQ(loop().shownLetters(), expected[i]);
        EXPECT_EQ(reliability::checkShownText(app->scene()), "");
        app->tap("TopMenu/GameMenu/closeButton");
        app->advance(0.5f);
    }
    // The user's stored bytes are kept as they are when the list is saved again.
    list().addWord("OKUL");
    EXPECT_EQ(prefs.values[kWords], value + "|OKUL");
}

// Broke: a word of ten megabytes held up the list for seconds and the level for more, and
// a list of millions of words was read whole.
TEST_F(StoredValues, AListLongerThanTheAppCanShowIsCutWhenReadAndTheFileKeepsIt) {
    const std::string longWord = std::string(60, 'A') + std::string(10'000'000, 'B');
    std::string turkish;
    for (int i = 0; i < 50; ++i) turkish += "İ";
    struct Case {
        const char* what;
        std::string value;
        size_t words;
        std::string first;  // the first word as the app takes it
    };
    const std::vector<Case> cases = {
        {"a word of ten megabytes", longWord, 1, std::string(40, 'A')},
        {"letters of two bytes", turkish + "|EV", 2, turkish.substr(0, 80)},
        {"a million empty words", std::string(1'000'000, '|'), kMostStoredWords, ""},
        {"words beyond the most", joinStoredWords(StringList(kMostStoredWords + 5, "EV")),
         kMostStoredWords, "EV"},
    };
    for (const Case& stored : cases) {
        SCOPED_TRACE(stored.what);
        prefs.values = {{kWords, stored.value}};
        start();
        choose("kelimeleriSenBelirle");
        const StringList& words =
            GameLoop::Instance->levelDictionary.at(categories::kelimeleriSenBelirle);
        ASSERT_EQ(words.size(), stored.words);
        EXPECT_EQ(words.front(), stored.first);
        EXPECT_EQ(list().cells().front()->wordText->text(), stored.first);
        for (const std::string& word : words)
            ASSERT_LE(engine::utf8::unitCount(word), kLongestWord);
        if (!stored.first.empty()) {
            tapObject(list().cells().front()->object());
            app->advance(0.5f);
            EXPECT_EQ(loop().shownLetters().size(),
                      static_cast<size_t>(engine::utf8::unitCount(stored.first)));
            app->tap("TopMenu/GameMenu/closeButton");
            app->advance(0.5f);
        }
        // Read, never written back, until the user changes the list.
        EXPECT_EQ(prefs.values[kWords], stored.value);
    }
}

TEST_F(StoredValues, TenThousandWordsLoadAndTheirListOpens) {
    StringList words;
    for (int i = 0; i < 10000; ++i)
        words.push_back("KELİME " + std::to_string(i) + std::string(88, 'a'));
    prefs.values = {{kWords, joinStoredWords(words)}};
    EXPECT_GT(prefs.values[kWords].size(), 1000000u);
    const auto began = std::chrono::steady_clock::now();
    start();
    choose("kelimeleriSenBelirle");
    const auto took = std::chrono::steady_clock::now() - began;
    // Only the rows in view and a few beyond are built; scrolled to the end, the last
    // word's cell is there.
    ASSERT_FALSE(list().cells().empty());
    EXPECT_LT(list().cells().size(), 100u);
    EXPECT_EQ(list().cells().front()->numberText->text(), "1");
    list().contentRect->parent()->get<engine::ScrollRect>()->scrollBy(1e9f);
    app->advance(0.1f);
    EXPECT_EQ(list().cells().back()->numberText->text(), "10000");
    // Each word is longer than the entry lets the user type: it is shown cut to that.
    EXPECT_EQ(list().cells().back()->wordText->text(),
              engine::utf8::firstUnits(words.back(), kLongestWord));
    list().contentRect->parent()->get<engine::ScrollRect>()->scrollBy(-1e9f);
    app->advance(0.1f);
    tapObject(list().cells()[0]->object());
    app->advance(0.5f);
    EXPECT_TRUE(game().shown());
    std::cout << "10,000 words: start and list in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms\n";
}

}  // namespace
