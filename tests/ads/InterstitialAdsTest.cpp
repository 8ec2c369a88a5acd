/*
 * Checks how the advert component configures its service, requests, shows and releases adverts,
 * and retries failed requests. The scripted service records the calls it gets, and the tests raise
 * its events by hand, so the outcome depends on no real delivery. Time passes just when a test
 * advances the headless platform, which lets waits of ten minutes run at once.
 */
#include "ads/InterstitialAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedAdvertService.h"
#include "ads/AdvertSettings.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

const std::string kZone(advertSettings::interstitialZoneId);

// The component alone on a headless scene, with the scripted service installed.
class InterstitialAdsTest : public ::testing::Test {
  protected:
    // Declared before the platform, so it is destroyed after the scene that uses it.
    ScriptedAdvertService service;
    headless::HeadlessPlatform platform;
    InterstitialAds* ads = nullptr;

    void SetUp() override {
        // Installed before the component is added and started, so the component finds it from its
        // first moment.
        InterstitialAds::service = &service;
        ads = &platform.scene().root().addChild("InterstitialAds").add<InterstitialAds>();
        platform.start();
    }
    void TearDown() override { InterstitialAds::service = nullptr; }

    int logCount(const std::string& line) {
        int n = 0;
        for (const auto& entry : platform.runtime().logLines()) n += entry.text == line ? 1 : 0;
        return n;
    }
};

TEST_F(InterstitialAdsTest, FirstFrameConfiguresOnceWithThePrivacyOptionsInOrderThenRequests) {
    EXPECT_EQ(InterstitialAds::Instance, ads);
    platform.advance(1);
    // The whole call list is compared after a second of frames, so a repeated configure or request
    // would fail here.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"configure", "request " + kZone}));
    ASSERT_EQ(service.configurations.size(), 1u);
    const auto& configuration = service.configurations[0];
    EXPECT_EQ(configuration.applicationId, advertSettings::applicationId);
    EXPECT_EQ(configuration.zoneIds, std::vector<std::string>{kZone});
    using ads::PrivacyFramework;
    // Vector equality also checks the order, and nullopt is not equal to an empty string.
    EXPECT_EQ(configuration.options.privacy,
              (std::vector<ads::PrivacyOption>{{PrivacyFramework::GDPR, true, "0"},
                                               {PrivacyFramework::CCPA, true, "0"},
                                               {PrivacyFramework::COPPA, false, std::nullopt}}));
    // The scripted service records the request but answers nothing until fill is called.
    EXPECT_EQ(ads->heldInterstitial, nullptr);
}

TEST_F(InterstitialAdsTest, ShowLogsWhetherAnAdvertIsHeldAndPassesTheLatestOne) {
    ads->InterstitialShow();
    EXPECT_EQ(logCount("InterstitialShow: False"), 1);
    EXPECT_EQ(service.count("show"), 0);

    // The event is raised inside fill, so the component already holds the advert when the call
    // returns; no frame is needed.
    const ads::AdvertHandle first = service.fill(kZone);
    ads->InterstitialShow();
    EXPECT_EQ(logCount("InterstitialShow: True"), 1);
    ASSERT_EQ(service.shown.size(), 1u);
    EXPECT_EQ(service.shown[0], first);

    // A newer advert replaces the held one even though the first was not closed.
    const ads::AdvertHandle second = service.fill(kZone);
    EXPECT_EQ(ads->heldInterstitial, second);
    ads->InterstitialShow();
    ASSERT_EQ(service.shown.size(), 2u);
    EXPECT_EQ(service.shown[1], second);
    EXPECT_EQ(logCount("InterstitialShow: True"), 2);
}

// Either event asks once for a new advert of the zone that the advert carries, and the
// advert stays held (and is shown again) until its replacement arrives.
TEST_F(InterstitialAdsTest, ClosedAndExpiringEachRequestOnceForTheAdvertsZoneAndKeepItHeld) {
    for (const std::string event : {"closed", "expiring"}) {
        SCOPED_TRACE(event);
        // A zone other than the configured one shows that the new request takes its zone from the
        // advert.
        const std::string zone = "zone-of-" + event;
        const ads::AdvertHandle advert = service.fill(zone);
        ads->InterstitialShow();
        // Calls add up over both rounds: this is 1 for "closed" and 3 for "expiring".
        const int showsBefore = service.count("show");

        event == "closed" ? service.close(advert) : service.expire(advert);
        EXPECT_EQ(service.count("request " + zone), 1);
        EXPECT_EQ(service.count("request " + kZone), 1);  // only the first request
        EXPECT_EQ(ads->heldInterstitial, advert);

        ads->InterstitialShow();
        EXPECT_EQ(service.count("show"), showsBefore + 1);
        EXPECT_EQ(service.shown.back(), advert);
        EXPECT_EQ(logCount("InterstitialShow: False"), 0);
    }
}

TEST_F(InterstitialAdsTest, DestroyReleasesTheHeldAdvertOnlyWhenOneIsHeldAndKeepsIt) {
    ads->InterstitialDestroy();
    // With nothing held, no "destroy" follows the two calls made at the start.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"configure", "request " + kZone}));

    const ads::AdvertHandle advert = service.fill(kZone);
    ads->InterstitialDestroy();
    ASSERT_EQ(service.destroyed.size(), 1u);
    EXPECT_EQ(service.destroyed[0], advert);
    // Releasing does not clear the handle; it stays until another advert arrives.
    EXPECT_EQ(ads->heldInterstitial, advert);
}

// A plain test without the fixture, because the platform has to end in an inner scope while the
// service lives on and can be inspected.
TEST(InterstitialAdsLifetime, AServiceThatOutlivesTheSceneKeepsNoHandlerOfIt) {
    ScriptedAdvertService service;
    InterstitialAds::service = &service;
    {
        headless::HeadlessPlatform platform;
        platform.scene().root().addChild("InterstitialAds").add<InterstitialAds>();
        platform.start();
        // Proves that a handler was set at all; otherwise the check for an empty one below would
        // pass without meaning.
        ASSERT_TRUE(service.onInterstitialAvailable);
    }
    EXPECT_FALSE(service.onInterstitialAvailable);
    EXPECT_FALSE(service.onInterstitialExpiring);
    EXPECT_FALSE(service.onInterstitialClosed);
    InterstitialAds::service = nullptr;
}

// Broke: one failed request (an offline start) left the app without adverts for the rest
// of the run.
TEST_F(InterstitialAdsTest, AFailedRequestIsRetriedAfterAWaitThatDoublesUpToTenMinutes) {
    platform.advance(1);
    ASSERT_EQ(service.count("request " + kZone), 1);
    int requests = 1;
    // The wait doubles from 30 to 480 seconds; the next doubling would give 960 and is held at
    // 600. The second 600 shows that the limit stays.
    for (const float wait : {30.0f, 60.0f, 120.0f, 240.0f, 480.0f, 600.0f, 600.0f}) {
        service.fail(kZone);
        // Stops half a second early and then passes the mark by half a second: for 30 this looks
        // at 29.5 and 30.5 seconds. The surplus does not add up, since the next wait starts at the
        // next failure.
        platform.advance(wait - 0.5f, 0.25f);
        EXPECT_EQ(service.count("request " + kZone), requests) << wait;
        platform.advance(1, 0.25f);
        EXPECT_EQ(service.count("request " + kZone), ++requests) << wait;
    }
    // A filled request starts the waits from the shortest again.
    service.fill(kZone);
    service.fail(kZone);
    // Without the reset by the fill, this wait would still be 600 seconds and no request would
    // come.
    platform.advance(30.5f, 0.25f);
    EXPECT_EQ(service.count("request " + kZone), ++requests);
}

}  // namespace
