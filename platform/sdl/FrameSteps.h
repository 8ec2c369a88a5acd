#pragma once

// The steps of the app's loop, which the desktop's loop and the page's (BrowserLoop.h)
// run in their own ways.

#include "platform/sdl/FramePacing.h"

namespace sdl {

// The steps of the app's loop that the platform runs.
class FrameSteps {
  public:
    virtual ~FrameSteps() = default;
    // Handles every waiting event, waiting for one until the given time at the most;
    // answers whether there was one.
    virtual bool pumpEvents(double until) = 0;
    // Runs one frame and plans the next; false when the app is to end.
    virtual bool frame() = 0;
    // The work left after the last frame.
    virtual void finish() = 0;
    virtual double elapsed() const = 0;
    virtual const FramePacing& pacing() const = 0;
};

}  // namespace sdl
