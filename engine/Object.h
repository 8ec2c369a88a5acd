#pragma once

// One node of the scene tree: a name, an own active flag, a UI rectangle placed in its
// parent's rectangle, components, and children that it owns.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {

class Scene;

// How an object's rectangle sits in its parent's: anchors and pivot as fractions of the
// parent's size, an anchored position of the pivot from the anchor point, and a size
// added to the anchors' span. Canvas units, y up.
struct UiRect {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec3 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Convenience setters used when building scenes in code.
    UiRect& stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    UiRect& at(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivotLocal = {-1, -1});

    // The rectangle this places in a parent's canvas rectangle.
    Rect in(const Rect& parentRect) const;
};

class Object {
  public:
    explicit Object(std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string path() const;

    Object* parent() const { return parent_; }
    Scene* scene() const { return scene_; }

    // Live children in order (objects marked for destruction are left out).
    std::vector<Object*> children() const;
    // Calls visit(Object&) for each live child in order without copying the list, for
    // walks that run every frame; a child added meanwhile is visited too.
    template <typename Visit>
    void forEachChild(Visit&& visit) const {
        for (size_t i = 0; i < children_.size(); ++i) {
            if (!children_[i]->destroyed_) visit(*children_[i]);
        }
    }
    Object& addChild(std::string name);
    Object* findChild(std::string_view name) const;
    // Finds a descendant by a path of child names separated by "/".
    Object* find(std::string_view path) const;

    // Moves this object under newParent as its last child. With keepPlacement the
    // rectangle keeps its place and size on screen; only its placement relative to the
    // new parent changes.
    void setParent(Object& newParent, bool keepPlacement = true);
    // Keeps anchors and pivot, and solves size and position so that the object's canvas
    // rectangle becomes canvas.
    void placeAt(const Rect& canvas);
    // Moves this object to position index among its parent's live children (the end
    // when index is past it); layouts place children in this order.
    void setSiblingIndex(size_t index);

    bool activeSelf() const { return active_; }
    bool activeInScene() const;
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }

    template <typename T, typename... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* get() const {
        // A component of exactly the type asked for is the common case, and a type
        // comparison costs far less than a cast that searches the class hierarchy.
        for (auto& component : components_) {
            const Component& held = *component;
            if (typeid(held) == typeid(T)) return static_cast<T*>(component.get());
        }
        for (auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // This object's rectangle in canvas units (y up), resolved through its parents.
    Rect canvasRect() const;
    // The same, given its parent's canvas rectangle, for walks that carry it down.
    Rect canvasRectIn(const Rect& parentRect) const;

    UiRect rect;

    // Named values the scene dump writes beside the object's own fields, for what the
    // layers above know of it (a key cell's finger); set again, a name keeps its place.
    void setDumpField(const std::string& name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& dumpFields() const {
        return dumpFields_;
    }

  private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void adoptInto(Object& parent);

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool created_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::pair<std::string, std::string>> dumpFields_;
};

}  // namespace engine
