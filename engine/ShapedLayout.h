#pragma once

// Window shapes and the layout an object takes in each. One scene serves every window:
// the scene builder gives an object its rectangle (and, where they change, its label's
// text size or its grid's cell size) for each shape, and the scene re-applies them when
// the window changes shape, the way a UI toolkit re-anchors rather than rebuilds.

#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TextLayout.h"

namespace engine {

// Wide: as wide as tall or wider (desktop windows, a phone on its side). Tall: taller
// than wide (an upright phone).
enum class WindowShape { Wide = 0, Tall = 1 };

WindowShape windowShapeOf(Vec2 window);

// A label's text size, wrapping and vertical alignment for one shape; a size of 0 leaves
// the label as it is.
struct ShapedText {
    float size = 0;
    float minSize = 0;
    bool wrap = false;
    VAlign vAlign = VAlign::Middle;
    float lineSpacing = 1;
};

// What of the object's rectangle follows the shape.
enum class ShapedPart {
    Rect,                // all of it
    AllButPosition,      // anchors, pivot and size; the app's classes set the position
    NothingButContents,  // only the label's text or the grid's cells (a grid sizes itself)
};

// An object's layout for each window shape.
class ShapedLayout : public CopyableComponent<ShapedLayout> {
  public:
    ShapedLayout() = default;
    // The rectangles are given here when the object may be live already: a component
    // added to a live object is created, and so applied, at once.
    ShapedLayout(const UiRect& wide, const UiRect& tall, ShapedPart partLocal = ShapedPart::Rect)
        : rects{wide, tall}, part(partLocal) {}

    std::array<UiRect, 2> rects;
    ShapedPart part = ShapedPart::Rect;
    std::array<ShapedText, 2> texts;
    // Cell sizes of a GridLayout on the object; {0, 0} leaves the grid as it is.
    std::array<Vec2, 2> cellSizes{};

    // Applies the layout of a shape. An object that the app has moved under another
    // parent keeps the place on screen that the shape gives it under its first parent.
    void apply(WindowShape shape);
    // Whether the object sits under the parent it was laid out for.
    bool atHome() const;

    // An object added to a scene that is already laid out takes its shape's layout.
    void onCreate() override;

    std::unique_ptr<Component> clone() const override;

  private:
    Object* home_ = nullptr;
};

}  // namespace engine
