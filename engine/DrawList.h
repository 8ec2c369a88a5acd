#pragma once

// What one frame draws, in window units, in painting order. The scene builds it; the
// backend paints it; comparing two lists tells whether anything on screen changed.

#include <variant>
#include <vector>

#include "engine/Geometry.h"
#include "engine/TextLayout.h"

namespace engine {

struct DrawRect {
    Rect box;
    Color color;
    float radius = 0;
    float outline = 0;  // 0 fills the rectangle; otherwise the width of its edge
    bool operator==(const DrawRect&) const = default;
};

struct DrawGlyph {
    FontFace face = FontFace::Sans;
    float pixelSize = 0;
    char32_t codePoint = 0;
    float x = 0;  // pen position
    float baseline = 0;
    Color color;
    bool operator==(const DrawGlyph&) const = default;
};

// Starts (a non-empty box) or ends (an empty box) clipping to a rectangle.
struct DrawClip {
    Rect box;
    bool begin = true;
    bool operator==(const DrawClip&) const = default;
};

using DrawCommand = std::variant<DrawRect, DrawGlyph, DrawClip>;

struct DrawList {
    Color background{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    bool operator==(const DrawList&) const = default;
};

}  // namespace engine
