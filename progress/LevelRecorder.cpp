/*
 * Builds up one PlayedLevel: begin clears it, judge adds keys and running totals, and finish
 * stamps it and hands out a reference to the member that the next begin overwrites.
 */
#include "progress/LevelRecorder.h"

namespace progress {

void LevelRecorder::begin(const std::string& category, int levelI, char layout, bool physical) {
    level_ = PlayedLevel{};
    first_ = previous_ = 0;
    level_.category = category;
    level_.levelI = levelI;
    level_.layout = layout;
    level_.physical = physical;
}

void LevelRecorder::judge(const std::string& expected, const std::string& given, double now) {
    // Keys at 10, 10.5 and 11.5 store 0, 0.5 and 1, with seconds 1.5.
    if (level_.keys.empty()) first_ = previous_ = now;
    level_.keys.push_back({expected, given, static_cast<float>(now - previous_)});
    previous_ = now;
    ++level_.total;
    if (expected == given) ++level_.right;
    level_.seconds = static_cast<float>(now - first_);
}

const PlayedLevel& LevelRecorder::finish(int64_t finishedAt) {
    level_.finishedAt = finishedAt;
    return level_;
}

}  // namespace progress
