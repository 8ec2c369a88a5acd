/*
 * Builds and edits the tree of objects and resolves their rectangles. Each parent owns its
 * children through unique pointers, while the links to the parent and the scene are plain
 * pointers. Each change to the tree raises the scene's structure_ count, by which the scene knows
 * that the lists it has collected are out of date. An object that becomes active in a loaded
 * scene, by being added, moved or switched on, is passed to createTree, which creates what was not
 * created before.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cassert>

#include "engine/Scene.h"

namespace engine {

// The arguments are margins from the parent's edges. In a 100 by 100 parent, stretch(10, 20, 30,
// 40) gives a size delta of (-40, -60) and a position of (-10, -10), which in() turns into x 10, y
// 20, width 60, height 40.
UiRect& UiRect::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2, 0};
    return *this;
}

UiRect& UiRect::at(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivotLocal) {
    anchorMin = anchorMax = anchor;
    // A negative x, as in the default, takes the anchor as the pivot, so an object anchored to a
    // corner lies inside that corner.
    pivot = pivotLocal.x < 0 ? anchor : pivotLocal;
    sizeDelta = size;
    anchoredPosition = {position.x, position.y, 0};
    return *this;
}

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

void Object::setDumpField(const std::string& name, std::string value) {
    for (auto& [own, kept] : dumpFields_) {
        if (own == name) {
            kept = std::move(value);
            return;
        }
    }
    dumpFields_.emplace_back(name, std::move(value));
}

std::string Object::path() const {
    if (parent_ == nullptr) return name_;
    return parent_->path() + "/" + name_;
}

std::vector<Object*> Object::children() const {
    std::vector<Object*> live;
    live.reserve(children_.size());
    for (auto& child : children_) {
        if (!child->destroyed_) live.push_back(child.get());
    }
    return live;
}

Object& Object::addChild(std::string name) {
    auto child = std::make_unique<Object>(std::move(name));
    Object& ref = *child;
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(std::move(child));
    if (scene_ != nullptr) ++scene_->structure_;
    // A child that is already active joins a loaded scene with its creation.
    if (scene_ != nullptr && scene_->loaded() && ref.activeInScene()) scene_->createTree(ref);
    return ref;
}

Object* Object::findChild(std::string_view name) const {
    for (auto& child : children_) {
        if (!child->destroyed_ && child->name_ == name) return child.get();
    }
    return nullptr;
}

// Takes one name off the front of the path in each round and stops at the first that is not found,
// with null. An empty path answers this object itself.
Object* Object::find(std::string_view path) const {
    const Object* node = this;
    while (!path.empty() && node != nullptr) {
        const size_t slash = path.find('/');
        node = node->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(node);
}

void Object::setParent(Object& newParent, bool keepPlacement) {
    if (parent_ == &newParent || parent_ == nullptr) return;
    // Measured before the move, since the same anchors give another rectangle under the new
    // parent.
    const Rect before = canvasRect();
    adoptInto(newParent);
    if (keepPlacement) placeAt(before);
}

// Solves in() backwards. With centred anchors and pivot in a 100 by 100 parent at the origin, the
// target {10, 20, 30, 40} gives a size delta of (30, 40) and a position of (25 - 50, 40 - 50) =
// (-25, -10).
void Object::placeAt(const Rect& canvas) {
    if (parent_ == nullptr) return;
    const Rect parentRect = parent_->canvasRect();
    const Vec2 span{(rect.anchorMax.x - rect.anchorMin.x) * parentRect.w,
                    (rect.anchorMax.y - rect.anchorMin.y) * parentRect.h};
    rect.sizeDelta = {canvas.w - span.x, canvas.h - span.y};
    const float anchorX =
        parentRect.x +
        parentRect.w * (rect.anchorMin.x + (rect.anchorMax.x - rect.anchorMin.x) * rect.pivot.x);
    const float anchorY =
        parentRect.y +
        parentRect.h * (rect.anchorMin.y + (rect.anchorMax.y - rect.anchorMin.y) * rect.pivot.y);
    rect.anchoredPosition.x = canvas.x + canvas.w * rect.pivot.x - anchorX;
    rect.anchoredPosition.y = canvas.y + canvas.h * rect.pivot.y - anchorY;
}

void Object::setSiblingIndex(size_t index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    auto self = std::find_if(siblings.begin(), siblings.end(),
                             [this](const std::unique_ptr<Object>& c) { return c.get() == this; });
    // The pointer is taken out first, because erasing the slot while it still owned this object
    // would free it. The target place is looked for after the erase, which invalidates the
    // iterators and shifts the siblings.
    std::unique_ptr<Object> held = std::move(*self);
    siblings.erase(self);
    auto at = siblings.begin();
    for (size_t live = 0; at != siblings.end(); ++at) {
        // Objects marked for destruction stay in the list until the frame ends, so they are passed
        // over without being counted.
        if ((*at)->destroyed_) continue;
        if (live++ == index) break;
    }
    siblings.insert(at, std::move(held));
    if (scene_ != nullptr) ++scene_->structure_;
}

void Object::adoptInto(Object& newParent) {
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<Object> self = std::move(*it);
            siblings.erase(it);
            parent_ = &newParent;
            newParent.children_.push_back(std::move(self));
            // The erase has made the iterator invalid, so the loop must not go on.
            break;
        }
    }
    if (scene_ != nullptr) ++scene_->structure_;
    if (scene_ != nullptr && scene_->loaded() && activeInScene()) scene_->createTree(*this);
}

bool Object::activeInScene() const {
    for (const Object* node = this; node != nullptr; node = node->parent_) {
        if (!node->active_ || node->destroyed_) return false;
    }
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (scene_ != nullptr) ++scene_->structure_;
    // Only the first activation creates anything: createTree skips the components of an object
    // that is already created.
    if (active && scene_ != nullptr && scene_->loaded() && activeInScene()) {
        scene_->createTree(*this);
    }
}

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (scene_ != nullptr) ++scene_->structure_;
    // On an object not yet created, the component waits for createTree, which creates it with the
    // others.
    if (created_ && scene_ != nullptr && activeInScene()) {
        raw->created_ = true;
        scene_->pendingFirstFrame_.push_back(raw);
        raw->onCreate();
    }
}

Rect Object::canvasRect() const {
    Rect parentRect;
    if (parent_ == nullptr) {
        const Vec2 canvas = scene_ != nullptr ? scene_->canvasSize() : Vec2{1280, 720};
        parentRect = {0, 0, canvas.x, canvas.y};
        // The root fills the whole canvas, whatever its own rect holds.
        if (scene_ != nullptr && this == &scene_->root()) return parentRect;
    } else {
        parentRect = parent_->canvasRect();
    }
    return canvasRectIn(parentRect);
}

Rect Object::canvasRectIn(const Rect& parentRect) const {
    return rect.in(parentRect);
}

Rect UiRect::in(const Rect& parentRect) const {
    const float minX = parentRect.x + parentRect.w * anchorMin.x;
    const float maxX = parentRect.x + parentRect.w * anchorMax.x;
    const float minY = parentRect.y + parentRect.h * anchorMin.y;
    const float maxY = parentRect.y + parentRect.h * anchorMax.y;
    const float w = (maxX - minX) + sizeDelta.x;
    const float h = (maxY - minY) + sizeDelta.y;
    const float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    const float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

}  // namespace engine
