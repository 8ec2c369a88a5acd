#pragma once

// The one scene: the object tree, its frame loop, pointer routing, drawing and copies.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Object.h"
#include "engine/Palette.h"
#include "engine/ShapedLayout.h"

namespace engine {

class GridLayout;
class ScrollRect;

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Object& root() { return *root_; }
    const Object& root() const { return *root_; }

    // Creates every object that is active in the scene, in tree order.
    void load();
    bool loaded() const { return loaded_; }

    // One frame: first-frame callbacks, every-frame callbacks, then the runtime's timers
    // and fades, then objects destroyed meanwhile are freed.
    void frame();
    long frameCount() const { return frameCount_; }

    // Copies a template object tree as the last child of parent, with fresh components.
    Object& instantiate(const Object& templateObject, Object& parent);
    // Marks an object tree destroyed; it leaves the scene at once and is freed when the
    // running frame ends.
    void destroy(Object& object);

    // Window units (CSS pixels in a browser). A change of the window's shape lays every
    // object out for the new shape (ShapedLayout).
    void setWindowSize(Vec2 pixels);
    Vec2 windowSize() const { return window_; }
    WindowShape shape() const { return shape_; }
    // Lays every object out for the current shape, those moved from their first parent
    // after the rest; load() does it too, for a scene built before the window's size came.
    void applyShape();
    float scale() const;
    Vec2 canvasSize() const;
    Rect toWindow(Rect canvas) const;
    Vec2 toCanvas(Vec2 windowPixels) const;
    Rect windowRect(const Object& object) const { return toWindow(object.canvasRect()); }

    // Pointer input in window pixels. Several pointers may be down at once. Each first
    // brings the app clock up to the moment it is handled (Runtime::readClock).
    void pointerDown(int pointerId, Vec2 position);
    void pointerMove(int pointerId, Vec2 position);
    void pointerUp(int pointerId, Vec2 position);
    void wheel(Vec2 position, float steps);
    // The top-most object under a point that takes pointers, or null.
    Object* hitTest(Vec2 position) const;
    // False while a group on the object or above it holds an input block.
    static bool takesInput(const Object& object);

    // Arranges grids and scroll views; drawing and hit tests do it themselves.
    void arrange() const;
    DrawList draw() const;
    Color background{0.06f, 0.08f, 0.12f, 1};
    // The smallest size, in window units, that a label's letters are drawn at: labels
    // below it are laid out at it instead (Label::drawnSettings). 0 for no floor.
    float minimumTextSize = 0;
    // How much larger than laid out every label's letters are drawn (the user's text
    // size); labels still fit their rectangles (Label::drawnSettings).
    float textScale = 1;
    // The colours every frame is drawn in place of the app's own.
    Palette palette;

    // The keyboard focus: the object whose button the focus keys press, ringed while the
    // ring is shown. It is let go when its object is destroyed; a pointer that goes down
    // hides the ring.
    Object* focus() const { return focus_; }
    void setFocus(Object* object) { focus_ = object; }
    bool focusShown() const { return focusShown_; }
    void showFocus(bool shown) { focusShown_ = shown; }
    // The ring: an outline of this width, this far outside the focus's rectangle (canvas
    // units), drawn over the focus and clipped with it.
    struct FocusRing {
        Color color{1, 1, 1, 1};
        float width = 4;
        float gap = 6;
    };
    FocusRing focusRing;

    // Product of the group opacities from the root down to object.
    static float effectiveOpacity(const Object& object);

    // Visits every live object in tree order.
    void forEachObject(const std::function<void(Object&, int depth)>& visit) const;

  private:
    friend class Object;
    void createTree(Object& object);
    static void readClock();
    void collectGarbage();
    struct Capture {
        Object* target = nullptr;  // the object whose components handle this pointer
        ScrollRect* scroll = nullptr;
        Vec2 down;
        Vec2 last;
        bool dragging = false;
    };

    // Counts changes to the tree's shape: objects and components added, moved, shown,
    // hidden or destroyed. The walks that every frame needs (the components to update,
    // the grids and scroll views to arrange) are kept from one change to the next; with
    // thousands of objects, walking them all each frame costs milliseconds.
    long structure_ = 0;
    long updatingStructure_ = -1;
    std::vector<Component*> updating_;
    mutable long arrangedStructure_ = -1;
    mutable std::vector<std::pair<GridLayout*, ScrollRect*>> layouts_;

    std::unique_ptr<Object> root_;
    bool loaded_ = false;
    long frameCount_ = 0;
    Vec2 window_{1280, 720};
    WindowShape shape_ = WindowShape::Wide;
    // Components created but not yet given their first frame, most of them under objects
    // hidden before a frame came; they are looked at again only once the tree changed.
    std::vector<Component*> pendingFirstFrame_;
    long pendingStructure_ = -1;
    std::map<int, Capture> captures_;
    bool garbage_ = false;
    Object* focus_ = nullptr;
    bool focusShown_ = false;
};

}  // namespace engine
