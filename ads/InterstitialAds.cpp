#include "ads/InterstitialAds.h"

#include "engine/Runtime.h"

void InterstitialAds::InterstitialShow() { engine::runtime().logInfo("InterstitialShow: False"); }

void InterstitialAds::InterstitialDestroy() {}
