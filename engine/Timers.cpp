#include "engine/Timers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void Timers::start(const void* owner, const std::string& name, float now, float firstDelay,
                   float period, std::function<void()> call) {
    // Starting a name that is already running replaces its timer, and the new one goes to the end
    // of the firing order.
    cancel(owner, name);
    timers_.push_back({nextId_++, owner, name, now + firstDelay, period, std::move(call)});
}

void Timers::cancel(const void* owner, const std::string& name) {
    std::erase_if(timers_, [&](const Timer& t) { return t.owner == owner && t.name == name; });
}

void Timers::cancelAll(const void* owner) {
    std::erase_if(timers_, [&](const Timer& t) { return t.owner == owner; });
}

bool Timers::running(const void* owner, const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.owner == owner && t.name == name; });
}

void Timers::advance(float now) {
    // Calls may start and cancel timers, so walk by id over a snapshot.
    std::vector<long> due;
    for (const auto& t : timers_) {
        if (t.due <= now) due.push_back(t.id);
    }
    for (long id : due) {
        auto found = std::find_if(timers_.begin(), timers_.end(),
                                  [&](const Timer& t) { return t.id == id; });
        if (found == timers_.end()) continue;
        // A late frame fires once and keeps the timer's phase: the next deadline is the
        // first on the phase after now, found in one step. Where the clock's steps are
        // coarser than the period (a very long run), it is the clock's next step.
        const double period = std::max(found->period, 0.001f);
        const double missed = std::floor((double{now} - found->due) / period) + 1;
        float next = static_cast<float>(found->due + missed * period);
        if (!(next > now)) next = std::nextafter(now, std::numeric_limits<float>::infinity());
        found->due = next;
        auto call = found->call;
        call();
    }
}

std::optional<float> Timers::nextDeadline() const {
    std::optional<float> next;
    for (const auto& t : timers_) {
        if (!next || t.due < *next) next = t.due;
    }
    return next;
}

}  // namespace engine
