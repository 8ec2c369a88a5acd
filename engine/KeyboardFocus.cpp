#include "engine/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

bool canTakeFocus(const Object& object) {
    const auto* button = object.get<Button>();
    return button != nullptr && button->interactable && button->onClick && object.activeInScene();
}

bool isUnder(const Object& object, const Object& screen) {
    for (const Object* node = &object; node != nullptr; node = node->parent()) {
        if (node == &screen) return true;
    }
    return false;
}

Vec2 centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// How far apart two extents [a0, a1] and [b0, b1] lie; 0 when they overlap.
float gapBetween(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::max(a0, b0) - std::min(a1, b1));
}

// The top-most element of a screen under a point that takes pointers, whatever the
// opacities: a screen that fades in takes the keys already.
Object* topmostAt(const Scene& scene, Object& node, Vec2 point) {
    Object* top = nullptr;
    const Rect box = scene.windowRect(node);
    if (node.get<ScrollRect>() != nullptr && !box.contains(point)) return nullptr;
    const auto* image = node.get<Image>();
    if (image != nullptr && image->raycastTarget && box.contains(point)) top = &node;
    node.forEachChild([&](Object& child) {
        if (!child.activeSelf()) return;
        if (Object* above = topmostAt(scene, child, point)) top = above;
    });
    return top;
}

// Whether a pointer could reach a control of a screen: at its middle the control itself
// (or a part of it) is the top-most element, not a panel laid over it; or its middle lies
// outside a view that scrolls it, which brings it in when it takes the focus.
bool reachable(const Scene& scene, Object& screen, Object& control) {
    const Vec2 middle = centre(scene.windowRect(control));
    for (const Object* hit = topmostAt(scene, screen, middle); hit != nullptr;
         hit = hit->parent()) {
        if (hit == &control) return true;
    }
    for (const Object* node = control.parent(); node != nullptr; node = node->parent()) {
        if (node->get<ScrollRect>() != nullptr && !scene.windowRect(*node).contains(middle))
            return true;
    }
    return false;
}

// Keeps an object inside the views that scroll it, with a little room for the ring.
void scrollIntoView(const Object& object) {
    constexpr float room = 12;
    for (Object* node = object.parent(); node != nullptr; node = node->parent()) {
        auto* scroll = node->get<ScrollRect>();
        if (scroll == nullptr) continue;
        const Rect view = node->canvasRect();
        const Rect box = object.canvasRect();  // canvas units, y up
        if (box.y < view.y) {
            scroll->scrollBy(view.y - box.y + room);
        } else if (box.y + box.h > view.y + view.h) {
            scroll->scrollBy(-(box.y + box.h - (view.y + view.h) + room));
        }
    }
}

}  // namespace

Object* KeyboardFocus::frontScreen() const {
    const Runtime& rt = runtime();
    const std::vector<Object*> screens = object().children();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        Object& screen = **it;
        const auto* group = screen.get<Group>();
        if (!screen.activeSelf() || group == nullptr) continue;
        // A screen fading out is on its way behind the one that opens.
        const std::optional<float> heading = rt.fades.heading(*group, rt.now);
        if (heading && *heading <= 0) continue;
        return &screen;
    }
    return nullptr;
}

std::vector<Object*> KeyboardFocus::focusable(Object& screen) const {
    Scene& scene = *object().scene();
    scene.arrange();
    struct Item {
        Object* object;
        Rect box;
        int row = 0;
    };
    std::vector<Item> items;
    const std::function<void(Object&)> collect = [&](Object& node) {
        if (canTakeFocus(node) && reachable(scene, screen, node))
            items.push_back({&node, scene.windowRect(node)});
        node.forEachChild([&](Object& child) {
            if (child.activeSelf()) collect(child);
        });
    };
    if (screen.activeInScene()) collect(screen);

    // Rows: from the top, a control whose middle lies within the row so far joins it.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.box.y < b.box.y; });
    int row = -1;
    float rowBottom = -std::numeric_limits<float>::infinity();
    for (Item& item : items) {
        if (centre(item.box).y > rowBottom) {
            ++row;
            rowBottom = item.box.y + item.box.h;
        }
        rowBottom = std::max(rowBottom, item.box.y + item.box.h);
        item.row = row;
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.row != b.row) return a.row < b.row;
        return centre(a.box).x < centre(b.box).x;
    });
    std::vector<Object*> order;
    order.reserve(items.size());
    for (const Item& item : items) order.push_back(item.object);
    return order;
}

Object* KeyboardFocus::sync(Scene& scene) {
    Object* front = frontScreen();
    if (front != screen_) {
        if (lastRect_) screenRects_[screen_] = *lastRect_;
        screen_ = front;
        scene.setFocus(nullptr);
        lastRect_.reset();
        if (auto was = screenRects_.find(front); was != screenRects_.end()) lastRect_ = was->second;
    }
    Object* focus = scene.focus();
    if (focus != nullptr && (focus->destroyed() || front == nullptr || !canTakeFocus(*focus) ||
                             !isUnder(*focus, *front)))
        scene.setFocus(nullptr);
    return front;
}

Object* KeyboardFocus::start(Scene& scene, const std::vector<Object*>& order) const {
    if (lastRect_) {
        // Where the focus was: the nearest control takes it.
        const Vec2 was = centre(*lastRect_);
        Object* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (Object* candidate : order) {
            const Vec2 at = centre(scene.windowRect(*candidate));
            const float distance = std::hypot(at.x - was.x, at.y - was.y);
            if (distance < best) {
                best = distance;
                nearest = candidate;
            }
        }
        return nearest;
    }
    for (Object* candidate : order) {
        if (candidate->get<Button>()->preferredFocus) return candidate;
    }
    return order.front();
}

Object* KeyboardFocus::move(Scene& scene, const std::vector<Object*>& order, Object& from,
                            NavigationKey key) const {
    const auto at = std::find(order.begin(), order.end(), &from);
    if (at == order.end()) return start(scene, order);
    const auto index = static_cast<size_t>(at - order.begin());
    if (key == NavigationKey::Next) return order[(index + 1) % order.size()];
    if (key == NavigationKey::Previous) return order[(index + order.size() - 1) % order.size()];

    // The arrows: the nearest control whose middle lies that way. One that lines up with
    // the focus across the direction beats every one that does not; sideways, only such
    // a one is taken, so that Left and Right stay in their row.
    const bool across = key == NavigationKey::Left || key == NavigationKey::Right;
    const float sign = key == NavigationKey::Right || key == NavigationKey::Down ? 1.0f : -1.0f;
    const Rect f = scene.windowRect(from);
    const Vec2 fc = centre(f);
    Object* best = &from;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Object* candidate : order) {
        if (candidate == &from) continue;
        const Rect c = scene.windowRect(*candidate);
        const Vec2 cc = centre(c);
        const float along = sign * (across ? cc.x - fc.x : cc.y - fc.y);
        if (along <= 1) continue;
        const float gap = across ? gapBetween(f.y, f.y + f.h, c.y, c.y + c.h)
                                 : gapBetween(f.x, f.x + f.w, c.x, c.x + c.w);
        if (across && gap > 0) continue;
        const float offset = std::fabs(across ? cc.y - fc.y : cc.x - fc.x);
        const float score = (gap > 0 ? 1e6f + gap : 0.0f) + along + offset / 2;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void KeyboardFocus::press(Scene& scene, const NavigationPress& pressed, FrameInput& input) {
    Object* screen = sync(scene);
    if (screen == nullptr) return;
    if (pressed.key == NavigationKey::Activate) {
        Object* focus = scene.focus();
        if (focus == nullptr || !scene.focusShown()) return;
        // What the press typed may already be gone, held by an overlay in front.
        const size_t typedAt =
            pressed.typed.empty() ? std::string::npos : input.typed.find(pressed.typed);
        if (typedAt != std::string::npos) {
            if (appTakes && appTakes(pressed.typed)) return;
            // The press is the focus's: the app does not see it typed as well.
            input.typed.erase(typedAt, pressed.typed.size());
        }
        focus->get<Button>()->activate();
        return;
    }
    const std::vector<Object*> order = focusable(*screen);
    if (order.empty()) return;
    Object* focus = scene.focus();
    Object* next = focus != nullptr && scene.focusShown() ? move(scene, order, *focus, pressed.key)
                   : focus != nullptr                     ? focus
                                                          : start(scene, order);
    scene.setFocus(next);
    scene.showFocus(true);
    scrollIntoView(*next);
    lastRect_ = scene.windowRect(*next);
}

void KeyboardFocus::onFrame() {
    Scene& scene = *object().scene();
    follow(scene);
    // Said once each time the ring comes to a control, and again once it has gone and
    // come back.
    Object* focus = scene.focusShown() ? scene.focus() : nullptr;
    if (focus != announced_) {
        announced_ = focus;
        if (focus != nullptr && onFocusMoved) onFocusMoved(*focus);
    }
}

void KeyboardFocus::follow(Scene& scene) {
    FrameInput& input = runtime().input;
    if (appTakes) {
        for (const std::string& unit : utf8::units(input.typed)) {
            if (appTakes(unit)) {
                scene.showFocus(false);
                break;
            }
        }
    }
    for (const NavigationPress& pressed : input.navigation) press(scene, pressed, input);

    // A focus that went while the ring shows passes to the nearest control.
    Object* screen = sync(scene);
    if (screen == nullptr || !scene.focusShown()) return;
    if (scene.focus() == nullptr) {
        const std::vector<Object*> order = focusable(*screen);
        if (!order.empty()) scene.setFocus(start(scene, order));
    }
    if (scene.focus() != nullptr) lastRect_ = scene.windowRect(*scene.focus());
}

}  // namespace engine
