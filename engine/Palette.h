#pragma once

// Colours swapped for others as a frame is drawn: a second look over the app's own
// colours (a high-contrast theme) without any element knowing of it. A colour is matched
// by its red, green and blue in 8-bit steps; its alpha is kept.

#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace engine {

struct Palette {
    struct Swap {
        Color from;
        Color to;
    };
    std::vector<Swap> swaps;

    // The colour drawn for color: its swap's, or color itself.
    Color map(Color color) const;
    // Swaps the colours of every command of a frame and its background.
    void apply(DrawList& list) const;
};

}  // namespace engine
