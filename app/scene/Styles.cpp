/*
 * Gives the screens their shared button looks as plain values, filled in by position in
 * ButtonStyle's field order, and paints cards by adding an image.
 */
#include "app/scene/Styles.h"

namespace sceneParts {

using engine::FontFace;

ButtonStyle primaryButton() {
    return {theme::accent, theme::onAccent, 36, FontFace::SansBold, theme::controlRadius, 0};
}
ButtonStyle secondaryButton() {
    return {theme::cardRaised, theme::text, 34, FontFace::SansBold, theme::controlRadius, 2};
}
ButtonStyle quietButton() {
    return {theme::card, theme::textMuted, 32, FontFace::Sans, theme::controlRadius, 2};
}
ButtonStyle segmentButton(float captionSize) {
    // With a SegmentLook, this fill also decides the first state shown: red above 0.75 counts as
    // chosen.
    return {theme::segment,     theme::onSegment,     captionSize,
            FontFace::SansBold, theme::controlRadius, 0};
}
ButtonStyle dangerButton() {
    return {theme::danger, theme::onAccent, 36, FontFace::SansBold, theme::controlRadius, 0};
}

engine::Image& paintCard(engine::Object& object, const CardStyle& style) {
    // Nothing checks for an image already on the object, so call this once for each card.
    auto& image = object.add<engine::Image>();
    image.color = style.fill;
    image.radius = style.radius;
    image.outline = style.outline;
    image.outlineColor = style.edge;
    return image;
}

}  // namespace sceneParts
