// The adverts in the whole app: the real scene on the headless backend, first with the
// scripted service, then with the desktop's stand-in.

#include <string>

#include "ScriptedAdvertService.h"
#include "ads/AdvertSettings.h"
#include "ads/InterstitialAds.h"
#include "ads/LocalAdvertService.h"
#include "content/StoredKeys.h"
#include "engine/Scene.h"
#include "tests/support/AppFixture.h"

namespace {

const std::string kZone(advertSettings::interstitialZoneId);

// Installs the service before the scene loads; the scene goes before the service.
template <typename Service>
class AdvertsInApp : public AppFixture {
  protected:
    // As a member of the derived fixture it is destroyed before AppFixture's own members, so
    // nothing that outlives TearDown may still use it.
    Service service;

    void SetUp() override {
        InterstitialAds::service = &service;
        AppFixture::SetUp();
    }
    void TearDown() override {
        AppFixture::TearDown();
        // The pointer is static and would otherwise outlast this fixture, pointing at a destroyed
        // service when the next test begins.
        InterstitialAds::service = nullptr;
    }

    // Opens the first level of a category from the main menu.
    void open(const std::string& category) {
        MainMenu::Instance->mainOnClick(category);
        app->advance(2.0f);
        // Here alistirma goes straight from the menu to the typing screen; the other categories
        // first show a list whose first cell has to be tapped.
        if (category != "alistirma") {
            ASSERT_FALSE(list().cells().empty());
            app->scene().arrange();  // the cells take their places in the grid
            tapObject(list().cells()[0]->object());
        }
        app->advance(0.5f);
        // A failed ASSERT leaves only open(), so the calling test still runs its next steps.
        ASSERT_TRUE(game().shown());
    }
};

using WithScriptedService = AdvertsInApp<ScriptedAdvertService>;

TEST_F(WithScriptedService,
       TheFourthMoveFromTheResultsScreenShowsTheAdvertAndStraightMovesNeverCount) {
    const ads::AdvertHandle advert = service.fill(kZone);
    open("orta");
    for (int move = 1; move <= 4; ++move) {
        judge(shownText());
        ASSERT_TRUE(results().shown()) << "move " << move;
        app->advance(0.3f);  // the results screen fades in
        tapObject(results().nextButton->object());
        app->advance(0.3f);
        // Checked after each move, so an advert that came early fails at its own move: the count
        // is 0 for moves 1 to 3 and 1 at move 4.
        EXPECT_EQ(service.shown.size(), move == 4 ? 1u : 0u) << "move " << move;
    }
    EXPECT_EQ(service.shown[0], advert);
    EXPECT_EQ(logCount("InterstitialShow: True"), 1);

    for (const std::string category : {"alistirma", "buyukKucuk"}) {
        start();
        // An advert is made available, so its not being shown cannot be put down to there being
        // none to show.
        service.fill(kZone);
        open(category);
        // Eight moves are twice the four that brought the advert above, and no results screen is
        // tapped between them.
        for (int move = 1; move <= 8; ++move) judge(shownText());
        EXPECT_EQ(loop().advertMoves(), 0) << category;
        EXPECT_EQ(logCount("InterstitialShow: True") + logCount("InterstitialShow: False"), 0)
            << category;
    }
    // The service lives through the restarts, so the one advert left here is that of the first
    // part.
    EXPECT_EQ(service.shown.size(), 1u);
}

class WithLocalService : public AdvertsInApp<ads::LocalAdvertService> {
  protected:
    void SetUp() override {
        // Set before the base SetUp, so that the preference is already there when the scene loads.
        prefs.values[storedKeys::keyboardSelectOTG] =
            "OTG";  // keys come from the physical keyboard
        AdvertsInApp::SetUp();
        // TopMenu can be looked up only once the base SetUp has loaded the scene.
        service.overlayParent = &app->object("TopMenu");
    }
    bool overlayShown() {
        engine::Object* overlay = app->scene().root().find("TopMenu/advertOverlay");
        return overlay != nullptr && overlay->activeInScene();
    }
};

TEST_F(WithLocalService, TheOverlayComesOnTheFourthMoveHoldsTheKeysAndItsCloseRequestsAnother) {
    app->advance(advertSettings::fillDelaySeconds + 0.1f);
    // Holding this shared handle keeps the first advert alive, so a later one cannot reuse its
    // address and the comparisons at the end stay meaningful.
    const ads::AdvertHandle first = InterstitialAds::Instance->heldInterstitial;
    ASSERT_NE(first, nullptr);

    open("orta");
    for (int move = 1; move <= 4; ++move) {
        judge(shownText());
        app->type("\r");  // Enter on the results screen
        app->advance(0.3f);
        EXPECT_EQ(overlayShown(), move == 4) << "move " << move;
    }
    EXPECT_EQ(app->object("TopMenu").children().back(), &app->object("TopMenu/advertOverlay"));
    // The fourth move is completed beneath the advert: the level index has gone from 0 to 4 and
    // the typing screen is already up.
    EXPECT_EQ(loop().levelI, 4);
    EXPECT_TRUE(game().shown());
    EXPECT_FALSE(results().shown());

    // Neither keys nor taps reach the typing screen while the advert is up.
    app->type("JJ\r");
    app->advance(0.2f);
    const engine::Vec2 window = app->scene().windowSize();
    // Raw pointer events go to a place in the window rather than to a named object, so whatever
    // lies on top there receives them.
    app->scene().pointerDown(0, {40, 40});
    app->scene().pointerUp(0, {40, 40});
    app->scene().pointerDown(0, {window.x / 2, window.y - 40});
    app->scene().pointerUp(0, {window.x / 2, window.y - 40});
    app->advance(0.5f);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(game().shown());
    EXPECT_EQ(loop().judgedCount(), 0);

    app->tap("TopMenu/advertOverlay/card/advertCloseButton");
    EXPECT_FALSE(overlayShown());
    app->type("J");
    app->frame();
    // The count is 1, not more, so the keys typed under the advert were dropped and not kept for
    // later.
    EXPECT_EQ(loop().judgedCount(), 1);
    EXPECT_EQ(loop().levelI, 4);

    // Closing asks for a new advert but the held one is replaced only when the fill delay has
    // passed.
    EXPECT_EQ(InterstitialAds::Instance->heldInterstitial, first);
    app->advance(advertSettings::fillDelaySeconds + 0.1f);
    EXPECT_NE(InterstitialAds::Instance->heldInterstitial, first);
    // Needed beside the line above, which a null handle would also satisfy.
    EXPECT_NE(InterstitialAds::Instance->heldInterstitial, nullptr);
}

TEST_F(WithLocalService, TheFocusKeysReachTheAdvertsCloseButtonAndNothingBeneath) {
    app->advance(advertSettings::fillDelaySeconds + 0.1f);
    open("orta");
    for (int move = 1; move <= 4; ++move) {
        judge(shownText());
        app->type("\r");
        app->advance(0.3f);
    }
    ASSERT_TRUE(overlayShown());
    // A single step must land on the close button, though the typing screen beneath is still
    // shown.
    app->navigate(engine::NavigationKey::Next);
    app->frame();
    EXPECT_EQ(app->scene().focus(), &app->object("TopMenu/advertOverlay/card/advertCloseButton"));
    // The key carries its text as well, so the zero judged count below also shows that the Enter
    // was not typed into the level.
    app->navigate(engine::NavigationKey::Activate, "\r");
    app->frame();
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(loop().judgedCount(), 0);
    EXPECT_EQ(loop().levelI, 4);

    // A second Enter left the level: the ring had passed to the typing screen's close.
    EXPECT_FALSE(app->scene().focusShown());
    app->navigate(engine::NavigationKey::Activate, "\r");
    app->advance(0.5f);
    EXPECT_TRUE(game().shown());
    EXPECT_EQ(loop().levelI, 4);
}

}  // namespace
