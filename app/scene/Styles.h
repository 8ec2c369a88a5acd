#pragma once

// The looks that the screens share: text, buttons and cards.

#include "engine/Object.h"
#include "engine/Ui.h"
#include "screens/Theme.h"

namespace sceneParts {

struct LabelStyle {
    engine::FontFace face = engine::FontFace::Sans;
    float size = 36;
    engine::Color color{1, 1, 1, 1};
    engine::HAlign hAlign = engine::HAlign::Center;
    engine::VAlign vAlign = engine::VAlign::Middle;
    bool wrap = false;
};

// A filled rounded button with a caption.
struct ButtonStyle {
    engine::Color fill;
    engine::Color caption;
    float captionSize = 36;
    engine::FontFace face = engine::FontFace::SansBold;
    float radius = 18;
    float outline = 0;
};
ButtonStyle primaryButton();
ButtonStyle secondaryButton();
ButtonStyle quietButton();
// A control of two or more choices drawn white, which its screen tints grey when not
// chosen.
ButtonStyle segmentButton(float captionSize);
// What cannot be undone.
ButtonStyle dangerButton();

// A raised surface that holds a group of elements: the category cards, the level cells,
// the results, the progress screen's cards, the dialogs and the notices.
struct CardStyle {
    engine::Color fill = theme::card;
    float radius = theme::cardRadius;
    float outline = 2;
    engine::Color edge = theme::cardEdge;
};

// Draws object as a card: gives it an image in that style.
engine::Image& paintCard(engine::Object& object, const CardStyle& style = {});

}  // namespace sceneParts
