#pragma once

// Drives the screens from the keyboard: the arrow keys move the focus to the nearest
// control in their direction, Tab and Shift+Tab to the next and the previous one in
// reading order, and Enter or the space bar press the focused control. The focus moves
// over the clickable buttons of the front-most screen: of its object's children, the
// last one that is active, has a group opacity and is not fading out. The first focus
// key shows the ring where the focus is, or where it starts on that screen: near where
// it last was on it, else on its preferred control, else on its first.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Runtime.h"

namespace engine {

class Object;
class Scene;

class KeyboardFocus : public Component {
  public:
    // Whether the app takes a typed unit in this frame. A press whose unit the app takes
    // never presses the focus, and typing such a unit hides the ring.
    std::function<bool(const std::string& unit)> appTakes;
    // Told of each control the ring comes to, for the spoken guide.
    std::function<void(Object& control)> onFocusMoved;

    void onFrame() override;

    // The screen whose buttons the focus moves over now, or null.
    Object* frontScreen() const;
    // The buttons of a screen that the focus can take, in reading order: rows from the
    // top, each from the left.
    std::vector<Object*> focusable(Object& screen) const;

  private:
    void follow(Scene& scene);
    Object* sync(Scene& scene);
    void press(Scene& scene, const NavigationPress& pressed, FrameInput& input);
    Object* start(Scene& scene, const std::vector<Object*>& order) const;
    Object* move(Scene& scene, const std::vector<Object*>& order, Object& from,
                 NavigationKey key) const;

    // Compared, never followed: the front screen when last seen.
    const Object* screen_ = nullptr;
    // Where the focus was last seen on this screen (window pixels), so that a focus that
    // goes (its button destroyed or hidden) passes to the nearest control.
    std::optional<Rect> lastRect_;
    // The same for every screen the focus has been on (keys compared, never followed), so
    // that coming back to a screen brings the focus back near where it was.
    std::map<const Object*, Rect> screenRects_;
    // Compared, never followed: the control last told to onFocusMoved, null while the ring
    // is hidden.
    const Object* announced_ = nullptr;
};

}  // namespace engine
