#pragma once

// The UI elements of the scene, each a component on an object whose rectangle it fills:
// labels, tinted images and pictures, buttons, a text input field, group opacity, the UI
// scaler, a grid that arranges its children, and a scrolling viewport. Those that show
// something draw themselves into the frame's draw list (Component::draw).

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/TextLayout.h"

namespace engine {

// A text label drawn with the text layout generator.
class Label : public CopyableComponent<Label> {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    TextSettings settings;
    Color color{1, 1, 1, 1};
    // Whether the scene's text scale enlarges it; a text already drawn as large as its
    // place allows, whose surroundings are measured at its size, keeps its own.
    bool followsTextScale = true;
    // The settings the text is laid out with: settings, its size and smallest fitted size
    // raised to the scene's smallest text size where they are below it, then enlarged by
    // the scene's text scale as far as the text still fits, down to no smaller than that.
    TextSettings drawnSettings() const;
    // The layout of the current text in the current rectangle (what is drawn).
    TextLayout layout() const;
    // The same in a rectangle of the given size (canvas units). The last one is kept, so
    // that a frame in which the label did not change lays nothing out again.
    const TextLayout& layout(Vec2 size) const;
    void draw(DrawContext& context) const override;

  private:
    std::string text_;
    // What the kept layout was made from.
    struct LaidOut {
        std::string text;
        TextSettings settings;
        Vec2 size;
        Vec2 pivot;
        const FontMetrics* metrics = nullptr;
        TextLayout layout;
    };
    mutable std::optional<LaidOut> laidOut_;
};

// A picture drawn in code: rounded rectangles and captions in unit coordinates
// (0..1 across the element's rectangle, y down), tinted by the image colour.
struct PictureShape {
    Rect box;  // unit coordinates, y down
    Color color;
    float radius = 0;  // as a fraction of the shorter side of the element
    std::string caption;
    Color captionColor{0, 0, 0, 1};
};
struct Picture {
    std::string name;
    std::vector<PictureShape> shapes;
};

// A tinted, optionally rounded rectangle, or a picture when one is set.
class Image : public CopyableComponent<Image> {
  public:
    Color color{1, 1, 1, 1};
    float radius = 0;  // canvas units
    const Picture* picture = nullptr;
    bool raycastTarget = true;
    // An outline drawn inside the edge, canvas units; 0 for none.
    float outline = 0;
    Color outlineColor{0, 0, 0, 0.2f};
    // A fill and an outline over the object's rectangle, or the picture's shapes; a
    // button on the same object shades it.
    void draw(DrawContext& context) const override;
};

// A clickable element. A click is a pointer that went down on it and comes up over it
// while it is interactable. The object's Image shows a pressed and a disabled state.
class Button : public CopyableComponent<Button> {
  public:
    std::function<void()> onClick;
    bool interactable = true;
    // Where the keyboard focus starts on its screen: the first such button in reading
    // order (copies of a template carry it too).
    bool preferredFocus = false;
    // Drawn pressed while set, as a key that stays down after its pointer has gone.
    bool held = false;
    bool pressed() const { return pressCount_ > 0 || held; }
    // Presses the button as a click does: its handler runs when it is interactable.
    void activate();
    // The colour its object's image shows in the button's state: darker while pressed,
    // faint while it cannot be pressed.
    Color shade(Color color) const;

    bool handlesPointer() const override { return true; }
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&, bool inside) override;

  private:
    int pressCount_ = 0;
};

// A text field whose text the app sets and reads; it shows the text on its child label
// named "text" and, while empty, the child label named "placeholder".
class InputField : public CopyableComponent<InputField> {
  public:
    const std::string& text() const { return text_; }
    // Sets the text, cut to characterLimit units when a limit is set.
    void setText(std::string text);
    int characterLimit = 0;

  private:
    std::string text_;
};

// Group opacity: multiplies the opacity of everything under its object. While one or
// more input blocks are held on it, pointers that hit anything under it act on nothing:
// they stop there, so that nothing beneath takes them either.
class Group : public CopyableComponent<Group> {
  public:
    float opacity = 1;
    int inputBlocks = 0;
    bool takesInput() const { return inputBlocks == 0; }
};

// Fits the design canvas (designResolution units) to the window, keeping the whole of it
// in view at any window size; the canvas grows along the longer side. A window taller
// than wide fits tallDesignResolution instead, when one is set. The main menu records
// the display's resolution in referenceResolution when it starts.
class UiScaler : public Component {
  public:
    Vec2 referenceResolution{1280, 720};
    Vec2 designResolution{1280, 720};
    Vec2 tallDesignResolution{0, 0};
    // Window pixels per canvas unit for a window of the given size.
    float scaleFor(Vec2 window) const;
};

// Arranges its children in rows of equal cells from the top-left, as many columns as
// fit, and grows its own height to hold them all. It may also hold a window onto a
// longer list: with itemCount set it is as tall as that many cells, and its children
// stand for the items from firstItem on, each in its item's cell.
class GridLayout : public CopyableComponent<GridLayout> {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{10, 10};
    float padding = 10;
    int itemCount = -1;  // the list's length; -1 when the children are the whole list
    int firstItem = 0;   // the item that the first child stands for
    void arrange();
    bool arranges() const override { return true; }

    // Columns at the grid's current width.
    int columns() const;
    // itemCount, or the number of children when it is not set.
    int items() const;
    // The items, [first, last), whose rows meet the band from fromTop to fromTop + height
    // canvas units below the grid's top edge.
    std::pair<int, int> itemsWithin(float fromTop, float height) const;
};

// A viewport that clips its children to its rectangle and scrolls its first child up
// and down with the wheel or by dragging.
class ScrollRect : public CopyableComponent<ScrollRect> {
  public:
    float offset = 0;  // canvas units scrolled down from the top
    void scrollBy(float delta);
    void clamp();
    bool arranges() const override { return true; }
};

}  // namespace engine
