/*
 * Picks the next wake time as the earliest deadline considered between beginPlan() and endPlan().
 */
#include "platform/sdl/FramePacing.h"

#include <algorithm>

namespace sdl {

void FramePacing::beginPlan(double frameStart) {
    soonest_ = frameStart + frameSeconds;
    wake_ = std::numeric_limits<double>::infinity();
}

void FramePacing::consider(std::optional<double> deadline) {
    // An overdue deadline moves up to soonest_: 9.2 becomes 10.0 when soonest_ is 10.0.
    if (deadline) wake_ = std::min(wake_, std::max(*deadline, soonest_));
}

void FramePacing::endPlan(bool changed) {
    wakeUnlessChanged_ = wake_;
    loneChange_ = changed && !previousChanged_;
    previousChanged_ = changed;
    if (changed) considerSoonest();
}

}  // namespace sdl
