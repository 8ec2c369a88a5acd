/*
 * Ranks keys by how badly they are typed and builds a practice line from that ranking. weakKeyLine
 * takes the result of weakestKeys as it stands: it drills the first two entries, so the
 * heaviest-first order matters, and it weighs practice words by all of them. Keys go by their
 * F-layout names throughout; the layout is applied only when a word's characters are read and when
 * the drills are written. Nothing is kept between calls, and chance comes in only through
 * randomBelow.
 */
#include "progress/WeakKeyLesson.h"

#include <algorithm>
#include <map>

#include "engine/Utf8.h"
#include "progress/PhysicalKeys.h"

namespace progress {
namespace {

// A key that a line can drill: not the space bar, nor a key outside the tables.
bool drillable(const std::string& key) {
    return key != " " && key != "back" && key != "shift" && physicalKeyOf(key, 'F') == key;
}

std::string repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

}  // namespace

std::vector<WeakKey> weakestKeys(const std::vector<KeyStat>& stats, size_t count,
                                 int minimumPresses) {
    struct Sums {
        int presses = 0, errors = 0;
        double seconds = 0;  // mean times weighed by presses
    };
    // Being ordered, the map hands keys over in a fixed order, and the stable sort below keeps
    // that order for equal weights.
    std::map<std::string, Sums> byKey;
    double allSeconds = 0;
    int allPresses = 0;
    for (const KeyStat& stat : stats) {
        // Entries without presses never reach the map, so the divisions by presses below hold even
        // with a minimumPresses of 0.
        if (!drillable(stat.key) || stat.presses <= 0) continue;
        Sums& sums = byKey[stat.key];
        sums.presses += stat.presses;
        sums.errors += stat.errors;
        // Weighing by presses keeps the mean true: 10 presses at 0.2 s and 30 at 0.4 s give 0.35
        // s, not 0.3 s.
        sums.seconds += static_cast<double>(stat.meanSeconds) * stat.presses;
        allSeconds += static_cast<double>(stat.meanSeconds) * stat.presses;
        allPresses += stat.presses;
    }
    const double meanSeconds = allPresses > 0 ? allSeconds / allPresses : 0;
    std::vector<WeakKey> weak;
    for (const auto& [key, sums] : byKey) {
        // A key with too few presses is not ranked, though its times still count in the overall
        // mean.
        if (sums.presses < minimumPresses) continue;
        const double errorRate = static_cast<double>(sums.errors) / sums.presses;
        const double seconds = sums.seconds / sums.presses;
        // Slowness counts for less than errors: a key twice as slow as the mean weighs
        // as much as one mistyped a quarter of the time.
        const double slowness = meanSeconds > 0 ? std::max(0.0, seconds / meanSeconds - 1) : 0;
        // Two errors in 20 presses at 0.6 s, against a mean of 0.4 s, weigh 0.1 + 0.25 * 0.5 =
        // 0.225.
        const double weight = errorRate + 0.25 * slowness;
        if (weight > 0) weak.push_back({key, static_cast<float>(weight)});
    }
    std::stable_sort(weak.begin(), weak.end(),
                     [](const WeakKey& a, const WeakKey& b) { return a.weight > b.weight; });
    if (weak.size() > count) weak.resize(count);
    return weak;
}

std::string weakKeyLine(const std::vector<WeakKey>& keys, const StringList& words, char layout,
                        const std::function<int(int)>& randomBelow, size_t maxLength) {
    const auto weightOf = [&](const std::string& physicalKey) {
        for (const WeakKey& key : keys) {
            if (key.key == physicalKey) return key.weight;
        }
        return 0.0f;
    };
    // Each practice word weighs the sum of its weak keys, each counted once.
    std::vector<std::pair<std::string, float>> candidates;
    float total = 0;
    for (const std::string& stored : words) {
        const size_t begin = stored.find_first_not_of(' ');
        if (begin == std::string::npos) continue;
        const std::string word = stored.substr(begin, stored.find_last_not_of(' ') - begin + 1);
        const auto units = engine::utf8::units(word);
        std::vector<std::string> seen;
        float weight = 0;
        for (const std::string& unit : units) {
            const std::string key = physicalKeyOf(unit, layout);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            weight += weightOf(key);
        }
        // With no weak key to weigh them, every practice word is as likely.
        if (keys.empty()) weight = 1;
        // An entry that still holds a space after trimming is left out, as is a word without a
        // weak key, so candidates can stay empty even when keys are given.
        if (weight <= 0 || word.find(' ') != std::string::npos) continue;
        candidates.emplace_back(word, weight);
        total += weight;
    }
    const auto drawWord = [&]() -> std::string {
        if (candidates.empty() || total <= 0) return {};
        const int steps = 10000;
        // With weights 1 and 3, a draw of 5000 gives point 2: that is past the first word, and the
        // remaining 1 falls within the second.
        float point = static_cast<float>(randomBelow(steps)) / steps * total;
        for (const auto& [word, weight] : candidates) {
            if (point < weight) return word;
            point -= weight;
        }
        // Reached only if rounding in the subtractions carries the point past the last weight.
        return candidates.back().first;
    };

    std::vector<std::string> pieces;
    if (keys.empty()) {
        for (int i = 0; i < 6; ++i) pieces.push_back(drawWord());
    } else {
        const std::string first = entryOn(keys[0].key, layout);
        // With a single weak key, both drills use that key.
        const std::string second = entryOn(keys[keys.size() > 1 ? 1 : 0].key, layout);
        pieces = {repeated(first, 3),  drawWord(), first + second + first, drawWord(), drawWord(),
                  repeated(second, 3), drawWord()};
    }
    std::string line;
    size_t length = 0;
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        const size_t pieceLength = engine::utf8::units(piece).size();
        const size_t extra = pieceLength + (line.empty() ? 0 : 1);
        // A piece that does not fit is skipped rather than ending the line, since a shorter one
        // may still fit: at 33 of 36, a piece of 3 needs 4 with its space, but one of 2 fits.
        if (length + extra > maxLength) continue;
        if (!line.empty()) line += ' ';
        line += piece;
        length += extra;
    }
    return line;
}

}  // namespace progress
