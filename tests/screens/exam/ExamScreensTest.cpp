// Timed exams in the whole app: the menu and its kept choices, the test typed on either
// keyboard with corrections, the clock, the question before abandoning, the results and
// their sheet, and the exams kept for the progress screen.

#include <cstdio>
#include <string>
#include <vector>

#include "content/ExamPassages.h"
#include "content/StoredKeys.h"
#include "engine/Scene.h"
#include "exam/ExamHistory.h"
#include "screens/ProgressMenu.h"
#include "screens/exam/ExamMarks.h"
#include "screens/exam/ExamMenu.h"
#include "screens/exam/ExamProgress.h"
#include "screens/exam/ExamResults.h"
#include "screens/exam/ExamScreen.h"
#include "tests/support/AppFixture.h"

namespace {

using engine::NavigationKey;

// Plays timed exams through the whole app by tapping, typing and advancing its time, then reads
// the labels, stored choices and recorded exams that come out. A test opens the exam menu, starts
// an exam, types with on-screen keys, physical keys or judge(), and lets the time run out,
// finishes the text or abandons it. Finished exams land in the fixture's own history, which the
// next exam's passage and the progress screen depend on. Expected numbers are worked out from the
// passage text by the helpers here, so they follow a change of the passages.
class ExamScreens : public AppFixture {
  protected:
    // The test framework builds a new fixture object for each test, so a test starts with no exams
    // recorded.
    exam::ExamHistory exams;

    void SetUp() override {
        // Installed before the base fixture sets up and removed after it has torn down, so
        // Instance points at a live history throughout the test.
        exam::ExamHistory::Instance = &exams;
        AppFixture::SetUp();
    }
    void TearDown() override {
        AppFixture::TearDown();
        exam::ExamHistory::Instance = nullptr;
    }

    // These three read Instance anew on each call, so a test that calls start() again gets the
    // current screen and not a kept reference.
    ExamMenu& menu() { return *ExamMenu::Instance; }
    ExamScreen& test() { return *ExamScreen::Instance; }
    ExamResults& examResults() { return *ExamResults::Instance; }

    void openMenu() {
        app->tap("TopMenu/MainMenu/examButton");
        app->advance(0.5f);
    }
    void startTest() {
        app->tap("TopMenu/ExamMenu/examStartButton");
        app->advance(0.5f);
    }
    // Types text on the on-screen keys, holding a shift key for each capital; "\b" is ⌫.
    void typeExamOnScreen(const std::string& text) {
        // Splits by character, not by byte: a Turkish letter of two bytes is one key.
        for (const std::string& unit : engine::utf8::units(text)) {
            if (unit == "\b") {
                pressKey("back");
                continue;
            }
            const std::string* lower = loop().UpperLowerLetterDictionary.find(unit);
            // A character without a lower-case partner, or that is its own, needs no shift.
            if (lower == nullptr || *lower == unit) {
                pressKey(unit);
                continue;
            }
            buttonCell* shift = keyCell("shift");
            // A failed ASSERT in a helper leaves only the helper; the test that called it runs on.
            ASSERT_NE(shift, nullptr);
            // Shift goes down on a pointer of its own and comes up after the key, as with two
            // fingers. The key is looked up by its capital while shift is held.
            pointerDown(shift->object(), 1);
            pressKey(unit);
            pointerUp(shift->object(), 1);
        }
    }
    std::string passageText(size_t i) { return std::string(content::examPassages()[i].text); }
    // Cuts the first passage at its spaces, so punctuation stays with its word. The passage must
    // have at least three words.
    std::vector<std::string> firstWords() {
        std::vector<std::string> words;
        std::string text = passageText(0);
        for (size_t start = 0; words.size() < 3;) {
            const size_t space = text.find(' ', start);
            words.push_back(text.substr(start, space - start));
            start = space + 1;
        }
        return words;
    }
    // Strokes counted as a student counts them: a key each, a capital two.
    int strokes(const std::string& text) {
        // Counted apart from the app's own score, so the two can be compared. "Sab " gives 2 + 1 +
        // 1 + 1 = 5.
        int count = 0;
        for (const std::string& unit : engine::utf8::units(text)) {
            const std::string* lower = loop().UpperLowerLetterDictionary.find(unit);
            count += lower != nullptr && *lower != unit ? 2 : 1;
        }
        return count;
    }
    static std::string oneDecimal(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", value);
        std::string shown = text;
        // The screens show a decimal comma: 4.6 becomes "4,6".
        shown[shown.find('.')] = ',';
        return shown;
    }
};

TEST_F(ExamScreens, TheMenuKeepsItsChoicesAndATestOnTheOnScreenKeysEndsWhenTheTimeIsUp) {
    // With nothing stored yet, the rules fall back to three minutes, a penalty of 50 and no age
    // group.
    EXPECT_EQ(ExamMenu::storedRules().minutes, 3);
    EXPECT_EQ(ExamMenu::storedRules().penalty, 50);
    EXPECT_EQ(ExamMenu::storedRules().ageGroup, exam::AgeGroup::none);
    openMenu();
    ASSERT_TRUE(menu().shown());
    EXPECT_FALSE(MainMenu::Instance->shown());
    app->tap("TopMenu/ExamMenu/examMinutes1");
    app->tap("TopMenu/ExamMenu/examPenalty10");
    app->tap("TopMenu/ExamMenu/examAge12");
    EXPECT_EQ(prefs.values[storedKeys::examMinutes], "1");
    EXPECT_EQ(prefs.values[storedKeys::examPenalty], "10");
    EXPECT_EQ(prefs.values[storedKeys::examAgeGroup], "12");
    // A restart: the menu must now show the choices from the stored values, not from the screen
    // that was tapped.
    start();
    openMenu();
    EXPECT_EQ(menu().minutesImages[0]->color.r, 1);
    EXPECT_LT(menu().minutesImages[1]->color.r, 1);
    EXPECT_EQ(menu().passageText->text(), "Sıradaki yazılmamış metin");

    startTest();
    ASSERT_TRUE(test().shown());
    EXPECT_EQ(test().examClockText->text(), "1:00");
    app->advance(5);
    EXPECT_EQ(test().examClockText->text(), "1:00") << "the clock waits for the first key";

    // A wrong letter corrected with ⌫, capitals with shift, the third word typed wrong.
    const std::vector<std::string> words = firstWords();
    std::vector<std::string> third = engine::utf8::units(words[2]);
    // Swaps the first letter for one that is sure to differ, even if the word starts with x.
    third[0] = third[0] == "x" ? "z" : "x";
    std::string wrongThird;
    for (const std::string& unit : third) wrongThird += unit;
    const std::string typed = words[0] + " " + words[1] + " " + wrongThird + " ";
    const std::vector<std::string> first = engine::utf8::units(words[0]);
    // For a first word "Ev" the keys are E, x, ⌫, v and then the rest of the typed text. The
    // correction must leave no trace in that text, its marks or the error count.
    std::string keys = first[0] + (first.size() > 1 && first[1] == "x" ? "z" : "x") + "\b";
    keys += words[0].substr(first[0].size()) + typed.substr(words[0].size());
    typeExamOnScreen(keys);
    EXPECT_EQ(test().examTypedText->text(), typed);
    ASSERT_EQ(test().typedMarks->marks.size(), 2u);  // the wrong letter and the caret
    // The mark's unit is an index in characters: the length of everything before the third word,
    // where the wrong letter stands.
    EXPECT_EQ(test().typedMarks->marks[0].unit,
              engine::utf8::units(words[0] + " " + words[1] + " ").size());
    // The five idle seconds before the first key do not count. About 29.5 seconds are left, and a
    // started second is shown whole, hence 0:30.
    app->advance(30.5f);
    EXPECT_EQ(test().examClockText->text(), "0:30");
    app->advance(30);
    ASSERT_TRUE(examResults().shown());
    EXPECT_FALSE(test().shown());
    // One wrong word at 10 strokes, in one minute.
    const int gross = strokes(typed);
    // In a one-minute exam totals equal rates per minute. With 25 gross strokes, one error leaves
    // 15 net, which is 3,0 words at five strokes each, and an error share of %4,0.
    const int net = gross - 10;
    ASSERT_GT(net, 0);
    EXPECT_EQ(examResults().examGrossText->text(), std::to_string(gross));
    EXPECT_EQ(examResults().examErrorsText->text(), "1");
    EXPECT_EQ(examResults().examNetText->text(), std::to_string(net));
    EXPECT_EQ(examResults().examWordsText->text(), oneDecimal(net / 5.0));
    EXPECT_EQ(examResults().examShareText->text(), "%" + oneDecimal(100.0 / gross));
    EXPECT_EQ(examResults().examVerdictText->text(),
              "Hız yetmedi: 12 yaş ve altı için en az 100 net vuruş/dk ve en çok %1 hata gerekir.");
    EXPECT_EQ(examResults().examWrongWordsText->text(), wrongThird + " → " + words[2]);
    ASSERT_EQ(exams.count(), 1u);
    EXPECT_EQ(exams.recent(1)[0].passage, 0);
    EXPECT_EQ(exams.recent(1)[0].score.net, net);

    // The next test takes the next passage not yet typed.
    app->tap("TopMenu/ExamResults/examAgainButton");
    app->advance(0.5f);
    ASSERT_TRUE(test().shown());
    // Passage 0 is in the history now, so the run starts at index 1.
    EXPECT_EQ(test().run().passages.front(), 1);
    EXPECT_EQ(test().examClockText->text(), "1:00");
}

TEST_F(ExamScreens, APassageFinishedEarlyGoesOnWithTheNextAndScoresTheTimeTaken) {
    openMenu();
    app->tap("TopMenu/ExamMenu/examMinutes10");
    startTest();
    const std::string run = test().run().text;
    const std::string first = passageText(0);
    ASSERT_GE(test().run().passages.size(), 2u);
    // The run joins its passages with one space, which has to be typed like any other character.
    ASSERT_EQ(run.rfind(first + " ", 0), 0u);
    // One key starts the clock; the rest follows 29.5 seconds later, so the time taken is known.
    judge(first.substr(0, 1));
    app->advance(29.5f);
    judge(first.substr(1) + " ");
    // The view has moved on to the next passage's lines.
    EXPECT_NE(test().examText->text().find(passageText(1).substr(0, 10)), std::string::npos);
    EXPECT_FALSE(examResults().shown());
    // Skips the first passage and the joining space, both typed already.
    judge(run.substr(first.size() + 1));
    app->advance(0.1f);
    ASSERT_TRUE(examResults().shown());
    const exam::FinishedExam& finished = examResults().finished();
    EXPECT_EQ(finished.score.errors, 0);
    EXPECT_NEAR(finished.secondsTaken, 29.5, 0.05);
    // Without errors net is gross per minute of time taken, not of the ten minutes chosen: 590
    // strokes in 29.5 seconds make 1200.
    EXPECT_NEAR(finished.score.net, finished.score.gross / (finished.secondsTaken / 60), 1e-6);
}

TEST_F(ExamScreens, ThePhysicalKeyboardTypesByKeyPositionAndBackspaceCorrects) {
    // A Q keyboard for the F layout: each key types the F character on its position.
    prefs.setString(storedKeys::keyboardSecondSelect, "Q");
    start();
    openMenu();
    startTest();
    std::string typed;
    const std::string start = firstWords()[0] + " " + firstWords()[1];
    for (const std::string& unit : engine::utf8::units(start)) {
        // Turns each F character into the Q character on the same key; one without a partner, such
        // as the space, is sent as it is.
        typed += loop().mapAcrossLayouts(unit, loop().FQKeyboardDictionary).value_or(unit);
    }
    // The extra key and its Backspace must cancel out, leaving just the two words.
    app->type(typed + "x\b");
    app->frame();
    EXPECT_EQ(test().typing().typedText(), start);
    EXPECT_TRUE(game().isOTG) << "a physical key switches to the physical keyboard";
    EXPECT_TRUE(test().physicalHint->activeSelf());
    EXPECT_EQ(keyCell("a"), nullptr) << "no on-screen keys with a physical keyboard";
}

TEST_F(ExamScreens, TheKeyboardDrivesTheMenuAndEnterTypesNothingInTheTest) {
    openMenu();
    // The focus starts on the start button; Enter presses it.
    app->navigate(NavigationKey::Next);
    app->frame();
    ASSERT_NE(app->scene().focus(), nullptr);
    EXPECT_EQ(app->scene().focus()->name(), "examStartButton");
    app->navigate(NavigationKey::Up);
    app->frame();
    app->navigate(NavigationKey::Activate, "\r");
    app->frame();
    // Up goes to the age group over the start button, which Enter chooses.
    EXPECT_EQ(prefs.values[storedKeys::examAgeGroup], "12");
    EXPECT_EQ(ExamMenu::storedRules().ageGroup, exam::AgeGroup::upTo12);
    app->navigate(NavigationKey::Down);
    app->frame();
    app->navigate(NavigationKey::Activate, "\r");
    app->advance(0.5f);
    ASSERT_TRUE(test().shown());
    prefs.setString(storedKeys::keyboardSecondSelect, "F");
    // Loads the changed layout into the running app, since a restart would end the test under way.
    GameMenu::Instance->keyboardSecondSelectLoad();
    app->type("Sab");
    app->navigate(NavigationKey::Next);
    app->navigate(NavigationKey::Activate, "\r");
    app->navigate(NavigationKey::Activate, "\r");
    // Space arrives as Activate too, and only its text tells it from Enter. It has to type, while
    // Tab and both Enters leave the text alone.
    app->navigate(NavigationKey::Activate, " ");
    app->frame();
    EXPECT_EQ(test().typing().typedText(), "Sab ");
    EXPECT_FALSE(test().asking()) << "Enter never pressed the close button";
}

TEST_F(ExamScreens, TheBackKeyAsksBeforeAbandoningATestUnderWay) {
    openMenu();
    startTest();
    app->tapBack();
    app->advance(0.5f);
    EXPECT_TRUE(menu().shown()) << "a test not begun is left without a question";
    startTest();
    // From the first typed key on, leaving needs a confirmation.
    judge("Sab");
    app->tapBack();
    app->advance(0.3f);
    ASSERT_TRUE(test().asking());
    // A second back key closes the question and the exam goes on with its text kept.
    app->tapBack();
    app->advance(0.3f);
    EXPECT_FALSE(test().asking());
    EXPECT_TRUE(test().shown());
    judge("a");
    EXPECT_EQ(test().typing().typedText(), "Saba");
    app->tap("TopMenu/ExamScreen/closeButton");
    ASSERT_TRUE(test().asking());
    judge("h");
    EXPECT_EQ(test().typing().typedText(), "Saba") << "no typing while the question is open";
    app->tap("TopMenu/ExamScreen/examAbandonButton");
    // Longer than the default three minutes, so a clock still running after the abandoning would
    // have brought up the results.
    app->advance(200);
    EXPECT_TRUE(menu().shown());
    EXPECT_FALSE(examResults().shown());
    EXPECT_EQ(exams.count(), 0u);
}

TEST_F(ExamScreens, TheSheetAsksTheNameOnceAndTheKeyboardDrivesTheResults) {
    // A physical keyboard taken to have the F layout, as the one chosen: no mapping.
    prefs.setString(storedKeys::keyboardSecondSelect, "F");
    start();
    openMenu();
    app->tap("TopMenu/ExamMenu/examMinutes1");
    startTest();
    judge(firstWords()[0] + " ");
    app->advance(61);
    ASSERT_TRUE(examResults().shown());
    // Empties the notices so far, so that the count below covers the sheet alone.
    rt().takeNotices();
    app->tap("TopMenu/ExamResults/examSheetButton");
    ASSERT_TRUE(examResults().entersName());
    EXPECT_NE(keyCell("a"), nullptr) << "the on-screen keys type the name";
    typeOnScreen("al");
    pressKey("back");
    // Both keyboards edit the same name: "al" less one letter is "a", the physical keys add "li
    // Kaya", and Enter saves it.
    app->type("li Kaya\r");
    app->frame();
    EXPECT_FALSE(examResults().entersName());
    EXPECT_EQ(prefs.values[storedKeys::examStudentName], "ali Kaya");
    std::vector<std::string> notices = rt().takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("Sonuç belgesi", 0), 0u) << notices[0];
    app->tap("TopMenu/ExamResults/examSheetButton");
    EXPECT_FALSE(examResults().entersName()) << "the name is asked once";
    // The second tap makes the sheet at once with the stored name, again with a single notice.
    EXPECT_EQ(rt().takeNotices().size(), 1u);

    // Enter presses the focus, which starts on the new test.
    app->navigate(NavigationKey::Next);
    app->frame();
    app->navigate(NavigationKey::Activate, "\r");
    app->frame();
    app->advance(0.5f);
    EXPECT_TRUE(test().shown());
}

TEST_F(ExamScreens, TheProgressScreenShowsTheBestAndTheLastExams) {
    openMenu();
    app->tap("TopMenu/ExamMenu/examMinutes1");
    app->tap("TopMenu/ExamMenu/examPenalty10");
    startTest();
    judge(firstWords()[0] + " ");
    app->advance(61);
    ASSERT_TRUE(examResults().shown());
    app->tapBack();
    app->advance(0.5f);
    ASSERT_TRUE(menu().shown());
    app->tapBack();
    app->advance(0.5f);
    ASSERT_TRUE(MainMenu::Instance->shown());
    app->tap("TopMenu/MainMenu/progressButton");
    app->advance(0.5f);
    app->tap("TopMenu/ProgressMenu/examsButton");
    ExamProgress& progress = *ExamProgress::Instance;
    ASSERT_TRUE(progress.open());
    // Nothing is typed wrong and the exam lasts one minute, so net equals the plain stroke count
    // and the penalty plays no part.
    const std::string net = std::to_string(strokes(firstWords()[0] + " "));
    const std::string title(content::examPassages()[0].title);
    // Compares only the beginning, as more text follows the comma after the title.
    EXPECT_EQ(progress.examBestText->text().rfind(net + " net vuruş/dk · " + title + ", ", 0), 0u)
        << progress.examBestText->text();
    EXPECT_EQ(progress.examRecentText->text(), net + " net vuruş/dk · son 1 sınavın ortalaması");
    EXPECT_NE(progress.examRows[0]->text().find(title + " · 1 dk · " + net +
                                                " net vuruş/dk · 0 hata (%0,0)"),
              std::string::npos)
        << progress.examRows[0]->text();
    // With a single exam kept, the second row stays empty.
    EXPECT_EQ(progress.examRows[1]->text(), "");
    app->tapBack();
    app->advance(0.3f);
    EXPECT_FALSE(progress.open());
    EXPECT_TRUE(ProgressMenu::Instance->shown()) << "the back key closes the panel first";
}

}  // namespace
