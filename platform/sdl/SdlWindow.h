#pragma once

// The app's window: opened in the shape the last run kept, F11's full screen, and the
// shape it is left in, told once it has settled.

#include <functional>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

struct PlatformSettings;

class SdlWindow {
  public:
    // Throws std::runtime_error when the window cannot be opened.
    explicit SdlWindow(const PlatformSettings& settings);

    SDL_Window& get() const { return *window_; }
    // The resolution of the display the window is on, if SDL knows it.
    std::optional<engine::Vec2> displayResolution() const;

    // Looks at the window's shape after a resize or a change of full screen (now on the
    // platform clock); a new shape is told once it settles.
    void shapeMayHaveChanged(double now);
    // Toggles full screen; the error of SDL's when it refuses, else "".
    std::string toggleFullScreen(double now);
    // Tells a settled shape once its time has come, and answers when the next is due.
    std::optional<double> tellSettledShape(double now);
    // Tells a shape not told yet, whether it has settled or not.
    void tellPendingShape();

  private:
    void tellShape();

    WindowPtr window_;
    // The window's size out of full screen, and full screen, as last told or to be told.
    std::function<void(int, int, bool)> shapeChanged_;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    bool fullScreen_ = false;
    std::optional<double> shapeToTell_;  // platform clock time at which to tell it
};

}  // namespace sdl
