#pragma once

// The elements the screens are built from, each made in one call: boxes, images,
// labels, buttons and screens, placed for the wide shape alone or for both shapes.

#include <functional>
#include <string>

#include "app/scene/Placement.h"
#include "app/scene/Styles.h"
#include "engine/Object.h"
#include "engine/ShapedLayout.h"
#include "engine/Ui.h"
#include "screens/HeatMap.h"

namespace sceneParts {

// The engine's names that every screen's builder uses.
using engine::FontFace;
using engine::HAlign;
using engine::Object;
using engine::UiRect;
using engine::VAlign;
using engine::Vec2;

// Lays an object out for both window shapes: wide as it is placed now, tall as given.
// A change of shape re-applies them (engine::ShapedLayout).
engine::ShapedLayout& byShape(engine::Object& object, const engine::UiRect& tall,
                              engine::ShapedPart part = engine::ShapedPart::Rect);

// A label's text size for the tall shape (and its smallest fitted size, by default in
// the same proportion as the wide one's); the wide shape keeps the size it has now.
engine::ShapedLayout& textByShape(engine::Label& label, float tallSize, float tallMinSize = -1);

// A plain child with a rectangle.
engine::Object& addBox(engine::Object& parent, const std::string& name, const engine::UiRect& rect);
engine::Object& addBox(engine::Object& parent, const std::string& name, const Place& place);

// A child that draws a rounded, tinted rectangle.
engine::Image& addImage(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                        engine::Color color, float radius);
engine::Image& addImage(engine::Object& parent, const std::string& name, const Place& place,
                        engine::Color color, float radius);

engine::Label& addLabel(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                        const std::string& text, const LabelStyle& style);
engine::Label& addLabel(engine::Object& parent, const std::string& name, const Place& place,
                        const std::string& text, const LabelStyle& style);

struct ButtonParts {
    engine::Object* object = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    engine::Label* caption = nullptr;
};
// A button whose caption is its child "label", or the child captionName.
ButtonParts addButton(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                      const std::string& caption, const ButtonStyle& style,
                      std::function<void()> onClick);
ButtonParts addButton(engine::Object& parent, const std::string& name, const Place& place,
                      const std::string& caption, const ButtonStyle& style,
                      std::function<void()> onClick);
ButtonParts addButtonNamed(engine::Object& parent, const std::string& name, const Place& place,
                           const std::string& captionName, const std::string& caption,
                           const ButtonStyle& style, std::function<void()> onClick);

// A screen: a child that fills its parent, with the component of type Menu that
// drives it and the group by whose opacity that component fades it in and out.
template <class Menu>
Menu& addScreen(Object& top, const std::string& name) {
    Object& screen = addBox(top, name, UiRect().stretch());
    auto& group = screen.add<engine::Group>();
    auto& menu = screen.add<Menu>();
    menu.group = &group;
    return menu;
}

// A viewport at rect that scrolls a grid of cells up and down; its clear image takes the
// drags between cells. Answers the grid, a child named gridName along the viewport's top
// edge that grows down with its rows.
engine::GridLayout& addScrollingGrid(engine::Object& parent, const std::string& viewportName,
                                     const engine::UiRect& rect, const std::string& gridName);

// A question or a small form over its screen, hidden until shown: a panel whose backdrop
// takes every pointer, so that only what is on its card can be used, and the card.
struct DialogParts {
    engine::Object* panel = nullptr;
    engine::Object* card = nullptr;
};
DialogParts addDialog(engine::Object& screen, const std::string& name, const Place& card,
                      const CardStyle& style);
// One of a dialog's two answers.
struct Answer {
    std::string name;
    std::string caption;
    ButtonStyle style;
    std::function<void()> onClick;
};
// The two answers along the bottom of a dialog's card: "no" on the left, "yes" on the right.
void addAnswers(engine::Object& card, Answer no, Answer yes);

// A question before what cannot be undone: a dialog edged in the colour of danger, with
// the question, what it means under it, and the two answers. Answers the dialog and the
// question's label.
struct QuestionParts {
    DialogParts dialog;
    engine::Label* question = nullptr;
};
QuestionParts addQuestion(engine::Object& screen, const std::string& name, const Place& card,
                          const std::string& question, const std::string& detail, Answer no,
                          Answer yes);

// A heat-map keyboard of size canvas units in rect.
HeatMap& addHeatMap(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                    engine::Vec2 size);

}  // namespace sceneParts
