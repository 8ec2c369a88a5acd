#pragma once

// Speed: right and all keys a minute and words a minute, worked out from key intervals
// alone. An interval longer than pauseAfterSeconds is a pause: it counts in no speed and
// in no key's time.

#include <cstdint>
#include <optional>
#include <string>

namespace progress {

struct PlayedLevel;

// An interval between two keys longer than this is a pause, not typing.
inline constexpr float pauseAfterSeconds = 3;
// A speed rests on at least this many key intervals; fewer have no speed.
inline constexpr int fewestIntervalsForSpeed = 10;

inline bool isPause(float sincePrevious) {
    return sincePrevious > pauseAfterSeconds;
}

// Typing pooled over one or more levels: the key intervals that were not pauses, their
// seconds, and the right and all judged keys.
struct Typing {
    int intervals = 0;
    double seconds = 0;
    int right = 0;
    int total = 0;

    Typing& operator+=(const Typing& other);
};

// How many of a level's key intervals were pauses, and their seconds.
struct PauseSum {
    int count = 0;
    double seconds = 0;
};
PauseSum pausesOf(const PlayedLevel& level);

// The typing of a level from its keys: its first key starts the clock, so n keys are at
// most n - 1 intervals, less the pauses.
Typing typingOf(const PlayedLevel& level);

// Characters and words (five characters) a minute. Gross counts every key, net only the
// right ones (right keys a minute).
struct Speed {
    float grossCpm = 0, netCpm = 0, grossWpm = 0, netWpm = 0;
};
// No speed for fewer than fewestIntervalsForSpeed intervals or no measurable time.
std::optional<Speed> speedOf(const Typing& typing);
// The net speed before it is rounded to a float, and the same as SQL over columns of those
// names (NULL for no speed), so that sums kept in the file agree with speedOf.
std::optional<double> netCpmOf(const Typing& typing);
// The same over sums as the file keeps them (64-bit), which may outgrow Typing's.
std::optional<double> netCpmOf(int64_t intervals, double seconds, int64_t right, int64_t total);
std::string netCpmSql(const std::string& intervals, const std::string& seconds,
                      const std::string& right, const std::string& total);
std::optional<Speed> speedOf(const PlayedLevel& level);

}  // namespace progress
