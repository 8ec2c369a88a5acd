#pragma once

// What a component draws its object with: the frame's draw list, the object's rectangle
// in canvas and window units, the group opacity over it and the scale between the units.
// The scene fills one in for each visible object as its walk reaches it (Scene::draw).

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/TextLayout.h"

namespace engine {

// A colour with its alpha multiplied by a group opacity.
inline Color tinted(Color color, float opacity) {
    return {color.r, color.g, color.b, color.a * opacity};
}

struct DrawContext {
    DrawList& list;
    const FontSource& fonts;
    float scale = 1;    // window units per canvas unit
    Rect canvas;        // the object's rectangle, canvas units (y up)
    Rect box;           // the same rectangle in window units (y down)
    float opacity = 1;  // the product of the group opacities above and on the object

    void add(const DrawCommand& command) { list.commands.push_back(command); }
    // Adds the glyphs of a layout (canvas units) whose pivot lands at pivot (window units).
    void text(const TextLayout& layout, const TextSettings& settings, Vec2 pivot, Color color);
};

}  // namespace engine
