/*
 * Turns the judged keys of one level into per-key figures and confusions, and words a confusion
 * for display. Each list is built in one pass that looks for a matching group among those already
 * found, so groups first stand in order of appearance, and a stable sort by count keeps that order
 * among ties.
 */
#include "progress/LevelFigures.h"

#include <algorithm>

#include "progress/PhysicalKeys.h"

namespace progress {
namespace {

struct KeySums {
    KeyStat stat;
    int timed = 0;
    double timedSeconds = 0;
};

}  // namespace

std::string characterName(const std::string& character) {
    if (character == " ") return "boşluk";
    if (character == "back") return "⌫";
    return character;
}

std::vector<KeyStat> keyStatsOf(const PlayedLevel& level) {
    std::vector<KeySums> sums;
    for (size_t position = 0; position < level.keys.size(); ++position) {
        const JudgedKey& key = level.keys[position];
        const std::string name = physicalKeyOf(key.expected, level.layout);
        auto found = std::find_if(sums.begin(), sums.end(),
                                  [&](const KeySums& s) { return s.stat.key == name; });
        if (found == sums.end()) found = sums.insert(sums.end(), KeySums{{name, 0, 0, 0}});
        ++found->stat.presses;
        // Presses are grouped by physical key but errors compare the characters, so "ş" given for
        // "Ş" is an error on the one key Ş.
        if (key.expected != key.given) ++found->stat.errors;
        // The first key of a level has no time from a previous one, and a pause is no
        // key's time.
        if (position > 0 && !isPause(key.sincePrevious)) {
            // Timed presses are counted apart from all presses: a key that opens the level and is
            // pressed again after 0.2 and then 0.4 seconds has 3 presses, 2 of them timed, and a
            // mean of 0.3.
            ++found->timed;
            found->timedSeconds += key.sincePrevious;
        }
    }
    std::vector<KeyStat> stats;
    for (const KeySums& s : sums) {
        KeyStat stat = s.stat;
        stat.meanSeconds = s.timed > 0 ? static_cast<float>(s.timedSeconds / s.timed) : 0;
        stats.push_back(stat);
    }
    std::stable_sort(stats.begin(), stats.end(),
                     [](const KeyStat& a, const KeyStat& b) { return a.presses > b.presses; });
    return stats;
}

std::vector<Confusion> confusionsOf(const PlayedLevel& level) {
    std::vector<Confusion> found;
    for (const JudgedKey& key : level.keys) {
        if (key.expected == key.given) continue;
        // The pair has a direction: S given for Ş and Ş given for S are counted apart.
        auto same = std::find_if(found.begin(), found.end(), [&](const Confusion& c) {
            return c.expected == key.expected && c.given == key.given;
        });
        if (same == found.end()) {
            found.push_back({key.expected, key.given, 1});
        } else {
            ++same->count;
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    return found;
}

std::string confusionText(const Confusion& confusion) {
    return characterName(confusion.expected) + " yerine " + characterName(confusion.given) + ": " +
           std::to_string(confusion.count);
}

}  // namespace progress
