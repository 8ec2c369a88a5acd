#pragma once

// In the browser the page's animation frames drive the loop: each one handles the
// events that came since the last and runs a frame when one is due. While none is due
// the loop is paused, so an idle page costs nothing; the next event resumes it, and a
// timeout runs the frame due at the next deadline (a blink, a timer) in its own task.
// Each animation frame that the page asks for makes the browser run its whole rendering
// pipeline, and keeps it making frames for a while after, which costs far more than the
// app's own frame: the lone frames of an idle screen, and the follow-up that a lone
// changed frame asks for (which mostly finds nothing to do), are run from timeouts. A
// second changed frame in a row, a running fade, a held back key or a waiting event go
// back to animation frames.

#ifdef __EMSCRIPTEN__

#include "platform/sdl/FrameSteps.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

class BrowserLoop {
  public:
    explicit BrowserLoop(FrameSteps& steps) : steps_(steps) {}
    // Never returns: the page's loop takes over, and the caller's objects stay as they
    // are.
    void run();

  private:
    static void animationFrame(void* self);
    static int eventArrived(void* self, SDL_Event* event);
    static void deadlineReached(void* self);
    void tick();
    void resume();

    FrameSteps& steps_;
    bool paused_ = false;
};

}  // namespace sdl

#endif
