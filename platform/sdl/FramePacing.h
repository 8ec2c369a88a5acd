#pragma once

// When the next frame is due: at once after a frame that changed what is shown (its
// effects may need another), while a fade runs or the back key is held; else at the
// next deadline (a timer, a blink, a shape to tell), or never, so that an idle app
// sleeps until an event comes. Frames due at once are spaced a frame apart.

#include <limits>
#include <optional>

namespace sdl {

class FramePacing {
  public:
    static constexpr double frameSeconds = 1.0 / 60;

    // The first frame runs at once.
    void reset() { wake_ = 0; }
    // Plans the frame after one that started at frameStart (platform clock): none yet.
    void beginPlan(double frameStart);
    // A deadline at which a frame is due; none sooner than a frame after the last began.
    void consider(std::optional<double> deadline);
    // A frame as soon as frames may come.
    void considerSoonest() { consider(soonest_); }
    // Ends the plan after a frame that changed what is shown, or did not.
    void endPlan(bool changed);

    // Platform clock time of the next frame; infinite for none.
    double wake() const { return wake_; }
    // The wake that the last frame would have had if it had shown no change, and whether
    // it changed what is shown after a frame that did not.
    double wakeUnlessChanged() const { return wakeUnlessChanged_; }
    bool loneChange() const { return loneChange_; }

  private:
    double soonest_ = 0;
    double wake_ = 0;
    double wakeUnlessChanged_ = 0;
    bool loneChange_ = false;
    bool previousChanged_ = false;
};

}  // namespace sdl
