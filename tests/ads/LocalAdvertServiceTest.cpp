/*
 * Checks the local advert service with a real overlay on a headless scene. A request leads, after
 * a delay, to an advert or a failure, and an advert that is not shown expires later. While one is
 * shown, its overlay holds back pointers and keys from the screen beneath. The handlers write each
 * event with its zone into one list, so the tests can compare both order and number, while a
 * button and an input recorder tell what reached the app.
 */
#include "ads/LocalAdvertService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// Records, each frame, the input that reached the app.
struct InputRecorder : engine::Component {
    std::string typed;
    int backFrames = 0;
    void onFrame() override {
        // Adds up over frames, so input that slips through in a single frame is still seen at the
        // end.
        typed += engine::runtime().input.typed;
        backFrames += engine::runtime().input.backHeld ? 1 : 0;
    }
};

// A window-filling screen with a button under where the advert will be, and the
// stand-in service with short times.
class LocalAdvertServiceTest : public ::testing::Test {
  protected:
    headless::HeadlessPlatform platform;
    // One second to fill and five to expire; the times in the tests are chosen just before or
    // after these marks.
    ads::LocalAdvertService service{{.fillDelaySeconds = 1, .expirySeconds = 5, .noFill = false}};
    engine::Object* screen = nullptr;
    InputRecorder* input = nullptr;
    int screenClicks = 0;
    std::vector<std::string> events;
    std::vector<ads::AdvertHandle> available;

    void SetUp() override {
        screen = &platform.scene().root().addChild("screen");
        screen->rect.stretch();
        input = &screen->add<InputRecorder>();
        engine::Object& button = screen->addChild("button");
        // The button fills the screen, so a tap at any point would count as a click if nothing
        // covered it.
        button.rect.stretch();
        button.add<engine::Image>();
        button.add<engine::Button>().onClick = [this] { ++screenClicks; };
        // The service puts its overlay under this object, where overlay() looks for it.
        service.overlayParent = screen;
        service.onInterstitialAvailable = [this](const ads::AdvertHandle& advert) {
            events.push_back("available " + advert->zoneId());
            available.push_back(advert);
        };
        service.onInterstitialExpiring = [this](const ads::AdvertHandle& advert) {
            events.push_back("expiring " + advert->zoneId());
        };
        service.onInterstitialClosed = [this](const ads::AdvertHandle& advert) {
            events.push_back("closed " + advert->zoneId());
        };
        service.onInterstitialRequestFailed = [this](const std::string& zoneId) {
            events.push_back("failed " + zoneId);
        };
        platform.start();
    }

    // Waits slightly longer than the fill delay and returns the newest advert received so far, or
    // null if none has ever arrived.
    ads::AdvertHandle filled(const std::string& zone = "zone") {
        service.requestInterstitial(zone);
        platform.advance(1.05f);
        return available.empty() ? nullptr : available.back();
    }
    engine::Object* overlay() { return screen->findChild("advertOverlay"); }
    // The overlay may not exist before the first show, so a missing one counts as hidden.
    bool overlayShown() { return overlay() != nullptr && overlay()->activeInScene(); }
    void tapAt(engine::Vec2 position) {
        platform.scene().pointerDown(0, position);
        platform.scene().pointerUp(0, position);
    }
};

TEST_F(LocalAdvertServiceTest, ARequestFillsAfterTheDelayAndTheAdvertExpiresLater) {
    service.requestInterstitial("zone");
    // The fill is due at 1 second and the expiry about 5 seconds after it. The checks fall at 0.9
    // and 1.1 seconds, then at 5.9 and 6.2.
    platform.advance(0.9f);
    EXPECT_TRUE(events.empty());
    platform.advance(0.2f);
    EXPECT_EQ(events, std::vector<std::string>{"available zone"});
    platform.advance(4.8f);
    EXPECT_EQ(events.size(), 1u);
    platform.advance(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"available zone", "expiring zone"}));
    platform.advance(20);
    EXPECT_EQ(events.size(), 2u);  // each event once

    // With noFill the request stays unanswered: neither an advert nor a failure is reported.
    service.settings.noFill = true;
    service.requestInterstitial("zone");
    platform.advance(20);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(LocalAdvertServiceTest, TheShownAdvertTakesEveryPointerAndKeyUntilItsButtonClosesIt) {
    const ads::AdvertHandle advert = filled();
    ASSERT_NE(advert, nullptr);
    service.showInterstitial(advert);
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(screen->children().back(), overlay());

    const engine::Vec2 window = platform.scene().windowSize();
    // Two opposite corners and the centre show that the overlay covers the whole window, not just
    // its card.
    for (const engine::Vec2 point : {engine::Vec2{2, 2}, engine::Vec2{window.x / 2, window.y / 2},
                                     engine::Vec2{window.x - 2, window.y - 2}}) {
        tapAt(point);
    }
    platform.type("abc\r");
    platform.advance(0.5f);
    EXPECT_EQ(screenClicks, 0);
    EXPECT_EQ(input->typed, "");
    EXPECT_TRUE(overlayShown());
    // Neither the taps beside the button nor the typed Enter count as closing.
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed zone"), 0);

    platform.tap("screen/advertOverlay/card/advertCloseButton");
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(events.back(), "closed zone");
    platform.type("k");
    platform.advance(0.1f);
    EXPECT_EQ(input->typed, "k");
    // The same button responds once the overlay is gone, so the zero clicks above were due to the
    // overlay.
    platform.tap("screen/button");
    EXPECT_EQ(screenClicks, 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed zone"), 1);
}

// Broke: the press of the back key that closed the advert went on to the screen below,
// which then closed too.
TEST_F(LocalAdvertServiceTest, TheBackKeyClosesTheAdvertAndItsPressNeverReachesTheApp) {
    service.showInterstitial(filled());
    // The key stays down past the frame that closes the advert. The app must not see the rest of
    // this press, so the recorder still reads 0 after another 0.3 seconds.
    platform.holdBack(true);
    platform.frame();
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(events.back(), "closed zone");
    platform.advance(0.3f);
    EXPECT_EQ(input->backFrames, 0);

    // Letting go ends the hold on the key: the next press is a new one and reaches the app for one
    // frame.
    platform.holdBack(false);
    platform.frame();
    platform.tapBack();
    platform.frame();
    EXPECT_EQ(input->backFrames, 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed zone"), 1);
}

TEST_F(LocalAdvertServiceTest, OnlyAFreshAdvertOfThisServiceIsShownAndAlwaysAboveEverything) {
    const ads::AdvertHandle first = filled("a");
    const ads::AdvertHandle second = filled("b");
    service.showInterstitial(first);
    service.showInterstitial(second);  // one at a time
    platform.tap("screen/advertOverlay/card/advertCloseButton");
    // The second advert was refused, not queued: closing the first leaves no overlay.
    EXPECT_EQ(events.back(), "closed a");
    EXPECT_FALSE(overlayShown());

    const ads::AdvertHandle expired = filled("c");
    // Just over the five seconds, so this advert has expired before it is offered.
    platform.advance(5.1f);
    ASSERT_EQ(std::count(events.begin(), events.end(), "expiring c"), 1);
    const ads::AdvertHandle destroyed = filled("d");
    service.destroyAdvert(destroyed);
    // Made outside the service, which therefore does not know it.
    const auto foreign = std::make_shared<ads::Advert>("e");
    // Four reasons for refusal in turn: already shown, expired, destroyed, and not from this
    // service.
    for (const ads::AdvertHandle& advert : {first, expired, destroyed, foreign}) {
        service.showInterstitial(advert);
        EXPECT_FALSE(overlayShown()) << advert->zoneId();
    }
    platform.advance(10);
    // Destroying an advert also ends its expiry; ten seconds is twice the time it would have
    // needed.
    EXPECT_EQ(std::count(events.begin(), events.end(), "expiring d"), 0);

    // Something added over the screens after the first advert does not cover the next.
    screen->addChild("addedLater").rect.stretch();
    service.showInterstitial(filled("f"));
    EXPECT_TRUE(overlayShown());
    // The last child lies on top, so showing has to move the overlay behind later additions in the
    // child order.
    EXPECT_EQ(screen->children().back(), overlay());
}

// Broke: a shown advert kept its expiry timer, so after its close it still expired and
// the app asked again, one more endless chain of requests for every close.
TEST_F(LocalAdvertServiceTest, AShownAdvertNeverExpiresAndAFailingRequestSaysSo) {
    service.showInterstitial(filled("a"));
    platform.tap("screen/advertOverlay/card/advertCloseButton");
    // Four times the expiry period, so a timer left running would add an "expiring a" to the list.
    platform.advance(20);
    EXPECT_EQ(events, (std::vector<std::string>{"available a", "closed a"}));

    events.clear();
    // Counts the requests that are to fail, here just the next one.
    service.settings.failingRequests = 1;
    service.requestInterstitial("b");
    platform.advance(1.05f);
    EXPECT_EQ(events, std::vector<std::string>{"failed b"});
    EXPECT_NE(filled("c"), nullptr);  // only the first one failed
}

}  // namespace
