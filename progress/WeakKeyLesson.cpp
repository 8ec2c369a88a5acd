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

struct KeySums {
    int presses = 0, errors = 0;
    double seconds = 0;  // mean times weighed by presses
};

// The figures of each drillable key, both layouts added together.
std::map<std::string, KeySums> sumsByKey(const std::vector<KeyStat>& stats) {
    std::map<std::string, KeySums> byKey;
    for (const KeyStat& stat : stats) {
        if (!drillable(stat.key) || stat.presses <= 0) continue;
        KeySums& sums = byKey[stat.key];
        sums.presses += stat.presses;
        sums.errors += stat.errors;
        sums.seconds += static_cast<double>(stat.meanSeconds) * stat.presses;
    }
    return byKey;
}

// Draws one of the weighed items, or nothing when there is none to draw.
template <typename Item>
const Item* drawWeighed(const std::vector<std::pair<Item, float>>& items,
                        const std::function<int(int)>& randomBelow) {
    float total = 0;
    for (const auto& item : items) total += item.second;
    if (items.empty() || total <= 0) return nullptr;
    const int steps = 10000;
    float point = static_cast<float>(randomBelow(steps)) / steps * total;
    for (const auto& [item, weight] : items) {
        if (point < weight) return &item;
        point -= weight;
    }
    return &items.back().first;
}

}  // namespace

std::vector<WeakKey> weakestKeys(const std::vector<KeyStat>& stats, size_t count,
                                 int minimumPresses) {
    const std::map<std::string, KeySums> byKey = sumsByKey(stats);
    double allSeconds = 0;
    int allPresses = 0;
    for (const auto& [key, sums] : byKey) {
        allSeconds += sums.seconds;
        allPresses += sums.presses;
    }
    const double meanSeconds = allPresses > 0 ? allSeconds / allPresses : 0;
    std::vector<WeakKey> weak;
    for (const auto& [key, sums] : byKey) {
        if (sums.presses < minimumPresses) continue;
        const double errorRate = static_cast<double>(sums.errors) / sums.presses;
        const double seconds = sums.seconds / sums.presses;
        // Slowness counts for less than errors: a key twice as slow as the mean weighs
        // as much as one mistyped a quarter of the time.
        const double slowness = meanSeconds > 0 ? std::max(0.0, seconds / meanSeconds - 1) : 0;
        const double weight = errorRate + 0.25 * slowness;
        if (weight > 0) weak.push_back({key, static_cast<float>(weight)});
    }
    std::stable_sort(weak.begin(), weak.end(),
                     [](const WeakKey& a, const WeakKey& b) { return a.weight > b.weight; });
    if (weak.size() > count) weak.resize(count);
    return weak;
}

std::vector<std::string> knownKeys(const std::vector<KeyStat>& stats, int minimumPresses) {
    std::vector<std::string> known;
    for (const auto& [key, sums] : sumsByKey(stats)) {
        if (sums.presses >= minimumPresses) known.push_back(key);
    }
    return known;
}

std::string weakKeyLine(const std::vector<WeakKey>& keys, const std::vector<std::string>& known,
                        const StringList& words, char layout,
                        const std::function<int(int)>& randomBelow, size_t maxLength) {
    const auto weightOf = [&](const std::string& physicalKey) {
        for (const WeakKey& key : keys) {
            if (key.key == physicalKey) return key.weight;
        }
        return 0.0f;
    };
    // Before anything is known of the student, any practice word is as good as another.
    const bool nothingKnown = known.empty() && keys.empty();
    const auto learned = [&](const std::string& physicalKey) {
        return nothingKnown || weightOf(physicalKey) > 0 ||
               std::find(known.begin(), known.end(), physicalKey) != known.end();
    };
    // Each practice word made of learned keys weighs the sum of its weak keys, each
    // counted once. A word with a key not yet learned is never drawn.
    std::vector<std::pair<std::string, float>> candidates;
    size_t distinctWords = 0;
    for (const std::string& stored : words) {
        const size_t begin = stored.find_first_not_of(' ');
        if (begin == std::string::npos) continue;
        const std::string word = stored.substr(begin, stored.find_last_not_of(' ') - begin + 1);
        if (word.find(' ') != std::string::npos) continue;
        std::vector<std::string> seen;
        float weight = 0;
        bool allLearned = true;
        for (const std::string& unit : engine::utf8::units(word)) {
            const std::string key = physicalKeyOf(unit, layout);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            allLearned = allLearned && learned(key);
            weight += weightOf(key);
        }
        // With no weak key to weigh them, every such word is as likely.
        if (keys.empty()) weight = 1;
        if (!allLearned || weight <= 0) continue;
        if (std::none_of(candidates.begin(), candidates.end(),
                         [&](const auto& candidate) { return candidate.first == word; }))
            ++distinctWords;
        candidates.emplace_back(word, weight);
    }

    // Too few words for a varied line: short drills of the learned keys instead, with a
    // weak key in every other place.
    std::vector<std::pair<std::string, float>> weakWeights;
    for (const WeakKey& key : keys) weakWeights.emplace_back(key.key, key.weight);
    const auto drawDrill = [&]() -> std::string {
        std::string drill;
        const int length = 3 + randomBelow(3);
        for (int i = 0; i < length; ++i) {
            const std::string* key = nullptr;
            if ((i % 2 == 0 || known.empty()) && !keys.empty()) {
                key = drawWeighed(weakWeights, randomBelow);
            } else {
                key = &known[static_cast<size_t>(randomBelow(static_cast<int>(known.size())))];
            }
            if (key != nullptr) drill += entryOn(*key, layout);
        }
        return drill;
    };
    const bool fewWords = distinctWords < 3 && !nothingKnown;
    const auto drawWord = [&]() -> std::string {
        if (fewWords) return drawDrill();
        const std::string* word = drawWeighed(candidates, randomBelow);
        return word != nullptr ? *word : std::string();
    };

    std::vector<std::string> pieces;
    if (keys.empty()) {
        for (int i = 0; i < 6; ++i) pieces.push_back(drawWord());
    } else {
        const std::string first = entryOn(keys[0].key, layout);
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
        if (length + extra > maxLength) continue;
        if (!line.empty()) line += ' ';
        line += piece;
        length += extra;
    }
    return line;
}

}  // namespace progress
