/*
 * Draws the wrong-key bar from the frame's box, with its canvas-unit sizes scaled.
 */
#include "exercise/WrongMark.h"

#include "engine/DrawContext.h"

void WrongMark::draw(engine::DrawContext& context) const {
    if (!shown) return;
    const engine::Rect& box = context.box;
    const float inset = this->inset * context.scale;
    const float height = thickness * context.scale;
    // Half the height as corner radius gives the bar round ends.
    context.add(
        engine::DrawRect{{box.x + inset, box.y + box.h - inset - height, box.w - 2 * inset, height},
                         engine::tinted(color, context.opacity),
                         height / 2,
                         0});
}
