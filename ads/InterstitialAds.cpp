#include "ads/InterstitialAds.h"

#include <string>

#include "ads/AdvertSettings.h"
#include "engine/Runtime.h"

InterstitialAds::~InterstitialAds() {
    // The service may outlive the scene; leave it no handler pointing at this component.
    if (service == nullptr) return;
    service->onInterstitialAvailable = nullptr;
    service->onInterstitialExpiring = nullptr;
    service->onInterstitialClosed = nullptr;
}

void InterstitialAds::onFirstFrame() {
    if (service == nullptr) return;
    ads::AdvertService& adverts = *service;

    ads::AdvertOptions options;
    options.privacy.push_back({ads::PrivacyFramework::GDPR, true, "0"});
    options.privacy.push_back({ads::PrivacyFramework::CCPA, true, "0"});
    options.privacy.push_back({ads::PrivacyFramework::COPPA, false, std::nullopt});
    const std::vector<std::string> zoneIds{std::string(advertSettings::interstitialZoneId)};
    adverts.configure(std::string(advertSettings::applicationId), options, zoneIds);

    adverts.onInterstitialAvailable = [this](const ads::AdvertHandle& advert) {
        heldInterstitial = advert;
    };
    adverts.onInterstitialExpiring = [&adverts](const ads::AdvertHandle& advert) {
        adverts.requestInterstitial(advert->zoneId());
    };
    adverts.onInterstitialClosed = [&adverts](const ads::AdvertHandle& advert) {
        adverts.requestInterstitial(advert->zoneId());
    };

    adverts.requestInterstitial(std::string(advertSettings::interstitialZoneId));
}

void InterstitialAds::InterstitialShow() {
    const bool held = heldInterstitial != nullptr;
    engine::runtime().logInfo(held ? "InterstitialShow: True" : "InterstitialShow: False");
    if (held && service != nullptr) service->showInterstitial(heldInterstitial);
}

void InterstitialAds::InterstitialDestroy() {
    if (heldInterstitial != nullptr && service != nullptr) service->destroyAdvert(heldInterstitial);
}
