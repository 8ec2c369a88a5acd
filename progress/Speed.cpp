#include "progress/Speed.h"

#include "progress/History.h"

namespace progress {

Typing& Typing::operator+=(const Typing& other) {
    intervals += other.intervals;
    seconds += other.seconds;
    right += other.right;
    total += other.total;
    return *this;
}

Typing typingOf(const PlayedLevel& level) {
    Typing typing{0, 0, level.right, level.total};
    for (size_t position = 1; position < level.keys.size(); ++position) {
        const float since = level.keys[position].sincePrevious;
        if (isPause(since)) continue;
        ++typing.intervals;
        typing.seconds += since;
    }
    return typing;
}

std::optional<Speed> speedOf(const Typing& typing) {
    if (typing.intervals < fewestIntervalsForSpeed || typing.seconds <= 0 || typing.total <= 0)
        return std::nullopt;
    const double gross = typing.intervals * 60.0 / typing.seconds;
    const double net = gross * typing.right / typing.total;
    return Speed{static_cast<float>(gross), static_cast<float>(net), static_cast<float>(gross / 5),
                 static_cast<float>(net / 5)};
}

std::optional<Speed> speedOf(const PlayedLevel& level) {
    return speedOf(typingOf(level));
}

}  // namespace progress
