#pragma once

// A keyboard drawn as a heat map: each key is tinted from cool (no errors, or the
// quickest) toward red (the highest error rate, or the slowest), relative to the other
// keys shown. A key with fewer presses than minimumPresses is drawn as not yet known,
// never as good. Keys are objects "heatKey" whose first child is named after the key's
// F-layout upper-case entry and shows the key's entry in the chosen layout.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ui.h"
#include "progress/History.h"

class HeatMap : public engine::Component {
  public:
    enum class ColourBy { Errors, Slowness };

    struct Key {
        std::string fEntry;
        engine::Image* cap = nullptr;
        engine::Label* label = nullptr;
        // Where set, the key's figure: its error rate or mean time, or "az veri".
        engine::Label* value = nullptr;
    };
    std::vector<Key> keys;
    int minimumPresses = 1;

    void show(const std::vector<progress::KeyStat>& stats, char layout, ColourBy by);
    // The scale: 0 the coolest key, 1 the hottest.
    static engine::Color colourAt(float t);
};
