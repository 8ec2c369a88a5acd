#include "platform/sdl/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sdl {

void BrowserLoop::run() {
    SDL_AddEventWatch(&BrowserLoop::eventArrived, this);
    emscripten_set_main_loop_arg(&BrowserLoop::animationFrame, this, 0, 1);
}

void BrowserLoop::animationFrame(void* self) {
    static_cast<BrowserLoop*>(self)->tick();
}

void BrowserLoop::tick() {
    constexpr double frameSeconds = FramePacing::frameSeconds;
    const FramePacing& pacing = steps_.pacing();
    const bool events = steps_.pumpEvents(0);
    bool ran = false;
    // An animation frame may come a little before the time asked for.
    if (events || steps_.elapsed() >= pacing.wake() - frameSeconds / 2) {
        if (!steps_.frame()) {
            steps_.finish();
            // A web page cannot close itself: the loop ends and the page says so.
            emscripten_cancel_main_loop();
            EM_ASM({
                if (Module.onExit) Module.onExit(0);
            });
            return;
        }
        ran = true;
    }
    const double now = steps_.elapsed();
    const double idle = pacing.wake() - now;
    // An event that SDL queued during the frame itself would not wake the loop.
    const bool eventWaiting = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const bool followUpOnly =
        ran && pacing.loneChange() && pacing.wakeUnlessChanged() - now > frameSeconds * 1.5;
    if (eventWaiting || (idle <= frameSeconds * 1.5 && !followUpOnly)) {
        resume();
        return;
    }
    if (!paused_) {
        emscripten_pause_main_loop();
        paused_ = true;
    }
    if (idle != std::numeric_limits<double>::infinity()) {
        emscripten_async_call(&BrowserLoop::deadlineReached, this,
                              static_cast<int>(std::ceil(std::max(idle, 0.0) * 1000)));
    }
}

void BrowserLoop::resume() {
    if (!paused_) return;
    paused_ = false;
    emscripten_resume_main_loop();
}

// SDL marks the end of each round of polling with an event of its own, which is not
// one to wake for: a frame run from a timeout polls while the loop is paused.
int BrowserLoop::eventArrived(void* self, SDL_Event* event) {
    if (event->type != SDL_POLLSENTINEL) static_cast<BrowserLoop*>(self)->resume();
    return 0;
}

// A timeout set by an earlier pause that an event has cut short finds the loop
// running, or its deadline moved, and leaves the loop as it is. A hidden page runs no
// frames: its loop waits for animation frames, which come once it is shown.
void BrowserLoop::deadlineReached(void* self) {
    BrowserLoop& loop = *static_cast<BrowserLoop*>(self);
    if (!loop.paused_ ||
        loop.steps_.elapsed() < loop.steps_.pacing().wake() - FramePacing::frameSeconds / 2)
        return;
    if (EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0) {
        loop.resume();
        return;
    }
    loop.tick();
}

}  // namespace sdl

#endif
