/*
 * Runs the object tree: creates its components, gives them their frames, routes pointer events to
 * them and turns the visible objects into a draw list. The count structure_ rises with changes of
 * the tree, and the lists of components to update and of layouts to arrange are collected again
 * only when it differs from the value they were built at. Destroying an object only marks it;
 * collectGarbage frees it at the end of the frame, after dropping the pointers to it that timers,
 * fades, captures and the focus hold. Drawing and hit-testing arrange the layouts first and then
 * share one walk, so a press finds what is painted on top.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_set>

#include "engine/DrawContext.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace engine {
namespace {

// Draws and hit-tests share one walk over what is visible, in painting order. It hands
// each object its canvas rectangle, resolved once from its parent's.
struct VisibleWalk {
    const Scene& scene;
    std::function<void(Object&, float opacity, const Rect& canvas)> enter;
    std::function<void(Object&)> leave;
    // Leaves out an object and everything under it when it answers true.
    std::function<bool(const Object&, const Rect& canvas)> skip;

    void walk(Object& object, float opacity) const { walk(object, opacity, object.canvasRect()); }

    void walk(Object& object, float opacity, const Rect& canvas) const {
        if (!object.activeSelf() || object.destroyed()) return;
        // Asked before enter, so a skipped object gets neither enter nor leave and the clip stacks
        // of the callers stay balanced.
        if (skip && skip(object, canvas)) return;
        // Opacities multiply down the tree: a group at 0.5 inside another at 0.5 shows its content
        // at 0.25.
        if (auto* group = object.get<Group>()) opacity *= group->opacity;
        if (enter) enter(object, opacity, canvas);
        object.forEachChild(
            [&](Object& child) { walk(child, opacity, child.canvasRectIn(canvas)); });
        if (leave) leave(object);
    }
};

}  // namespace

Scene::Scene() : root_(std::make_unique<Object>("root")) {
    root_->scene_ = this;
}

Scene::~Scene() {
    // The runtime may outlive the scene: leave no fade pointing at a freed group and no
    // timer owned by a freed component.
    if (!Runtime::hasCurrent()) return;
    Runtime& rt = runtime();
    std::function<void(Object&)> release = [&](Object& object) {
        for (auto& component : object.components_) {
            rt.timers.cancelAll(component.get());
            if (auto* group = dynamic_cast<Group*>(component.get())) rt.fades.forget(*group);
        }
        // Goes through the raw list, because children marked for destruction but not yet freed may
        // own timers and fades too.
        for (auto& child : object.children_) release(*child);
    };
    release(*root_);
}

void Scene::load() {
    // Set before anything is created, so that children which an onCreate adds are created at once
    // by addChild. The shape is applied before the creation as well, so components start with
    // their layout in place.
    loaded_ = true;
    applyShape();
    createTree(*root_);
}

// Creates an object's components before those of its children. It can be called again on the same
// tree: objects and components already created are passed over, and inactive subtrees wait until
// they are switched on.
void Scene::createTree(Object& object) {
    if (!object.activeInScene()) return;
    if (!object.created_) {
        object.created_ = true;
        // Counted by index, since onCreate may attach components and make the list reallocate.
        // Such a component is created by attach itself and skipped here by its flag.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component* component = object.components_[i].get();
            if (component->created_) continue;
            component->created_ = true;
            pendingFirstFrame_.push_back(component);
            component->onCreate();
        }
    }
    // children() returns a copy of the list, so children added by an onCreate do not disturb this
    // loop.
    for (Object* child : object.children()) {
        if (child->activeSelf()) createTree(*child);
    }
}

void Scene::frame() {
    ++frameCount_;
    Runtime& rt = runtime();
    // The focus keys act on the front-most screen only, which is the overlay that holds
    // the keys when there is one, so they pass the filter.
    if (rt.inputFilter && rt.inputFilter(rt.input))
        rt.input = {{}, false, std::move(rt.input.navigation)};
    // A pending component's object becomes active, or a new one joins the list, only
    // through a change of the tree; each first frame given counts as one, so that
    // whatever it adds is looked at in the next frame.
    if (pendingStructure_ != structure_) {
        pendingStructure_ = structure_;
        std::vector<Component*> pending;
        // The list is emptied before the calls, so components created during a first frame gather
        // in the new list and get theirs in a later frame.
        pending.swap(pendingFirstFrame_);
        for (Component* component : pending) {
            Object& object = component->object();
            if (object.destroyed()) continue;
            if (!object.activeInScene()) {
                // Kept for when the object becomes active. If an ancestor is marked for
                // destruction, collectGarbage takes the component out of the list.
                pendingFirstFrame_.push_back(component);
                continue;
            }
            // The flag lets the collection below pick the component up, so onFrame can follow
            // onFirstFrame within the same frame.
            component->firstFrameDone_ = true;
            ++structure_;
            component->onFirstFrame();
        }
    }
    // Another copy of the app may have changed the stored values since the last frame.
    if (rt.prefs != nullptr) rt.prefs->refresh();

    // The components of every object active in the scene; inactive subtrees are passed by.
    if (updatingStructure_ != structure_) {
        updating_.clear();
        const std::function<void(Object&)> collect = [&](Object& object) {
            for (auto& component : object.components_) {
                if (component->firstFrameDone_) updating_.push_back(component.get());
            }
            object.forEachChild([&](Object& child) {
                if (child.active_) collect(child);
            });
        };
        if (root_->active_) collect(*root_);
        updatingStructure_ = structure_;
    }
    // A call may change the tree (nothing is freed before the frame ends, and the list is
    // collected again in the next frame); while none has, every component collected is
    // still active.
    const long collected = structure_;
    for (Component* component : updating_) {
        if (structure_ == collected || component->object().activeInScene()) component->onFrame();
    }

    // Timers and fades run after the components, so one started in onFrame with no delay is
    // already looked at in this frame. Freeing comes last, since all the steps before it may still
    // hold pointers to destroyed objects.
    rt.timers.advance(rt.now);
    rt.fades.advance(rt.now);
    collectGarbage();
}

// Copies the tree below the template, without the objects marked for destruction, and adds the
// copy as the parent's last child. Components whose clone() answers null are left out.
Object& Scene::instantiate(const Object& templateObject, Object& parent) {
    std::function<std::unique_ptr<Object>(const Object&)> copyTree = [&](const Object& source) {
        auto copy = std::make_unique<Object>(source.name_);
        copy->active_ = source.active_;
        copy->rect = source.rect;
        copy->dumpFields_ = source.dumpFields_;
        copy->scene_ = this;
        copy->components_.reserve(source.components_.size());
        copy->children_.reserve(source.children_.size());
        for (auto& component : source.components_) {
            std::unique_ptr<Component> fresh = component->clone();
            if (!fresh) continue;
            fresh->object_ = copy.get();
            // The copy begins its own life: with the flags cleared it gets its own onCreate and
            // first frame, even if the template has had them.
            fresh->created_ = false;
            fresh->firstFrameDone_ = false;
            copy->components_.push_back(std::move(fresh));
        }
        for (auto& child : source.children_) {
            if (child->destroyed_) continue;
            auto childCopy = copyTree(*child);
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    };
    auto copy = copyTree(templateObject);
    Object& ref = *copy;
    copy->parent_ = &parent;
    parent.children_.push_back(std::move(copy));
    ++structure_;
    // Only now, with the parent set, can activeInScene answer for the copy. Before load() nothing
    // is created here, because load() creates the whole tree.
    if (loaded_) createTree(ref);
    return ref;
}

// The object leaves children() and the walks at once, but its memory stays valid until the frame
// ends, so a component may destroy its own object from a callback. The root cannot be destroyed.
void Scene::destroy(Object& object) {
    if (&object == root_.get()) return;
    object.destroyed_ = true;
    garbage_ = true;
    ++structure_;
}

void Scene::collectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    // The collected update and layout lists hold plain pointers to components, so they must be
    // built again after anything is freed.
    ++structure_;
    Runtime& rt = runtime();
    // Only a component whose first frame has not come can be pending; they leave the
    // list in one pass, however many objects go.
    std::unordered_set<const Component*> pendingReleased;
    std::function<void(Object&)> release = [&](Object& object) {
        for (auto& component : object.components_) {
            rt.timers.cancelAll(component.get());
            if (auto* group = dynamic_cast<Group*>(component.get())) rt.fades.forget(*group);
            if (!component->firstFrameDone_) pendingReleased.insert(component.get());
        }
        std::erase_if(captures_, [&](const auto& entry) { return entry.second.target == &object; });
        if (&object == focus_) focus_ = nullptr;
        for (auto& child : object.children_) release(*child);
    };
    std::function<void(Object&)> sweep = [&](Object& object) {
        auto& children = object.children_;
        for (auto& child : children) {
            // Release covers the whole subtree of a destroyed child, including descendants that
            // are not marked themselves, and must come before the erase that frees them. The sweep
            // then goes down into the children that stay.
            if (child->destroyed_) release(*child);
        }
        std::erase_if(children, [](const std::unique_ptr<Object>& c) { return c->destroyed_; });
        for (auto& child : children) sweep(*child);
    };
    sweep(*root_);
    if (!pendingReleased.empty()) {
        std::erase_if(pendingFirstFrame_,
                      [&](const Component* c) { return pendingReleased.count(c) != 0; });
    }
    // A named capture, not a structured binding: clang before 16 (emscripten's) cannot
    // use a binding inside the lambda.
    for (auto& entry : captures_) {
        auto& capture = entry.second;
        if (capture.scroll != nullptr) {
            // The scroll view is only compared by address, since it may have been freed just now.
            // The capture itself stays, without scrolling.
            bool alive = false;
            forEachObject(
                [&](Object& o, int) { alive = alive || o.get<ScrollRect>() == capture.scroll; });
            if (!alive) capture.scroll = nullptr;
        }
    }
}

void Scene::setWindowSize(Vec2 pixels) {
    // Sizes below one pixel are raised to one, so a window reported as 0 by 0 still has a usable
    // size.
    window_ = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
    const WindowShape shape = windowShapeOf(window_);
    if (shape == shape_) return;
    shape_ = shape;
    applyShape();
}

void Scene::applyShape() {
    std::vector<ShapedLayout*> moved;
    forEachObject([&](Object& object, int) {
        for (auto& component : object.components_) {
            auto* layout = dynamic_cast<ShapedLayout*>(component.get());
            if (layout == nullptr) continue;
            // Layouts at home are applied during the walk, parents before children; those moved
            // elsewhere wait for the second pass.
            if (layout->atHome()) {
                layout->apply(shape_);
            } else {
                moved.push_back(layout);
            }
        }
    });
    // Their places are worked out under their first parents, laid out by now.
    for (ShapedLayout* layout : moved) layout->apply(shape_);
    ++structure_;
}

float Scene::scale() const {
    if (auto* scaler = root_->get<UiScaler>()) return scaler->scaleFor(window_);
    return 1;
}

Vec2 Scene::canvasSize() const {
    const float s = scale();
    return {window_.x / s, window_.y / s};
}

// Scales the rectangle and turns it over, as canvas y goes up and window y goes down. At scale 2
// in a window 1000 high, {10, 20, 30, 40} becomes {20, 1000 - 60 * 2, 60, 80}, so its y is 880.
Rect Scene::toWindow(Rect canvas) const {
    const float s = scale();
    return {canvas.x * s, window_.y - (canvas.y + canvas.h) * s, canvas.w * s, canvas.h * s};
}

// The reverse for a point: with the same scale and window, (20, 880) gives (10, 60), the top left
// corner of that rectangle.
Vec2 Scene::toCanvas(Vec2 p) const {
    const float s = scale();
    return {p.x / s, (window_.y - p.y) / s};
}

// Inactive objects are visited too, unlike in the visible walk, so a caller that wants only active
// ones must check.
void Scene::forEachObject(const std::function<void(Object&, int)>& visit) const {
    std::function<void(Object&, int)> walk = [&](Object& object, int depth) {
        visit(object, depth);
        object.forEachChild([&](Object& child) { walk(child, depth + 1); });
    };
    walk(*root_, 0);
}

float Scene::effectiveOpacity(const Object& object) {
    float opacity = 1;
    for (const Object* node = &object; node != nullptr; node = node->parent()) {
        if (auto* group = node->get<Group>()) opacity *= group->opacity;
    }
    return opacity;
}

// Only the list of layouts is kept between calls. The layouts themselves are arranged on every
// call, outer ones before those inside them, because sizes can change without a change of the
// tree.
void Scene::arrange() const {
    if (arrangedStructure_ != structure_) {
        layouts_.clear();
        forEachObject([this](Object& object, int) {
            if (!object.activeSelf()) return;
            if (std::none_of(object.components_.begin(), object.components_.end(),
                             [](const auto& component) { return component->arranges(); })) {
                return;
            }
            auto* grid = object.get<GridLayout>();
            auto* scroll = object.get<ScrollRect>();
            if (grid != nullptr || scroll != nullptr) layouts_.emplace_back(grid, scroll);
        });
        arrangedStructure_ = structure_;
    }
    for (const auto& [grid, scroll] : layouts_) {
        if (grid != nullptr) grid->arrange();
        if (scroll != nullptr) scroll->clamp();
    }
}

Object* Scene::hitTest(Vec2 position) const {
    arrange();
    Object* hit = nullptr;
    std::vector<Rect> clips;
    VisibleWalk walk{*this,
                     [&](Object& object, float opacity, const Rect& canvas) {
                         const Rect box = toWindow(canvas);
                         // Worked out before the object's own box is pushed, so a scroll view is
                         // clipped by those around it and not by itself. The push must come before
                         // the early return, because leave pops for every scroll view.
                         const bool clipped =
                             std::any_of(clips.begin(), clips.end(),
                                         [&](const Rect& c) { return !c.contains(position); });
                         if (object.get<ScrollRect>()) clips.push_back(box);
                         if (clipped || opacity <= 0.001f) return;
                         auto* image = object.get<Image>();
                         if (image != nullptr && image->raycastTarget && box.contains(position)) {
                             // Later objects are painted over earlier ones, so the last match
                             // wins.
                             hit = &object;
                         }
                     },
                     [&](Object& object) {
                         if (object.get<ScrollRect>()) clips.pop_back();
                     },
                     {}};
    walk.walk(*root_, 1);
    return hit;
}

void Scene::readClock() {
    if (Runtime::hasCurrent()) runtime().readClock();
}

// One group on the way up to the root that refuses input blocks everything below it.
bool Scene::takesInput(const Object& object) {
    for (const Object* node = &object; node != nullptr; node = node->parent()) {
        if (auto* group = node->get<Group>(); group != nullptr && !group->takesInput())
            return false;
    }
    return true;
}

void Scene::pointerDown(int pointerId, Vec2 position) {
    readClock();
    focusShown_ = false;
    Capture capture;
    capture.down = capture.last = position;
    Object* hit = hitTest(position);
    // A blocked object still swallows the press: it does not fall through to what lies beneath.
    if (hit != nullptr && !takesInput(*hit)) hit = nullptr;
    for (Object* node = hit; node != nullptr; node = node->parent()) {
        // The target is the nearest object, from the hit upwards, with a component that handles
        // the pointer. The scroll view is looked for separately, so a button in a list can be
        // pressed and the list dragged by the same finger.
        if (capture.target == nullptr) {
            for (auto& component : node->components_) {
                if (component->handlesPointer()) capture.target = node;
            }
        }
        if (capture.scroll == nullptr) capture.scroll = node->get<ScrollRect>();
    }
    captures_[pointerId] = capture;
    if (capture.target != nullptr) {
        const PointerEvent event{pointerId, position};
        // Counted by index, because a handler may attach components to the object while the loop
        // runs.
        for (size_t i = 0; i < capture.target->components_.size(); ++i) {
            Component* component = capture.target->components_[i].get();
            if (component->handlesPointer()) component->onPointerDown(event);
        }
    }
}

void Scene::pointerMove(int pointerId, Vec2 position) {
    readClock();
    auto found = captures_.find(pointerId);
    if (found == captures_.end()) return;
    Capture& capture = found->second;
    if (capture.scroll == nullptr) return;
    // The press turns into a drag after 8 canvas units at scales above 1, but never under 8 window
    // pixels: 16 pixels at scale 2, 8 at scale 0.5. Only vertical movement counts.
    const float threshold = 8 * std::max(1.0f, scale());
    if (!capture.dragging && std::fabs(position.y - capture.down.y) > threshold) {
        capture.dragging = true;
    }
    if (capture.dragging) {
        // Window pixels become canvas units with the sign turned: a finger moving up 10 pixels at
        // scale 2 scrolls by 5.
        capture.scroll->scrollBy(-(position.y - capture.last.y) / scale());
    }
    // Also kept up to date before the drag begins, so the content does not jump by the whole
    // distance from the press when it starts.
    capture.last = position;
}

void Scene::pointerUp(int pointerId, Vec2 position) {
    readClock();
    auto found = captures_.find(pointerId);
    if (found == captures_.end()) return;
    // Copied and removed before the handlers run, so nothing they do to the captures can affect
    // this release.
    const Capture capture = found->second;
    captures_.erase(found);
    if (capture.target == nullptr || capture.target->destroyed()) return;
    bool inside = false;
    // A press that its group stopped taking meanwhile ends without a click.
    if (!capture.dragging && takesInput(*capture.target)) {
        // A release over a descendant of the target counts as inside. After a drag the target
        // still gets its onPointerUp, with inside false, so it can end its pressed state.
        for (Object* node = hitTest(position); node != nullptr; node = node->parent()) {
            if (node == capture.target) inside = true;
        }
    }
    const PointerEvent event{pointerId, position};
    for (size_t i = 0; i < capture.target->components_.size(); ++i) {
        Component* component = capture.target->components_[i].get();
        if (component->handlesPointer()) component->onPointerUp(event, inside);
    }
}

void Scene::wheel(Vec2 position, float steps) {
    readClock();
    Object* hit = hitTest(position);
    if (hit != nullptr && !takesInput(*hit)) return;
    for (Object* node = hit; node != nullptr; node = node->parent()) {
        if (auto* scroll = node->get<ScrollRect>()) {
            // The nearest scroll view takes the whole step, 60 units for each, and those further
            // out do not move.
            scroll->scrollBy(-steps * 60);
            return;
        }
    }
}

DrawList Scene::draw() const {
    arrange();
    DrawList list;
    list.background = background;
    std::vector<Rect> clips;  // the scroll views drawn around the current object
    const float s = scale();
    // The focus ring is drawn when the walk leaves the focus, over what it holds.
    std::optional<DrawRect> ring;
    DrawContext context{list, *runtime().fonts, s, {}, {}, 1};
    VisibleWalk walk{
        *this,
        [&](Object& object, float opacity, const Rect& canvas) {
            // A scroll view's clip is balanced when the walk leaves it, shown or not.
            const bool clipsChildren = object.get<ScrollRect>() != nullptr;
            // Only this object's own drawing is left out; the walk still goes on to its children,
            // which inherit the opacity.
            if (opacity <= 0.001f && !clipsChildren) return;
            const Rect box = toWindow(canvas);
            if (&object == focus_ && focusShown_) {
                const float gap = focusRing.gap * s;
                const auto* image = object.get<Image>();
                // At scale 2 a gap of 3 puts the ring 6 pixels outside each edge, 12 wider and
                // higher in all. The corner radius grows by the same gap, so the ring runs
                // parallel to the control's rounded corners.
                ring = DrawRect{{box.x - gap, box.y - gap, box.w + 2 * gap, box.h + 2 * gap},
                                tinted(focusRing.color, opacity),
                                (image != nullptr ? image->radius : 0) * s + gap,
                                focusRing.width * s};
            }
            if (clipsChildren) {
                list.commands.push_back(DrawClip{box, true});
                clips.push_back(box);
            }
            context.canvas = canvas;
            context.box = box;
            context.opacity = opacity;
            for (const auto& component : object.components()) component->draw(context);
        },
        [&](Object& object) {
            // The ring is set only if the focus was entered visibly, so a hidden focus leaves no
            // ring behind.
            if (ring && &object == focus_) {
                list.commands.push_back(*ring);
                ring.reset();
            }
            if (object.get<ScrollRect>()) {
                list.commands.push_back(DrawClip{{}, false});
                clips.pop_back();
            }
        },
        // A grid's cell that lies wholly outside the scroll view it is clipped to would
        // draw nothing; a long list has thousands of them.
        [&](const Object& object, const Rect& canvas) {
            if (clips.empty() || object.parent() == nullptr || !object.parent()->get<GridLayout>())
                return false;
            // A cell that shows even partly is kept and cut by the clip. Touching edges count as
            // outside.
            const Rect box = toWindow(canvas);
            const Rect& clip = clips.back();
            return box.x >= clip.x + clip.w || box.x + box.w <= clip.x ||
                   box.y >= clip.y + clip.h || box.y + box.h <= clip.y;
        }};
    walk.walk(*root_, 1);
    // Applied to the finished list, so the background and the focus ring are swapped like
    // everything else.
    palette.apply(list);
    return list;
}

}  // namespace engine
