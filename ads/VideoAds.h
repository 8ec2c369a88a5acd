#pragma once

// A video advert component kept for the advert service's second format; it shows nothing.

#include "engine/Component.h"

class VideoAds : public engine::Component {
  public:
    inline static VideoAds* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void ShowVideo() {}
};
