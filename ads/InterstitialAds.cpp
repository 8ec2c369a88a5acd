/*
 * Keeps one advert on hand by wiring the shared service's events to this component. The first
 * frame configures the service, subscribes the four handlers and then makes the first request. A
 * fill replaces the held advert, an expiry or a close requests the same zone again, and a failure
 * does so through a timer with a growing wait. Showing and destroying pass the held handle to the
 * service and leave it in place here.
 */
#include "ads/InterstitialAds.h"

#include <algorithm>
#include <string>

#include "ads/AdvertSettings.h"
#include "engine/Runtime.h"

namespace {
const std::string kRetryTimer = "retryInterstitial";
}

InterstitialAds::~InterstitialAds() {
    // The service may outlive the scene; leave it no handler pointing at this component.
    if (service == nullptr) return;
    service->onInterstitialAvailable = nullptr;
    service->onInterstitialExpiring = nullptr;
    service->onInterstitialClosed = nullptr;
    service->onInterstitialRequestFailed = nullptr;
}

void InterstitialAds::onFirstFrame() {
    if (service == nullptr) return;
    ads::AdvertService& adverts = *service;

    ads::AdvertOptions options;
    options.privacy.push_back({ads::PrivacyFramework::GDPR, true, "0"});
    options.privacy.push_back({ads::PrivacyFramework::CCPA, true, "0"});
    // Listing a framework as not required differs from leaving it out, which would keep the
    // service's default for it.
    options.privacy.push_back({ads::PrivacyFramework::COPPA, false, std::nullopt});
    const std::vector<std::string> zoneIds{std::string(advertSettings::interstitialZoneId)};
    adverts.configure(std::string(advertSettings::applicationId), options, zoneIds);

    // The handlers are in place before the first request, so no answer to it can be missed.
    adverts.onInterstitialAvailable = [this](const ads::AdvertHandle& advert) {
        heldInterstitial = advert;
        // Zero means no failure in a row, so the next failure starts from the shortest wait again.
        retrySeconds_ = 0;
    };
    adverts.onInterstitialExpiring = [&adverts](const ads::AdvertHandle& advert) {
        adverts.requestInterstitial(advert->zoneId());
    };
    adverts.onInterstitialClosed = [&adverts](const ads::AdvertHandle& advert) {
        adverts.requestInterstitial(advert->zoneId());
    };
    adverts.onInterstitialRequestFailed = [this](const std::string& zoneId) { retryLater(zoneId); };

    adverts.requestInterstitial(std::string(advertSettings::interstitialZoneId));
}

void InterstitialAds::InterstitialShow() {
    // The logged value tells only whether an advert is held. A used one still counts, and the
    // service decides whether it can be shown.
    const bool held = heldInterstitial != nullptr;
    engine::runtime().logInfo(held ? "InterstitialShow: True" : "InterstitialShow: False");
    if (held && service != nullptr) service->showInterstitial(heldInterstitial);
}

void InterstitialAds::InterstitialDestroy() {
    if (heldInterstitial != nullptr && service != nullptr) service->destroyAdvert(heldInterstitial);
}

void InterstitialAds::retryLater(const std::string& zoneId) {
    // Failures in a row wait 30, 60, 120, 240 and 480 seconds, then 600, because doubling 480
    // gives 960 and the cap applies.
    retrySeconds_ = retrySeconds_ == 0
                        ? advertSettings::retryFirstSeconds
                        : std::min(retrySeconds_ * 2, advertSettings::retryLongestSeconds);
    // One retry waits at a time: a failure while it waits starts it again, longer.
    engine::runtime().startTimer(this, kRetryTimer, retrySeconds_, retrySeconds_, [this, zoneId] {
        // Cancelled as it fires, so that one failure leads to one new request.
        engine::runtime().cancelTimer(this, kRetryTimer);
        if (service != nullptr) service->requestInterstitial(zoneId);
    });
}
