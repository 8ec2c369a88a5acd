#pragma once

// The platform's clock: seconds since the platform started, from SDL's monotonic
// performance counter. The runtime, the frame pacing and the window read it.

#include <SDL2/SDL.h>

namespace sdl {

class PlatformClock {
  public:
    double elapsed() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

  private:
    Uint64 start_ = SDL_GetPerformanceCounter();
};

}  // namespace sdl
