#pragma once

// The window's size in window units, which the scene lays out in, and its drawable's
// size in pixels, which the painter fills. The two differ on high-density screens (a
// page at a device pixel ratio above 1, a window on a scaled desktop).

#include <algorithm>

#include "engine/Geometry.h"

namespace sdl {

struct WindowUnits {
    engine::Vec2 window{1, 1};
    engine::Vec2 drawable{1, 1};

    // Drawable pixels per window unit, across and down.
    engine::Vec2 pixelRatio() const {
        return {drawable.x / std::max(window.x, 1.0f), drawable.y / std::max(window.y, 1.0f)};
    }
    // A touch, which SDL gives as a fraction of the window's width and height.
    engine::Vec2 fromTouch(float x, float y) const { return {x * window.x, y * window.y}; }
    bool operator==(const WindowUnits&) const = default;
};

}  // namespace sdl
