// The links along the main menu's bottom edge.

#include <memory>

#include "tests/support/AppFixture.h"

namespace {

using MainMenuLinks = AppFixture;

// Broke: "Uygulamayı değerlendir" was offered on desktops and in browsers, where it opens
// nothing.
TEST_F(MainMenuLinks, TheRateButtonIsShownOnlyWhereThereIsAStoreToRateIn) {
    for (const bool android : {false, true}) {
        app.reset();
        app = std::make_unique<headless::HeadlessPlatform>(&prefs);
        progress::History::Instance = &history;
        rt().android = android;
        buildScene(app->scene());
        app->start();
        EXPECT_EQ(app->object("TopMenu/MainMenu/rateButton").activeInScene(), android);
        EXPECT_TRUE(app->object("TopMenu/MainMenu/instagramButton").activeInScene());
    }
}

}  // namespace
