#pragma once

// A piece of behaviour attached to an object. The lifecycle contract, kept by Scene:
//   1. onCreate     once, when the object first becomes active in the scene (or, for an
//                   object that is already active, when the component is added to it);
//   2. onFirstFrame once in the component's life, at the start of the first frame after
//                   its creation in which its object is active in the scene;
//   3. onFrame      every frame while the object is active in the scene, from the frame
//                   of onFirstFrame on.
// Every creation that one activation or one scene load causes runs synchronously, so all
// of them finish before any first-frame callback.

#include <memory>

#include "engine/Geometry.h"

namespace engine {

class Object;
struct DrawContext;

// The ids of pointers: each mouse button is a pointer of its own, the left one
// mousePointer and the others below it; touches count from firstTouchPointer up.
inline constexpr int mousePointer = 0;
inline constexpr int firstTouchPointer = 1;

// A pointer (mouse or finger) event in window pixels.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;

    bool isTouch() const { return pointerId >= firstTouchPointer; }
};

class Component {
  public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    bool created() const { return created_; }

    virtual void onCreate() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}

    // Components that want pointer events on their object answer true; the scene then
    // sends them the down of a pointer that hit the object (or one of its children that
    // has no handler of its own) and the up of that same pointer, wherever it is then.
    virtual bool handlesPointer() const { return false; }
    // Whether the scene arranges this component's object before it draws (a grid, a
    // scroll view); asked of every component, so cheaper than a cast.
    virtual bool arranges() const { return false; }
    // Adds what the component shows of its object to the frame's draw list. Asked of the
    // components of each visible object in the order they were added, before the
    // object's children draw over it.
    virtual void draw(DrawContext&) const {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&, bool /*insideObject*/) {}

    // A fresh copy for a copied template; components that cannot be copied return null.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

  private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool created_ = false;
    bool firstFrameDone_ = false;
};

// Gives a component a clone() that copies its settings; the copy starts uncreated.
template <typename Derived>
class CopyableComponent : public Component {
  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
