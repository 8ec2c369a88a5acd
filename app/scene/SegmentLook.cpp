#include "app/scene/SegmentLook.h"

namespace sceneParts {

void SegmentLook::follow() const {
    if (tint == nullptr || face == nullptr || caption == nullptr) return;
    // Chosen is white; anything darker is the grey of a segment not chosen.
    const bool chosen = tint->color.r > 0.75f;
    face->color = chosen ? engine::Color{0, 0, 0, 0} : theme::cardRaised;
    caption->color = chosen ? theme::onSegment : theme::text;
}

void addSegmentLook(const ButtonParts& segment) {
    // The face comes first among the segment's children, so that its caption is drawn on
    // it.
    engine::Image& face = addImage(*segment.object, "face", UiRect().stretch(3, 3, 3, 3),
                                   theme::cardRaised, theme::controlRadius - 3);
    face.raycastTarget = false;
    face.object().setSiblingIndex(0);
    auto& look = segment.object->add<SegmentLook>();
    look.tint = segment.image;
    look.face = &face;
    look.caption = segment.caption;
}

}  // namespace sceneParts
