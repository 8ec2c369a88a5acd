#pragma once

// The lesson from the weakest keys: which keys are weak, and new lines of practice built
// from them, short drills of the keys and practice words that use them.

#include <functional>
#include <string>
#include <vector>

#include "content/OrderedMap.h"
#include "progress/History.h"

namespace progress {

// A lesson is offered once this many keys have been judged.
inline constexpr int64_t weakKeyLessonAfterKeys = 200;

struct WeakKey {
    std::string key;  // F-layout upper-case entry of the physical key
    float weight;     // higher is weaker
};

// The keys to practise, weakest first: character keys with at least minimumPresses
// presses, weighed by their error rate and by how much slower than the mean of all keys
// they are found. Figures of the same key in both layouts are added together (it is one
// key under the same finger). At most count keys.
std::vector<WeakKey> weakestKeys(const std::vector<KeyStat>& stats, size_t count,
                                 int minimumPresses = fewestPressesToJudge);

// The character keys the student has learned: those with at least minimumPresses presses,
// both layouts added together, named by their F-layout upper-case entries, sorted.
std::vector<std::string> knownKeys(const std::vector<KeyStat>& stats,
                                   int minimumPresses = fewestPressesToJudge);

// One new line of at most maxLength characters for keys, in the characters that layout
// gives those keys (upper case): a drill of the weakest key, practice words drawn with a
// weight for every weak key they use, and a drill of the next key. Only words made of
// known keys and weak keys are drawn; when fewer than three such words have a weak key,
// short drills of the known keys (weak keys more often) stand in for the words. With no
// weak key (all typed right and as quickly), such words at random. randomBelow(n) is a
// uniform integer in [0, n).
std::string weakKeyLine(const std::vector<WeakKey>& keys, const std::vector<std::string>& known,
                        const StringList& words, char layout,
                        const std::function<int(int)>& randomBelow, size_t maxLength = 36);

}  // namespace progress
