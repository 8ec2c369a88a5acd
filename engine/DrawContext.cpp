/*
 * Appends a laid-out text to the frame's draw list, glyph by glyph, scaled to window units.
 */
#include "engine/DrawContext.h"

namespace engine {

void DrawContext::text(const TextLayout& layout, const TextSettings& settings, Vec2 pivot,
                       Color color) {
    for (const auto& glyph : layout.glyphs) {
        // A space shows nothing.
        if (glyph.codePoint == U' ') continue;
        // Baselines count upwards, window y downwards: pivot y 100, baseline 10, scale 2 give 80.
        list.commands.push_back(DrawGlyph{settings.face, layout.size * scale, glyph.codePoint,
                                          pivot.x + glyph.x * scale,
                                          pivot.y - glyph.baseline * scale, color});
    }
}

}  // namespace engine
