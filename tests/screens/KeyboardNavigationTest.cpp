// The keys that drive the screens, in the whole app: they leave to the physical keyboard
// what it types for the exercise, the results and the word entry.

#include <string>

#include "content/StoredKeys.h"
#include "engine/Scene.h"
#include "tests/support/AppFixture.h"

namespace {

using engine::NavigationKey;

class KeyboardNavigation : public AppFixture {
  protected:
    // Physical-keyboard mode with an F-layout keyboard: typed characters judged as they are.
    void physicalKeyboard() {
        prefs.setString(storedKeys::keyboardSelectOTG, "OTG");
        prefs.setString(storedKeys::keyboardSecondSelect, "F");
        start();
    }
    void key(NavigationKey key, const std::string& typed = "") {
        app->navigate(key, typed);
        app->frame();
    }
    void enter() { key(NavigationKey::Activate, "\r"); }
    // Types text as a keyboard does: the space bar is a focus key that also types " ".
    void typePhysical(const std::string& text) {
        for (const std::string& unit : engine::utf8::units(text)) {
            if (unit == " ") {
                app->navigate(NavigationKey::Activate, " ");
            } else {
                app->type(unit);
            }
        }
        app->frame();
    }
    std::string focused() {
        engine::Scene& scene = app->scene();
        return scene.focus() != nullptr && scene.focusShown() ? scene.focus()->name() : "";
    }
};

TEST_F(KeyboardNavigation, TheTypingScreenKeepsEveryCharacterAndTheResultsTheirEnter) {
    physicalKeyboard();
    play("orta", 0);
    key(NavigationKey::Next);
    ASSERT_EQ(focused(), "closeButton");
    const std::string text = shownText();
    typePhysical(text);  // spaces included: none of them presses the close button
    ASSERT_TRUE(results().shown());
    EXPECT_EQ(results().rateText->text(), "%100");
    EXPECT_EQ(focused(), "");

    key(NavigationKey::Next);
    EXPECT_EQ(focused(), "nextButton");
    key(NavigationKey::Left);
    ASSERT_EQ(focused(), "repeatButton");
    const int moves = loop().advertMoves();
    enter();  // the results' Enter is the next action, wherever the focus is
    EXPECT_EQ(loop().levelI, 1);
    EXPECT_EQ(loop().advertMoves(), moves + 1);

    app->advance(0.5f);
    typePhysical(shownText());
    ASSERT_TRUE(results().shown());
    key(NavigationKey::Next);
    key(NavigationKey::Left);
    key(NavigationKey::Activate, " ");  // the space bar presses the focused repeat button
    EXPECT_EQ(loop().levelI, 1);
    EXPECT_EQ(loop().judgedCount(), 0);
    app->advance(0.5f);
    EXPECT_FALSE(results().shown());
}

TEST_F(KeyboardNavigation, OnTheOwnWordsListEnterSavesAWordAndElsePressesTheFocus) {
    prefs.values[storedKeys::ownWords] = "ev";
    physicalKeyboard();
    choose("kelimeleriSenBelirle");
    key(NavigationKey::Next);  // the focus starts on the first cell
    ASSERT_EQ(focused(), "levelCell");
    typePhysical("su");
    EXPECT_EQ(focused(), "");  // typing a word hides the ring
    key(NavigationKey::Next);  // and the next focus key shows it where it was
    ASSERT_EQ(focused(), "levelCell");
    enter();
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "ev|su");
    EXPECT_FALSE(game().shown());
    EXPECT_EQ(focused(), "");

    key(NavigationKey::Next);
    ASSERT_EQ(focused(), "levelCell");
    enter();  // nothing to save: Enter presses the focused cell
    EXPECT_TRUE(game().shown());
    EXPECT_EQ(loop().levelI, 0);
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "ev|su");
}

TEST_F(KeyboardNavigation, WithTheOnScreenKeyboardEnterPressesTheFocusedControl) {
    play("orta", 0);
    typeOnScreen(shownText());
    ASSERT_TRUE(results().shown());
    enter();  // no ring shown yet: nothing is pressed
    EXPECT_EQ(loop().levelI, 0);
    key(NavigationKey::Down);
    EXPECT_EQ(focused(), "nextButton");
    enter();
    EXPECT_EQ(loop().levelI, 1);
    app->advance(0.5f);
    EXPECT_EQ(focused(), "closeButton");  // the typing screen in front again
    enter();                              // the space bar would type for the level
    app->advance(0.5f);
    EXPECT_TRUE(list().shown());
    EXPECT_EQ(focused(), "levelCell");
}

}  // namespace

// Broke: at a lesson's last level the next button could not take the focus, Tab reached
// only the repeat button, and Enter with the ring there restarted the level.
TEST_F(KeyboardNavigation, AtALessonsLastLevelEnterLeadsOnWhereverTheFocusIs) {
    physicalKeyboard();
    play("orta", 0);
    loop().levelI = static_cast<int32_t>(loop().levelDictionary.at("orta").size()) - 1;
    loop().levelLoad();
    typePhysical(shownText());
    ASSERT_TRUE(results().shown());
    key(NavigationKey::Next);
    EXPECT_EQ(focused(), "nextButton");
    key(NavigationKey::Next);
    ASSERT_EQ(focused(), "repeatButton");
    enter();
    EXPECT_EQ(MainMenu::Instance->selectLevel, "ust");
    EXPECT_TRUE(WaitMenu::Instance->shown());
    EXPECT_EQ(loop().advertMoves(), 0);
    app->advance(2);
    EXPECT_TRUE(list().shown());
    EXPECT_FALSE(game().shown() || results().shown());
}
