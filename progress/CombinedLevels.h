#pragma once

// Levels played one after another, measured as one: their keys in order, their right and
// total counts added, and the time from the first key of the first to the last key of the
// last, the pauses between them included (for the results of several lines together).

#include <cstddef>

#include "progress/History.h"
#include "progress/LevelRecorder.h"

namespace progress {

class CombinedLevels {
  public:
    // Adds the level that finished just now; a level without keys adds nothing, and one
    // in the other layout replaces the levels before it.
    void add(const LevelRecorder& finished);
    void clear();

    size_t count() const { return count_; }
    // The levels added so far as one level, with the category, number and end time of the
    // last; the first key of each later level counts its time from the last key before.
    const PlayedLevel& level() const { return combined_; }

  private:
    PlayedLevel combined_;
    size_t count_ = 0;
    double firstKeyAt_ = 0;
    double lastKeyAt_ = 0;
};

}  // namespace progress
