#include "bench/seed/SeededHistory.h"

#include <ctime>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "content/CategoryTable.h"
#include "content/LessonCatalogue.h"
#include "engine/SqlitePrefs.h"
#include "engine/Utf8.h"
#include "exam/StoreSteps.h"
#include "progress/History.h"

namespace seed {
namespace {

// The keys a learner finds hard, by the share of presses that go wrong, and what is
// typed in their place: a neighbour on the F layout.
struct Weakness {
    double wrong;
    double slower;
    const char* instead;
};
const std::map<std::string, Weakness>& weaknesses() {
    static const std::map<std::string, Weakness> weak = {
        {"Ğ", {0.22, 1.8, "G"}}, {"Ş", {0.16, 1.5, "Y"}}, {"I", {0.12, 1.3, "İ"}},
        {"Ö", {0.10, 1.6, "J"}}, {"Ç", {0.08, 1.4, "C"}}, {"Ü", {0.07, 1.2, "A"}},
        {"V", {0.05, 1.2, "C"}}, {"P", {0.04, 1.3, "H"}}, {"Z", {0.04, 1.2, "S"}},
        {"7", {0.06, 1.4, "8"}},
    };
    return weak;
}

progress::PlayedLevel play(const std::string& category, int levelI, const std::string& text,
                           double skill, int64_t finishedAt, std::mt19937& random) {
    std::uniform_real_distribution<double> chance(0, 1);
    progress::PlayedLevel level;
    level.category = category;
    level.levelI = levelI;
    level.layout = 'F';
    level.finishedAt = finishedAt;
    // From about 0.9 s a key on the first day to about 0.3 s on the last.
    const double pace = 0.9 - 0.6 * skill;
    for (const std::string& unit : engine::utf8::units(text)) {
        auto weak = weaknesses().find(unit);
        const double wrongShare =
            (weak == weaknesses().end() ? 0.02 : weak->second.wrong) * (1.2 - skill);
        const double slower = weak == weaknesses().end() ? 1.0 : weak->second.slower;
        const bool wrong = chance(random) < wrongShare;
        // An ordinary key goes wrong as a space typed too soon.
        const std::string given = !wrong                       ? unit
                                  : weak == weaknesses().end() ? std::string(" ")
                                                               : weak->second.instead;
        const float since = level.keys.empty()
                                ? 0.0f
                                : static_cast<float>(pace * slower * (0.7 + 0.6 * chance(random)));
        level.keys.push_back({unit, given, since});
        level.seconds += since;
        level.right += given == unit ? 1 : 0;
    }
    level.total = static_cast<int>(level.keys.size());
    return level;
}

}  // namespace

bool seedHistory(const std::string& path, long levels, long days) {
    engine::SqlitePrefs prefs(path, exam::storeSteps());
    if (!prefs.writable()) {
        std::cerr << "fqseed: cannot write " << path << '\n';
        return false;
    }
    progress::History history(prefs);

    // The drills of the key rows and the digits, level by level, over and over: the
    // lessons whose levels end on the results screen.
    std::vector<std::pair<std::string, std::pair<int, std::string>>> plays;
    for (const auto& [category, strings] : builtInCategories()) {
        if (categories::categoryOf(category).movesStraightOn) continue;
        for (size_t i = 0; i < strings.size(); ++i) {
            const std::string text = playedText(strings[i]);
            if (!text.empty()) plays.push_back({category, {static_cast<int>(i), text}});
        }
    }
    std::mt19937 random(7);
    const int64_t today = static_cast<int64_t>(std::time(nullptr));
    const int64_t first = today - (days - 1) * 86400;
    // Large batches, each one transaction: a million levels are written in a few minutes.
    constexpr size_t kBatch = 20'000;
    std::vector<progress::PlayedLevel> batch;
    batch.reserve(kBatch);
    for (long i = 0; i < levels; ++i) {
        const double skill =
            levels > 1 ? static_cast<double>(i) / static_cast<double>(levels - 1) : 1;
        const int64_t at =
            first + static_cast<int64_t>(skill * static_cast<double>(days - 1) * 86400);
        const auto& [category, level] = plays[static_cast<size_t>(i) % plays.size()];
        batch.push_back(play(category, level.first, level.second, skill, at, random));
        if (batch.size() == kBatch || i + 1 == levels) {
            if (!history.recordAll(batch)) {
                std::cerr << "fqseed: the history could not be written to " << path << '\n';
                return false;
            }
            batch.clear();
        }
    }
    return true;
}

}  // namespace seed
