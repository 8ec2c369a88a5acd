/*
 * Animates group opacities from a list of pending fades that fade() fills and advance() plays and
 * empties. Start times lie on the caller's clock, so each call must pass now from that same clock.
 * The list holds plain pointers to groups, so forget() has to run before a group dies.
 */
#include "engine/Fades.h"

#include <algorithm>

#include "engine/Ui.h"

namespace engine {

void Fades::fade(Group& target, float to, float duration, float delay, float now,
                 std::function<void()> done) {
    fades_.push_back({&target, to, duration, now + delay, 0, false, std::move(done)});
}

void Fades::advance(float now) {
    std::vector<std::function<void()>> finished;
    for (auto& f : fades_) {
        if (now < f.start) continue;
        if (!f.started) {
            f.from = f.target->opacity;
            f.started = true;
        }
        // A duration of zero or less ends the fade at once and is never divided by.
        const float t = f.duration <= 0 ? 1.0f : std::min(1.0f, (now - f.start) / f.duration);
        // Smooth in and out.
        const float eased = t * t * (3 - 2 * t);
        f.target->opacity = f.from + (f.to - f.from) * eased;
        if (t >= 1 - 1e-4f) {
            f.target->opacity = f.to;
            finished.push_back(std::move(f.done));
            f.target = nullptr;
        }
    }
    std::erase_if(fades_, [](const Fade& f) { return f.target == nullptr; });
    // The actions wait until the loop and the erase are over, because one may call fade() or
    // forget() and so change fades_.
    for (auto& done : finished) {
        if (done) done();
    }
}

void Fades::forget(const Group& target) {
    std::erase_if(fades_, [&](const Fade& f) { return f.target == &target; });
}

std::optional<float> Fades::heading(const Group& target, float now) const {
    std::optional<float> to;
    float latest = 0;
    for (const auto& f : fades_) {
        // On equal start times the fade added later wins.
        if (f.target != &target || f.start > now || (to && f.start < latest)) continue;
        to = f.to;
        latest = f.start;
    }
    return to;
}

std::optional<float> Fades::nextDeadline(float now) const {
    std::optional<float> next;
    for (const auto& f : fades_) {
        const float when = f.start <= now ? now : f.start;
        if (!next || when < *next) next = when;
    }
    return next;
}

}  // namespace engine
