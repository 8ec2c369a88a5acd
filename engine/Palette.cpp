/*
 * Recolours a finished frame: apply passes the background and the colour of each rectangle and
 * glyph command through map, and leaves other commands as they are.
 */
#include "engine/Palette.h"

#include <cmath>
#include <variant>

namespace engine {

namespace {

int step(float channel) {
    return static_cast<int>(std::lround(channel * 255.0f));
}

bool sameHue(Color a, Color b) {
    return step(a.r) == step(b.r) && step(a.g) == step(b.g) && step(a.b) == step(b.b);
}

}  // namespace

Color Palette::map(Color color) const {
    for (const Swap& swap : swaps) {
        // The first match ends the search and its result is not mapped again, so two swaps can
        // exchange a pair of colours.
        if (sameHue(swap.from, color)) return {swap.to.r, swap.to.g, swap.to.b, color.a};
    }
    return color;
}

void Palette::apply(DrawList& list) const {
    if (swaps.empty()) return;
    list.background = map(list.background);
    for (DrawCommand& command : list.commands) {
        if (auto* rect = std::get_if<DrawRect>(&command)) rect->color = map(rect->color);
        if (auto* glyph = std::get_if<DrawGlyph>(&command)) glyph->color = map(glyph->color);
    }
}

}  // namespace engine
