/*
 * Plays typing levels from choosing a lesson to the results, with the whole app running under
 * AppFixture. A test stores its preferences, calls start() so that the app comes up with them,
 * opens a level with play(category, index) and feeds characters to judge(). It then reads the
 * outcome from the loop (judged count, boxes, level index), the game screen and the results. Where
 * a test goes through several cases, start() is called again for each, so that one case does not
 * carry into the next.
 */
#include <tuple>

#include "content/StoredKeys.h"
#include "tests/support/AppFixture.h"

namespace {

using GameLoopTest = AppFixture;

TEST_F(GameLoopTest, HomeRowLevelOnePlaysInBothLayouts) {
    for (const std::string layout : {"F", "Q"}) {
        prefs.values[storedKeys::keyboardSelect] = layout;
        start();
        play("orta", 0);
        const std::string expected = layout == "F" ? "KKK AAA MMM EEE LLL İİİ YYY UUU ŞŞŞ ÜÜÜ TTT"
                                                   : "JJJ FFF KKK DDD LLL SSS ŞŞŞ AAA İİİ GGG HHH";
        ASSERT_EQ(shownText(), expected) << layout;
        EXPECT_EQ(game().numberText->text(), "1");
        // Eleven groups of three letters and the ten spaces between them make 43. These are
        // characters, not bytes, as letters such as "Ş" take two bytes in UTF-8.
        EXPECT_EQ(loop().shownLetters().size(), 43u);
        judge(expected);
        EXPECT_TRUE(results().shown());
        EXPECT_EQ(results().trueText->text(), "43");
        EXPECT_EQ(results().sumText->text(), "43");
        EXPECT_EQ(results().rateText->text(), "%100");
    }
}

TEST_F(GameLoopTest, LevelTextsAreTrimmedAndRenderedInQOnlyForKeyDrills) {
    // Each row holds the lesson, the level's index from zero, the chosen layout and the text
    // expected. "Bir" is a word, and swapping its letters key by key would leave it meaningless.
    const std::vector<std::tuple<std::string, int, std::string, std::string>> cases = {
        {"orta", 1, "F", "AA AE Aİ AU AÜ"},
        {"alt", 0, "Q", "ZZZ ... XXX ÇÇÇ CCC ÖÖÖ VVV MMM BBB NNN"},
        {"buyukKucuk", 5, "Q", "Nnn Mmm Ööö"},
        {"buyukKucuk", 6, "Q", "Bir"},
        {"sayilar", 0, "Q", "111 222 333 444 555"},
        {"ust", 0, "Q", "QQQ PPP WWW OOO EEE RRR UUU TTT YYY"},
    };
    for (const auto& [category, index, layout, expected] : cases) {
        prefs.values[storedKeys::keyboardSelect] = layout;
        start();
        play(category, index);
        EXPECT_EQ(shownText(), expected) << category << " " << index << " " << layout;
    }
}

// Broke: the results wrote "98%" where the progress screen, as Turkish does, writes "%98".
TEST_F(GameLoopTest, PercentageRoundsHalfToEvenInSinglePrecision) {
    // "|" separates the stored words: level 0 is the one of eight letters, level 1 the one of
    // three.
    prefs.values[storedKeys::ownWords] = "ABCDEFGH|ABC";
    // Eighths give exact halves: 1 of 8 is 12.5 and goes down to the even 12, 3 of 8 is 37.5 and
    // goes up to 38. Rounding halves up would give 13 for the first. The thirds round the ordinary
    // way.
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {0, 1, "%12"}, {0, 3, "%38"},  {0, 5, "%62"}, {0, 7, "%88"},
        {0, 0, "%0"},  {0, 8, "%100"}, {1, 1, "%33"}, {1, 2, "%67"},
    };
    for (const auto& [level, right, expected] : cases) {
        start();
        play("kelimeleriSenBelirle", level);
        const std::string word = level == 0 ? "ABCDEFGH" : "ABC";
        std::string typed = word.substr(0, static_cast<size_t>(right));
        // A "-" matches no letter of either word, so it fills the rest with wrong characters and
        // the level is judged to its end. With 3 right of 8 the input is "ABC-----".
        typed += std::string(word.size() - static_cast<size_t>(right), '-');
        judge(typed);
        EXPECT_EQ(results().rateText->text(), expected) << word << " right " << right;
    }
}

// Broke: the back key was judged as a wrong character and moved the level on.
TEST_F(GameLoopTest, KeysAfterTheEndAndTheBackKeyChangeNothing) {
    play("sayilar", 4);  // "7721881"
    judge("772188");
    loop().keyDownParent("back");
    EXPECT_EQ(loop().judgedCount(), 6);
    // Six boxes for the judged characters and one for the character now due.
    EXPECT_EQ(loop().boxes().size(), 7u);
    // The "1" completes the level; the "7" comes after the end and must add neither a judgement
    // nor a box.
    judge("17");
    EXPECT_EQ(loop().judgedCount(), 7);
    EXPECT_EQ(loop().boxes().size(), 7u);
    EXPECT_EQ(results().rateText->text(), "%100");
}

TEST_F(GameLoopTest, PracticeAndCaseLevelsMoveStraightOnAndWrap) {
    play("alistirma", 0);
    EXPECT_EQ(game().numberText->text(), "1");
    judge(shownText());
    EXPECT_FALSE(results().shown());
    EXPECT_EQ(loop().levelI, 1);
    EXPECT_EQ(game().numberText->text(), "2");
    EXPECT_EQ(loop().judgedCount(), 0);

    start();
    play("buyukKucuk", 0);
    // Jumps to the lesson's last level. The index alone does not change the text on screen, so
    // levelLoad() has to follow it.
    loop().levelI = 56;
    loop().levelLoad();
    EXPECT_EQ(shownText(), "İyi ÇalıŞMaLaR");
    judge(shownText());
    EXPECT_EQ(loop().levelI, 0);
    EXPECT_EQ(shownText(), "Aaa Ttt Eee Kkk İii Mmm");
    EXPECT_EQ(loop().advertMoves(), 0);  // these moves never count
}

TEST_F(GameLoopTest, LastLevelStaysButEveryFourthCountedMoveAsksForAnAdvert) {
    for (const auto& [category, last] : std::vector<std::pair<std::string, int>>{
             {"orta", 11}, {"ust", 10}, {"alt", 1}, {"sayilar", 6}}) {
        start();
        play(category, last);
        const std::string text = shownText();
        for (int move = 1; move <= 12; ++move) {
            loop().levelNext();
            EXPECT_EQ(loop().levelI, last) << category;
            // Integer division gives the count due after each move: 0 up to the third, 1 from the
            // fourth, 3 at the twelfth. It holds for every lesson only if the log count begins at
            // zero again after start().
            EXPECT_EQ(logCount("InterstitialShow: False"), move / 4)
                << category << " move " << move;
        }
        EXPECT_EQ(shownText(), text);
    }
}

TEST_F(GameLoopTest, AnEmptyLevelShowsOneBoxAtZeroAndIgnoresKeys) {
    // Spaces alone are trimmed away, which leaves a stored level without characters.
    prefs.values[storedKeys::ownWords] = "   ";
    start();
    choose("kelimeleriSenBelirle");  // the list does not play it; the typing screen can
    loop().levelI = 0;
    game().OnOpen(0);
    EXPECT_EQ(shownText(), "");
    ASSERT_EQ(loop().boxes().size(), 1u);
    EXPECT_FLOAT_EQ(loop().boxes()[0]->object().rect.anchoredPosition.x, 0);
    judge("A");
    EXPECT_EQ(loop().judgedCount(), 0);
    EXPECT_FALSE(results().shown());
    EXPECT_EQ(logCount("Out of text bound"), 0);
}

TEST_F(GameLoopTest, TheCurrentBoxBlinksGreyThenWhiteAndBoxesSitUnderTheirCharacters) {
    play("orta", 0);
    // This refers to the loop's own list, so it grows as characters are judged below.
    const auto& boxes = loop().boxes();
    ASSERT_EQ(boxes.size(), 1u);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1}, white{1, 1, 1, 1};
    // A copy, so that it keeps the colour from before the blink.
    const engine::Color first = boxes.back()->color;
    app->advance(0.4f);
    EXPECT_NE(boxes.back()->color, first);
    // Either shade will do, since the test does not fix where in the blink it starts.
    EXPECT_TRUE(boxes.back()->color == grey || boxes.back()->color == white);
    // Five characters judged, the space among them, plus the current box make six.
    judge("KKK A");
    ASSERT_EQ(boxes.size(), 6u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // getTextPos counts characters from 1, while the boxes are counted from 0.
        const engine::Vec3 centre = game().getTextPos(static_cast<int32_t>(i) + 1);
        EXPECT_FLOAT_EQ(boxes[i]->object().rect.anchoredPosition.x, centre.x);
        EXPECT_FLOAT_EQ(boxes[i]->object().rect.anchoredPosition.y, 5);
        // The boxes are compared with getTextPos itself, so the checks above would also hold if
        // every position came back as 0. Rising x rules that out.
        if (i > 0) {
            EXPECT_GT(centre.x, game().getTextPos(static_cast<int32_t>(i)).x);
        }
    }
    // The box of the space sits where the space is drawn: halfway between its neighbours.
    const float space = game().getTextPos(4).x;
    EXPECT_NEAR(space, (game().getTextPos(3).x + game().getTextPos(5).x) / 2, 1e-3);
    EXPECT_EQ(game().getTextPos(44).x, 0);  // one past the end: silently the origin
    EXPECT_EQ(logCount("Out of text bound"), 0);
}

}  // namespace
