#include "content/LevelGoals.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "content/Categories.h"

namespace goals {

namespace {

// From first steps on a row of keys to fluent typing of it; the case lesson asks for a
// little less accuracy at the top, digits for less speed. The own words have none: their
// levels are the words of a list that changes, and a level's stars would move with them.
const std::map<std::string, std::array<Goal, mostStars>>& table() {
    static const std::map<std::string, std::array<Goal, mostStars>> goals{
        {categories::orta, {{{80, 40}, {90, 70}, {97, 100}}}},
        {categories::ust, {{{80, 35}, {90, 60}, {97, 90}}}},
        {categories::alt, {{{80, 35}, {90, 60}, {97, 90}}}},
        {categories::buyukKucuk, {{{80, 35}, {90, 60}, {96, 90}}}},
        {categories::sayilar, {{{80, 30}, {90, 50}, {96, 80}}}},
    };
    return goals;
}

}  // namespace

const std::array<Goal, mostStars>* goalsOf(const std::string& category) {
    const auto found = table().find(category);
    return found == table().end() ? nullptr : &found->second;
}

int starsFor(const std::string& category, int right, int total, std::optional<float> netCpm) {
    const auto* goals = goalsOf(category);
    if (goals == nullptr || total <= 0) return 0;
    int stars = 0;
    for (int i = 0; i < mostStars; ++i) {
        const Goal& goal = (*goals)[static_cast<size_t>(i)];
        // Right keys of all at least goal.percent per cent, in whole keys: no rounding.
        const bool accurate = int64_t{right} * 100 >= int64_t{goal.percent} * total;
        const bool quick = !netCpm || *netCpm >= static_cast<float>(goal.perMinute);
        if (accurate && quick) stars = i + 1;
    }
    return stars;
}

std::string goalText(const Goal& goal) {
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) of a one-letter literal
    // put before a string.
    std::string text(1, '%');
    text += std::to_string(goal.percent);
    text += " doğru, dakikada ";
    text += std::to_string(goal.perMinute);
    text += " doğru vuruş";
    return text;
}

std::string starText(int stars) {
    stars = std::clamp(stars, 0, mostStars);
    std::string text;
    for (int i = 0; i < mostStars; ++i) text += i < stars ? "★" : "☆";
    return text;
}

}  // namespace goals
