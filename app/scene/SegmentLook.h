#pragma once

// The look of one segment of a choice control. Its screen tints the segment's image
// white when it is chosen and grey when not; a grey fill with dark text reads as a control
// that cannot be used, so while not chosen the segment shows a raised face inside a grey
// edge, with light text, like the app's other buttons that can be pressed.

#include "app/scene/Elements.h"
#include "engine/Component.h"

namespace sceneParts {

class SegmentLook : public engine::Component {
  public:
    engine::Image* tint = nullptr;
    engine::Image* face = nullptr;
    engine::Label* caption = nullptr;
    void onCreate() override { follow(); }
    void onFrame() override { follow(); }

  private:
    void follow() const;
};

// Gives a segment made with segmentButton that look.
void addSegmentLook(const ButtonParts& segment);

}  // namespace sceneParts
