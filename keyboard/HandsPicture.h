#pragma once

// Two hands seen from above, palms down, drawn from rounded rectangles: each finger in its
// colour, and the finger of the next key lit (both thumbs for the space bar), with the
// finger that holds Shift for a capital.

#include <optional>

#include "content/Fingers.h"
#include "engine/Component.h"

class HandsPicture : public engine::Component {
  public:
    std::optional<fingers::Finger> lit;
    std::optional<fingers::Finger> litShift;
    void draw(engine::DrawContext& context) const override;
};
