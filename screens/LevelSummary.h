#pragma once

// The results screen's account of the level just finished beyond its three counts: the
// time from the first key to the last, the speed (right keys and words a minute), a heat map of
// this level's keys and the most frequent confusion in words.

#include "engine/Component.h"
#include "engine/Ui.h"
#include "progress/History.h"
#include "screens/HeatMap.h"

class LevelSummary : public engine::Component {
  public:
    inline static LevelSummary* Instance = nullptr;
    void onCreate() override { Instance = this; }

    engine::Label* timeText = nullptr;
    engine::Label* speedText = nullptr;      // right keys a minute, "—" without a speed
    engine::Label* wordSpeedText = nullptr;  // "42 kelime/dk", net words a minute
    engine::Label* confusionText = nullptr;
    HeatMap* heatMap = nullptr;

    void show(const progress::PlayedLevel& level);
};

namespace levelSummary {

// Minutes and whole seconds, "0:07", "12:30".
std::string timeOf(float seconds);

}  // namespace levelSummary
