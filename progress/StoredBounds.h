#pragma once

// The ranges within which the history's stored numbers are read. The file may have been
// changed outside the app: a number beyond these would show as nonsense on the progress
// screen ("-9223372036854775808 sn") or make a sum overflow, and so is taken as the
// nearest bound. The file itself keeps what it holds.

#include <algorithm>
#include <cstdint>
#include <string>

namespace progress::storedBounds {

// Keys of one level, and the seconds from its first key to its last.
inline constexpr int64_t mostKeysOfALevel = 100'000;
inline constexpr double mostSecondsOfALevel = 24 * 60 * 60;
// Net characters per minute of a level.
inline constexpr double mostCpm = 10'000;
// Presses, errors and confusions counted for one key.
inline constexpr int64_t mostPressesOfAKey = 1'000'000'000;
// The mean time from the previous key.
inline constexpr double mostSecondsOfAKey = 60 * 60;
// A level's number in its category (no lesson has nearly as many).
inline constexpr int64_t mostLevelIndex = 1'000'000;
// The start of a played day, Unix seconds: up to the start of the year 2100.
inline constexpr int64_t latestDay = 4'102'444'800;

// SQL for the value of the expression sql as an integer in [0, most]: text, a blob or
// NULL reads as 0.
std::string integerWithin(const std::string& sql, int64_t most);
// The same as a real number in [0, most].
std::string realWithin(const std::string& sql, double most);

// The same as integerWithin and realWithin for a value stored as a number.
inline int64_t within(int64_t value, int64_t most) {
    return std::clamp<int64_t>(value, 0, most);
}
inline double within(double value, double most) {
    return std::clamp(value, 0.0, most);
}

// SQL for a playedLevel row's figures as they are read: each within its bounds, its right
// keys at most its keys.
struct LevelColumns {
    std::string keys, rightKeys, seconds, finishedAt;
};
const LevelColumns& levelColumns();

}  // namespace progress::storedBounds
