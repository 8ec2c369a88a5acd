#pragma once

// Full-screen interstitial adverts: keeps one advert ready and shows it when asked.

#include "engine/Component.h"

class InterstitialAds : public engine::Component {
public:
    inline static InterstitialAds* Instance = nullptr;

    void onCreate() override { Instance = this; }

    void InterstitialShow();
    void InterstitialDestroy();
};
