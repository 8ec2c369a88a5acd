#pragma once

// Boxes under single characters of a label: the exam's wrong characters and its caret.
// It sits on a sibling drawn just before the label, with the same rectangle, and places
// each box from the label's own layout, so a box is always under its glyph.

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Ui.h"

class ExamMarks : public engine::Component {
  public:
    struct Mark {
        size_t unit = 0;  // the unit of the label's text under which the box goes
        engine::Color color;
        // A thin caret just after the unit (before the first one when the text is empty)
        // rather than a box under it.
        bool caretAfter = false;
    };

    engine::Label* label = nullptr;
    std::vector<Mark> marks;

    void draw(engine::DrawContext& context) const override;
};
