#pragma once

// Messages for the user (Runtime::notify) shown over the scene: dark rounded boxes with
// white text at the bottom centre of the window, each for a few seconds, the newest
// lowest. They are drawn as extra commands at the end of the frame's DrawList.

#include <optional>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/TextLayout.h"

namespace sdl {

class NoticeToasts {
public:
    static constexpr double showSeconds = 6;
    static constexpr size_t maxShown = 3;

    // A message that is already shown is shown again for the full time, not twice.
    void add(const std::string& message, double now);
    // Drops the toasts whose time is up.
    void expire(double now);
    // When the next toast's time is up.
    std::optional<double> nextChange() const;
    bool empty() const { return toasts_.empty(); }

    // scale is window pixels per canvas unit, so that the toast text grows with the scene's.
    void appendTo(engine::DrawList& list, engine::Vec2 window, float scale,
                  const engine::FontSource& fonts) const;

private:
    struct Toast {
        std::string message;
        double until;
    };
    std::vector<Toast> toasts_;
};

}  // namespace sdl
