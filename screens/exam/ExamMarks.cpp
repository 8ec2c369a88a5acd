/*
 * Turns each mark into a rectangle in drawing coordinates, using the corners of the glyph in the
 * label's layout. Marks are worked out anew at every draw, so they follow the text when it is
 * fitted or wrapped differently.
 */
#include "screens/exam/ExamMarks.h"

#include "engine/DrawContext.h"
#include "engine/Object.h"

void ExamMarks::draw(engine::DrawContext& context) const {
    if (label == nullptr || marks.empty()) return;
    const engine::TextLayout& laid = label->layout({context.canvas.w, context.canvas.h});
    const engine::Vec2 pivot = label->object().rect.pivot;
    const float originX = context.box.x + context.box.w * pivot.x;
    // The layout measures from the label's pivot with y up, while the drawing box has y down from
    // its top; hence 1 - pivot.y here and the subtractions below.
    const float originY = context.box.y + context.box.h * (1 - pivot.y);
    const float scale = context.scale;
    const float caretWidth = 4 * scale;
    for (const Mark& mark : marks) {
        // Each unit has four vertices, so unit 3 starts at vertex 12; its corners first and first
        // + 2 lie diagonally opposite.
        const size_t first = 4 * mark.unit;
        engine::Rect box;
        if (first + 3 < laid.vertices.size()) {
            const engine::Vec3& topLeft = laid.vertices[first];
            const engine::Vec3& bottomRight = laid.vertices[first + 2];
            box = {originX + topLeft.x * scale, originY - topLeft.y * scale,
                   (bottomRight.x - topLeft.x) * scale, (topLeft.y - bottomRight.y) * scale};
        } else if (mark.caretAfter && laid.vertices.empty()) {
            // Nothing typed yet: the caret stands where the first line starts.
            const float height = label->drawnSettings().size * 1.2f * scale;
            box = {context.box.x, context.box.y, caretWidth, height};
        } else {
            // The unit lies beyond the text laid out, so nothing is drawn for it.
            continue;
        }
        // The caret keeps the glyph's height but starts at its right edge.
        if (mark.caretAfter && !laid.vertices.empty()) {
            box = {box.x + box.w, box.y, caretWidth, box.h};
        }
        context.add(engine::DrawRect{box, engine::tinted(mark.color, context.opacity),
                                     mark.caretAfter ? 0 : 6 * scale, 0});
    }
}
