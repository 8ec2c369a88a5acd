// Where the results, the level list and the back key lead: on from a lesson's last level,
// back by mouse in every keyboard mode, and one step per press of the back key.

#include <string>

#include "content/StoredKeys.h"
#include "tests/support/AppFixture.h"

namespace {

class Navigation : public AppFixture {
  protected:
    // Plays the last level of a lesson to its end, every key right.
    void finishLastLevel(const std::string& category) {
        play(category, 0);
        loop().levelI = static_cast<int32_t>(loop().levelDictionary.at(category).size()) - 1;
        loop().levelLoad();
        judge(shownText());
        ASSERT_TRUE(results().shown());
        app->advance(0.3f);  // faded in
    }
    engine::Label& nextCaption() { return *results().nextCaption; }
    engine::Object& doneLine() { return results().lessonDoneText->object(); }
};

// Broke: after a lesson's last level the next button was grey and nothing led on.
TEST_F(Navigation, TheLastLevelOfALessonSaysSoAndNextOpensTheNextLessonsList) {
    finishLastLevel("orta");
    EXPECT_TRUE(doneLine().activeSelf());
    EXPECT_EQ(results().lessonDoneText->text(),
              "Bu dersin son seviyesini bitirdin.\nSıradaki ders: Üst Sıra.");
    EXPECT_TRUE(results().nextButton->interactable);
    EXPECT_EQ(nextCaption().text(), "Sonraki ders  ›");

    app->tap("TopMenu/EndGameMenu/nextButton");
    // As the main menu opens a lesson: the wait screen with its picture, then the list.
    EXPECT_EQ(MainMenu::Instance->selectLevel, "ust");
    EXPECT_TRUE(WaitMenu::Instance->shown());
    EXPECT_EQ(WaitMenu::Instance->image->picture, WaitMenu::Instance->spriteArray[1]);
    EXPECT_EQ(loop().advertMoves(), 0);  // not a move to the next level
    app->advance(2);
    EXPECT_TRUE(list().shown());
    EXPECT_FALSE(game().shown() || results().shown() || WaitMenu::Instance->shown() ||
                 MainMenu::Instance->shown());
    EXPECT_EQ(list().cells().size(), 11u);

    // Another level of the new lesson has a plain next button again.
    tapObject(list().cells()[0]->object());
    app->advance(0.5f);
    judge(shownText());
    app->advance(0.3f);
    EXPECT_FALSE(doneLine().activeSelf());
    EXPECT_EQ(nextCaption().text(), "Sonraki  ›");
    app->tap("TopMenu/EndGameMenu/nextButton");
    EXPECT_EQ(loop().levelI, 1);
    EXPECT_EQ(loop().advertMoves(), 1);
}

TEST_F(Navigation, AfterTheLastLessonNextLeadsToTheMainMenuAndBeforePracticeToTyping) {
    prefs.values[storedKeys::ownWords] = "EV";
    start();
    finishLastLevel("kelimeleriSenBelirle");
    EXPECT_EQ(results().lessonDoneText->text(), "Bu dersin son seviyesini bitirdin.");
    EXPECT_EQ(nextCaption().text(), "Ana menü  ›");
    app->tap("TopMenu/EndGameMenu/nextButton");
    app->advance(0.5f);
    EXPECT_TRUE(MainMenu::Instance->shown());
    EXPECT_FALSE(game().shown() || results().shown() || list().shown());

    // The practice words have no list: after the wait their typing screen is in view.
    finishLastLevel("alt");
    app->tap("TopMenu/EndGameMenu/nextButton");
    app->advance(2);
    EXPECT_EQ(MainMenu::Instance->selectLevel, "alistirma");
    EXPECT_TRUE(game().shown());
    EXPECT_FALSE(results().shown() || list().shown() || MainMenu::Instance->shown());
    EXPECT_FALSE(shownText().empty());
    EXPECT_EQ(loop().judgedCount(), 0);
}

TEST_F(Navigation, TheBackKeyLeavesTheResultsOnlyAfterALessonsLastLevel) {
    play("orta", 0);
    judge(shownText());
    app->advance(0.3f);
    app->tapBack();
    app->advance(0.5f);
    EXPECT_TRUE(results().shown());  // a level with a next one: the key does nothing

    start();
    finishLastLevel("orta");
    app->tapBack();
    app->advance(0.5f);
    EXPECT_TRUE(list().shown());
    EXPECT_FALSE(game().shown() || results().shown());
    EXPECT_EQ(MainMenu::Instance->selectLevel, "orta");
    EXPECT_EQ(loop().advertMoves(), 0);
}

// Broke: with physical-keyboard mode on, the level list and the word list had no back
// button, so the mouse could not leave them.
TEST_F(Navigation, TheListsKeepTheirBackButtonWithAPhysicalKeyboard) {
    prefs.values[storedKeys::keyboardSelectOTG] = storedKeys::physicalKeyboardOn;
    for (const std::string category : {"orta", "kelimeleriSenBelirle"}) {
        start();
        ASSERT_TRUE(game().isOTG);
        choose(category);
        ASSERT_TRUE(list().backButton->activeInScene()) << category;
        app->tap("TopMenu/LevelMenu/backButton");
        app->advance(0.5f);
        EXPECT_TRUE(MainMenu::Instance->shown()) << category;
        EXPECT_FALSE(list().shown()) << category;
    }
}

// Broke: a held back key acted every 0.15 s, walking out through every screen and
// quitting within a second.
TEST_F(Navigation, AHeldBackKeyActsOnceAndEachNewPressActsAgain) {
    play("orta", 0);
    app->advance(0.3f);
    app->holdBack(true);
    app->advance(2);
    EXPECT_TRUE(list().shown());
    EXPECT_FALSE(game().shown() || MainMenu::Instance->shown());
    EXPECT_FALSE(app->quitRequested());

    app->holdBack(false);
    app->frame();
    app->holdBack(true);
    app->advance(0.5f);
    EXPECT_TRUE(MainMenu::Instance->shown());
    EXPECT_FALSE(list().shown());
    EXPECT_FALSE(app->quitRequested());
    app->holdBack(false);

    // A press that goes down and up between two frames acts too.
    app->advance(0.3f);
    app->tapBack();
    app->frame();
    EXPECT_TRUE(app->quitRequested());
}

}  // namespace
