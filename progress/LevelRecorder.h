#pragma once

// Measures the level in progress: each judged key with the time since the one before,
// and the time from the first judged key to the last. The exercise tells it when a level
// starts, each key it judges and when the level ends; it needs no window.

#include <cstdint>
#include <string>

#include "progress/History.h"

namespace progress {

class LevelRecorder {
  public:
    // Starts a new level; what was measured of the one before is dropped.
    void begin(const std::string& category, int levelI, char layout, bool physical);
    // One judged key at now, in seconds of a monotonic clock.
    void judge(const std::string& expected, const std::string& given, double now);
    // Ends the level at the wall-clock time finishedAt (Unix seconds).
    const PlayedLevel& finish(int64_t finishedAt);

    const PlayedLevel& level() const { return level_; }
    // When the first and the last judged key of the level were given, on the clock of
    // judge(); 0 before the first.
    double firstKeyAt() const { return first_; }
    double lastKeyAt() const { return previous_; }

  private:
    PlayedLevel level_;
    double first_ = 0;
    double previous_ = 0;
};

}  // namespace progress
