#pragma once

// A bar across the bottom of a highlight box while its character stands typed wrong, so
// that a wrong key is told by a shape as well as by the box's red.

#include "engine/Component.h"
#include "engine/Geometry.h"

class WrongMark : public engine::CopyableComponent<WrongMark> {
  public:
    bool shown = false;
    engine::Color color{0, 0, 0, 1};
    float thickness = 8;  // canvas units
    float inset = 4;      // from the box's left, right and bottom edges, canvas units
    void draw(engine::DrawContext& context) const override;
};
