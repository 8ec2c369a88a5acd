#pragma once

// Full-screen interstitial adverts: sets the advertising service up on the first frame,
// keeps the advert it last made available, asks for a new one whenever an advert expires
// or is closed, and again after a while when a request failed, and shows the held one
// when asked.

#include <string>

#include "ads/AdvertService.h"
#include "engine/Component.h"

class InterstitialAds : public engine::Component {
  public:
    inline static InterstitialAds* Instance = nullptr;
    // The advertising service; the app installs it before the scene loads. With none
    // installed the component acts as with a service that never fills a request.
    inline static ads::AdvertService* service = nullptr;

    // The advert the service most recently made available; none at start. It is kept
    // after it was shown, closed, expired or destroyed, until a new one replaces it.
    ads::AdvertHandle heldInterstitial;

    ~InterstitialAds() override;
    void onCreate() override { Instance = this; }
    void onFirstFrame() override;

    void InterstitialShow();
    void InterstitialDestroy();

  private:
    // Asks again for a zone whose request failed, after a wait that doubles with every
    // failure in a row.
    void retryLater(const std::string& zoneId);
    float retrySeconds_ = 0;
};
