// The settings screen and the sound: off until chosen, kept in the store, a cue for every
// judged key once on, the screen reached and left by pointer, keys and the back key.

#include <gtest/gtest.h>

#include <vector>

#include "content/StoredKeys.h"
#include "engine/Scene.h"
#include "screens/Theme.h"
#include "screens/settings/SettingsMenu.h"
#include "tests/support/AppFixture.h"

namespace {

using engine::Cue;

class Settings : public AppFixture {
  protected:
    SettingsMenu& menu() { return *SettingsMenu::Instance; }
    void openSettings() {
        app->tap("TopMenu/MainMenu/settingsButton");
        app->advance(0.5f);
        ASSERT_TRUE(menu().shown());
    }
};

TEST_F(Settings, SoundIsOffUntilChosenThenEveryJudgedKeyHasItsCue) {
    play("orta", 0);
    const std::string text = shownText();
    judge(text.substr(0, 2));
    EXPECT_TRUE(app->cues().empty());

    prefs.setString(storedKeys::sound, storedKeys::soundOn);
    start();
    play("orta", 0);
    // A right key, then a wrong one (a digit is never in the home row's first level).
    judge(shownText().substr(0, 1));
    judge("7");
    EXPECT_EQ(app->cues(), (std::vector<Cue>{Cue::Right, Cue::Wrong}));
}

TEST_F(Settings, TheSoundRowStoresTheChoiceAndLightsIt) {
    openSettings();
    EXPECT_FALSE(MainMenu::Instance->shown());
    engine::Image& off = *menu().optionImageList[0][0];
    engine::Image& on = *menu().optionImageList[0][1];
    EXPECT_EQ(off.color, theme::segmentLit);
    EXPECT_EQ(on.color, theme::segmentUnlit);

    app->tap("TopMenu/SettingsMenu/soundSetting/option1");
    EXPECT_EQ(prefs.values[storedKeys::sound], storedKeys::soundOn);
    EXPECT_EQ(on.color, theme::segmentLit);
    EXPECT_EQ(off.color, theme::segmentUnlit);

    // Kept: the next start shows it chosen.
    start();
    openSettings();
    EXPECT_EQ(menu().optionImageList[0][1]->color, theme::segmentLit);
    app->tap("TopMenu/SettingsMenu/soundSetting/option0");
    EXPECT_EQ(prefs.values[storedKeys::sound], "");
}

TEST_F(Settings, AnOddStoredValueReadsAsOff) {
    prefs.values[storedKeys::sound] = "yes please";
    start();
    play("orta", 0);
    judge("7");
    EXPECT_TRUE(app->cues().empty());
}

TEST_F(Settings, TheBackKeyAndTheCloseButtonLeadBackToTheMainMenu) {
    openSettings();
    app->tapBack();
    app->advance(0.5f);
    EXPECT_FALSE(menu().shown());
    EXPECT_TRUE(MainMenu::Instance->shown());

    openSettings();
    app->tap("TopMenu/SettingsMenu/closeButton");
    app->advance(0.5f);
    EXPECT_TRUE(MainMenu::Instance->shown());
}

TEST_F(Settings, TheKeyboardAloneSwitchesTheSoundOn) {
    openSettings();
    engine::Scene& scene = app->scene();
    engine::Object& on = app->object("TopMenu/SettingsMenu/soundSetting/option1");
    for (int step = 0; step < 8 && scene.focus() != &on; ++step) {
        app->navigate(engine::NavigationKey::Next);
        app->frame();
    }
    ASSERT_EQ(scene.focus(), &on);
    app->navigate(engine::NavigationKey::Activate, "\r");
    app->frame();
    EXPECT_EQ(prefs.values[storedKeys::sound], storedKeys::soundOn);
    EXPECT_TRUE(menu().shown());
}

}  // namespace
