#pragma once

// The pieces the scene is built from, shared by the files of app/ that build it: small
// helpers that make a labelled element in one call, the key panels and the wait-screen
// pictures.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/ShapedLayout.h"
#include "engine/Ui.h"
#include "screens/HeatMap.h"

class GameMenu;

namespace sceneParts {

// Lays an object out for both window shapes: wide as it is placed now, tall as given.
// A change of shape re-applies them (engine::ShapedLayout); builders of screens call this
// after placing an object for the wide shape.
engine::ShapedLayout& byShape(engine::Object& object, const engine::UiRect& tall,
                              engine::ShapedPart part = engine::ShapedPart::Rect);

// A label's text size for the tall shape (and its smallest fitted size, by default in
// the same proportion as the wide one's); the wide shape keeps the size it has now.
engine::ShapedLayout& textByShape(engine::Label& label, float tallSize, float tallMinSize = -1);

// A plain child with a rectangle.
engine::Object& addBox(engine::Object& parent, const std::string& name, const engine::UiRect& rect);

// A child that draws a rounded, tinted rectangle.
engine::Image& addImage(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                        engine::Color color, float radius);

struct LabelStyle {
    engine::FontFace face = engine::FontFace::Sans;
    float size = 36;
    engine::Color color{1, 1, 1, 1};
    engine::HAlign hAlign = engine::HAlign::Center;
    engine::VAlign vAlign = engine::VAlign::Middle;
    bool wrap = false;
};

engine::Label& addLabel(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                        const std::string& text, const LabelStyle& style);

// A filled rounded button with a caption on its child "label".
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

struct ButtonParts {
    engine::Object* object = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    engine::Label* caption = nullptr;
};
ButtonParts addButton(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                      const std::string& caption, const ButtonStyle& style,
                      std::function<void()> onClick);

// A heat-map keyboard of size canvas units in rect.
HeatMap& addHeatMap(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                    engine::Vec2 size);

// Keeps its object's rectangle equal to another object's, so that a sibling can sit
// exactly over an element that the app's classes move. It copies at creation and every
// frame, which runs before every draw.
class RectFollower : public engine::Component {
  public:
    engine::Object* leader = nullptr;
    void onCreate() override { follow(); }
    void onFrame() override { follow(); }
    void follow() const {
        if (leader != nullptr) object().rect = leader->rect;
    }
};

// Gives the list's viewport the room above the word-entry keyboard while that keyboard
// is shown, scrolls a newly added cell into view, and shows the controls that belong to
// typing a word (save, cancel) or to browsing the list (add) by that state.
class ListRoom : public engine::Component {
  public:
    engine::Object* keyboard = nullptr;
    // By window shape.
    std::array<engine::UiRect, 2> besideKeyboard;
    std::array<engine::UiRect, 2> alone;
    std::vector<engine::Object*> whileEntering;
    std::vector<engine::Object*> whileBrowsing;
    void onCreate() override { fit(); }
    void onFrame() override { fit(); }
    void fit();

  private:
    size_t cells_ = 0;
};

// The keyboard holder's rectangle in each shape, which the level list's word-entry
// keyboard area repeats; and a strip across the bottom of a tall window.
engine::UiRect keyboardRect(engine::WindowShape shape);
engine::UiRect acrossTheBottom(float height);

// Keeps a grid's cells the size that the template they were copied from has in the
// window's shape: the level list sizes them when it opens, the shape may change after.
class CellsByShape : public engine::Component {
  public:
    // Each template's cell size, wide and tall.
    std::vector<std::array<engine::Vec2, 2>> sizes;
    void onFrame() override;
};

// Builds the keyboard holder with the main and shift-group panels, and the digit
// panel, under the typing screen's object; wires the menu's fields for them and lists
// every key cell in menu.buttonCellList in row order.
void buildKeyboards(engine::Object& gameMenuObject, GameMenu& menu);

// Builds the progress screen under top, with the chart's categories as (key, title).
engine::Object& buildProgressMenu(
    engine::Object& top, const std::vector<std::pair<std::string, std::string>>& categories);

// The five wait-screen pictures in the layout 'F' or 'Q': 0 home row, 1 top row, 2 bottom
// row, 3 upper and lower case, 4 digits. They live as long as the program.
const std::vector<const engine::Picture*>& categoryPictures(char layout = 'F');

}  // namespace sceneParts
