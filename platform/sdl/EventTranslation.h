#pragma once

// Translates SDL's events into what the app takes in: the mouse, touches and the wheel
// as the scene's pointers, keys and committed text as the frame's typed input, and what
// happens to the window and its renderer as calls to the platform that owns them.

#include <map>
#include <utility>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TypedInput.h"

namespace engine {
class Scene;
}

namespace sdl {

// The events that are the window's and the renderer's business, not the app's.
class WindowEvents {
  public:
    virtual ~WindowEvents() = default;
    virtual void quitAsked() = 0;
    virtual void backInForeground() = 0;
    virtual void sizeChanged() = 0;
    // The window's pixels were lost (exposed, restored): the next frame is shown whole.
    virtual void pixelsLost() = 0;
    virtual void rendererReset() = 0;
    virtual void fullScreenToggled() = 0;
    // A touch, which SDL gives as a fraction of the window's width and height, in
    // window units.
    virtual engine::Vec2 fromTouch(float x, float y) const = 0;
};

class EventTranslation {
  public:
    explicit EventTranslation(WindowEvents& window) : window_(window) {}

    // The scene that pointers go to; null while none runs.
    void setScene(engine::Scene* scene) { scene_ = scene; }
    TypedInput& input() { return input_; }

    void handle(const SDL_Event& event);

  private:
    void windowEvent(const SDL_WindowEvent& event);
    // Keys and committed text.
    void keyboardEvent(const SDL_Event& event);
    void keyDown(const SDL_KeyboardEvent& event);
    // The mouse, the wheel and touches.
    void pointerEvent(const SDL_Event& event);
    void mouseButton(const SDL_MouseButtonEvent& event);
    void mouseMotion(const SDL_MouseMotionEvent& event);
    void mouseWheel(const SDL_MouseWheelEvent& event);
    void finger(const SDL_TouchFingerEvent& event);
    // The pointer of a finger, made when create is set and the finger has none; -1 for
    // a finger without one.
    int fingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create);

    WindowEvents& window_;
    engine::Scene* scene_ = nullptr;
    TypedInput input_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace sdl
