/*
 * Sorts each SDL event by type into window, keyboard or pointer handling, and ends it as a call on
 * window_, input_ or scene_. Everything enters through handle(). Mouse, wheel and touch handlers
 * call scene_ directly, so a scene must be set before such events come in. fingers_ carries a
 * touch's pointer number from its first contact to its release.
 */
#include "platform/sdl/EventTranslation.h"

#include <algorithm>
#include <optional>

#include "engine/Scene.h"

namespace sdl {
namespace {

// The Android back key is matched by symbol or by scancode, so it is still found when the key map
// gives it another symbol.
bool isBackKey(const SDL_Keysym& key) {
    return key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK ||
           key.scancode == SDL_SCANCODE_AC_BACK;
}

// Enter has no case here because keyDown() takes it first and sends its own text with it.
std::optional<engine::NavigationKey> navigationKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_UP:
            return engine::NavigationKey::Up;
        case SDLK_DOWN:
            return engine::NavigationKey::Down;
        case SDLK_LEFT:
            return engine::NavigationKey::Left;
        case SDLK_RIGHT:
            return engine::NavigationKey::Right;
        case SDLK_TAB:
            return (key.mod & KMOD_SHIFT) != 0 ? engine::NavigationKey::Previous
                                               : engine::NavigationKey::Next;
        case SDLK_SPACE:
            return engine::NavigationKey::Activate;
        default:
            return std::nullopt;
    }
}

}  // namespace

void EventTranslation::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            window_.quitAsked();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            window_.backInForeground();
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event.window);
            break;
        // Either reset can cost textures their contents, so both are reported alike.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            window_.rendererReset();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            keyboardEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            pointerEvent(event);
            break;
        default:
            break;
    }
}

// Of the key releases only the back key's is passed on, since it alone is tracked as held.
void EventTranslation::keyboardEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        input_.text(event.text.text);
    } else if (event.type == SDL_KEYDOWN) {
        keyDown(event.key);
    } else if (isBackKey(event.key.keysym)) {
        input_.backUp();
    }
}

void EventTranslation::pointerEvent(const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        mouseButton(event.button);
    } else if (event.type == SDL_MOUSEMOTION) {
        mouseMotion(event.motion);
    } else if (event.type == SDL_MOUSEWHEEL) {
        mouseWheel(event.wheel);
    } else {
        // handle() sends nothing but the three finger events this far, so tfinger is the union
        // member that is filled.
        finger(event.tfinger);
    }
}

void EventTranslation::windowEvent(const SDL_WindowEvent& event) {
    // One resize can raise both SIZE_CHANGED and RESIZED, so sizeChanged() may be called twice for
    // it.
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_RESIZED ||
        event.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
        window_.sizeChanged();
    } else if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_RESTORED) {
        window_.pixelsLost();
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The key's release may go to another window.
        input_.backUp();
    }
}

void EventTranslation::keyDown(const SDL_KeyboardEvent& event) {
    if (isBackKey(event.keysym)) {
        // Repeats end here too, so holding the key gives one backDown() until its release.
        if (!event.repeat) input_.backDown();
    } else if (event.keysym.sym == SDLK_RETURN || event.keysym.sym == SDLK_KP_ENTER) {
        input_.enter();
        input_.navigate(engine::NavigationKey::Activate, "\r");
    } else if (event.keysym.sym == SDLK_BACKSPACE) {
        // Repeats count, so holding the key keeps deleting.
        input_.backspace();
    } else if (event.keysym.sym == SDLK_F1 && !event.repeat) {
        // A repeated F1 or F11 falls through to navigationKey(), which has no case for it, and
        // does nothing.
        input_.speakAgain();
    } else if (event.keysym.sym == SDLK_F11 && !event.repeat) {
#ifndef __EMSCRIPTEN__
        // In a page the browser's own F11 makes the page full screen.
        window_.fullScreenToggled();
#endif
    } else if (auto key = navigationKey(event.keysym)) {
        // The space bar's character comes as committed text.
        input_.navigate(*key, *key == engine::NavigationKey::Activate ? " " : "");
    }
}

// Touches arrive as finger events; SDL's copies of them as mouse events are left out.
// Each mouse button is a pointer of its own, so that one button can hold "shift" while
// another clicks a letter, as two fingers do.
void EventTranslation::mouseButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    // Other buttons get their negated number: middle (2) becomes -2 and right (3) becomes -3.
    // Press and release compute the same number, so they pair up without stored state.
    const int pointer = event.button == SDL_BUTTON_LEFT ? engine::mousePointer : -event.button;
    // Mouse positions are in window units already.
    const engine::Vec2 at{static_cast<float>(event.x), static_cast<float>(event.y)};
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        scene_->pointerDown(pointer, at);
    } else {
        scene_->pointerUp(pointer, at);
    }
}

void EventTranslation::mouseMotion(const SDL_MouseMotionEvent& event) {
    // Only drags with the left button held are passed on; hovering and drags with other buttons
    // are not.
    if (event.which == SDL_TOUCH_MOUSEID || (event.state & SDL_BUTTON_LMASK) == 0) return;
    scene_->pointerMove(engine::mousePointer,
                        {static_cast<float>(event.x), static_cast<float>(event.y)});
}

void EventTranslation::mouseWheel(const SDL_MouseWheelEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID) return;
    int x = 0, y = 0;
    // The position is the cursor's when the event is handled, not when the wheel turned.
    SDL_GetMouseState(&x, &y);
    float steps = event.preciseY;
    // A flipped wheel reports negated values, so -1.5 becomes 1.5 and keeps its fraction.
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
    scene_->wheel({static_cast<float>(x), static_cast<float>(y)}, steps);
}

void EventTranslation::finger(const SDL_TouchFingerEvent& event) {
    // Mouse events that SDL copies as touches are already handled as the mouse.
    if (event.touchId == SDL_MOUSE_TOUCHID) return;
    const engine::Vec2 position = window_.fromTouch(event.x, event.y);
    // Only a touch down may create a pointer; a motion or release of an unknown finger gets -1 and
    // is dropped.
    const int id = fingerPointer(event.touchId, event.fingerId, event.type == SDL_FINGERDOWN);
    if (id < 0) return;
    if (event.type == SDL_FINGERDOWN) scene_->pointerDown(id, position);
    if (event.type == SDL_FINGERMOTION) scene_->pointerMove(id, position);
    if (event.type == SDL_FINGERUP) {
        scene_->pointerUp(id, position);
        // Erased only after pointerUp() has used the number, which the next new finger may then
        // take.
        fingers_.erase({event.touchId, event.fingerId});
    }
}

// Finger ids are unique only within one touch device, hence the pair as key. With two fingers down
// on the first two numbers, lifting the first frees its number, and a third finger gets it while
// the second keeps its own.
int EventTranslation::fingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create) {
    const auto key = std::make_pair(touch, finger);
    auto found = fingers_.find(key);
    if (found != fingers_.end()) return found->second;
    if (!create) return -1;
    // The lowest free number, so that ids stay small however many touches there were.
    int id = engine::firstTouchPointer;
    // The map is ordered by device and finger, not by number, so each candidate is checked against
    // the entries.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers_.emplace(key, id);
    return id;
}

}  // namespace sdl
