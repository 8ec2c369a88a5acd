/*
 * Joins finished levels into one PlayedLevel: the first is copied whole, and later ones append
 * their keys and add their counts to it.
 */
#include "progress/CombinedLevels.h"

namespace progress {

void CombinedLevels::add(const LevelRecorder& finished) {
    const PlayedLevel& level = finished.level();
    if (level.keys.empty()) return;
    // Keys are named in their level's layout; a change of layout begins anew.
    if (count_ > 0 && level.layout != combined_.layout) clear();
    if (count_ == 0) {
        combined_ = level;
        firstKeyAt_ = finished.firstKeyAt();
    } else {
        const size_t start = combined_.keys.size();
        combined_.keys.insert(combined_.keys.end(), level.keys.begin(), level.keys.end());
        // The key's own value knows nothing of the level before. With the last key at 10.0 and
        // this one at 12.5 it becomes 2.5.
        combined_.keys[start].sincePrevious =
            static_cast<float>(finished.firstKeyAt() - lastKeyAt_);
        combined_.right += level.right;
        combined_.total += level.total;
        combined_.category = level.category;
        combined_.levelI = level.levelI;
        combined_.finishedAt = level.finishedAt;
        combined_.seconds = static_cast<float>(finished.lastKeyAt() - firstKeyAt_);
    }
    lastKeyAt_ = finished.lastKeyAt();
    ++count_;
}

void CombinedLevels::clear() {
    combined_ = PlayedLevel{};
    // The two key times may stay as they are: with a count of 0, add sets both before reading
    // them.
    count_ = 0;
}

}  // namespace progress
