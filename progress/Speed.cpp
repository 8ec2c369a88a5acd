/*
 * Reduces a level's key intervals to sums and works speeds out from those. typingOf and pausesOf
 * split the same intervals between them by isPause; speedOf turns a Typing into gross and net
 * figures, the net through netCpmOf, whose rule netCpmSql repeats for SQLite.
 */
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

PauseSum pausesOf(const PlayedLevel& level) {
    PauseSum paused;
    for (size_t position = 1; position < level.keys.size(); ++position) {
        const float since = level.keys[position].sincePrevious;
        if (!isPause(since)) continue;
        ++paused.count;
        paused.seconds += since;
    }
    return paused;
}

Typing typingOf(const PlayedLevel& level) {
    // Right and total include keys typed after a pause; only the interval is dropped, so accuracy
    // covers the whole level.
    Typing typing{0, 0, level.right, level.total};
    for (size_t position = 1; position < level.keys.size(); ++position) {
        const float since = level.keys[position].sincePrevious;
        if (isPause(since)) continue;
        ++typing.intervals;
        typing.seconds += since;
    }
    return typing;
}

namespace {

bool hasSpeed(const Typing& typing) {
    return typing.intervals >= fewestIntervalsForSpeed && typing.seconds > 0 && typing.total > 0;
}
double grossCpmOf(const Typing& typing) {
    return typing.intervals * 60.0 / typing.seconds;
}

}  // namespace

std::optional<double> netCpmOf(const Typing& typing) {
    return netCpmOf(typing.intervals, typing.seconds, typing.right, typing.total);
}

std::optional<double> netCpmOf(int64_t intervals, double seconds, int64_t right, int64_t total) {
    if (intervals < fewestIntervalsForSpeed || !(seconds > 0) || total <= 0) return std::nullopt;
    // Gross speed times the share of right keys: 19 intervals in 6 seconds with 18 of 20 right
    // give 190 * 18 / 20 = 171.
    return static_cast<double>(intervals) * 60.0 / seconds * static_cast<double>(right) /
           static_cast<double>(total);
}

// The arguments are pasted in as they stand, so a compound expression needs its own brackets. With
// no ELSE the CASE gives NULL, and 60.0 keeps the division from being an integer one.
std::string netCpmSql(const std::string& intervals, const std::string& seconds,
                      const std::string& right, const std::string& total) {
    // The same operations in the same order as netCpmOf, in double precision.
    return "(CASE WHEN " + intervals + " >= " + std::to_string(fewestIntervalsForSpeed) + " AND " +
           seconds + " > 0 AND " + total + " > 0 THEN " + intervals + " * 60.0 / " + seconds +
           " * " + right + " / " + total + " END)";
}

std::optional<Speed> speedOf(const Typing& typing) {
    if (!hasSpeed(typing)) return std::nullopt;
    const double gross = grossCpmOf(typing);
    // The dereference relies on hasSpeed testing the same three conditions as netCpmOf, so they
    // must change together.
    const double net = *netCpmOf(typing);
    return Speed{static_cast<float>(gross), static_cast<float>(net), static_cast<float>(gross / 5),
                 static_cast<float>(net / 5)};
}

std::optional<Speed> speedOf(const PlayedLevel& level) {
    return speedOf(typingOf(level));
}

}  // namespace progress
