#pragma once

// The goals of a level: for one, two and three stars, a share of right keys and a speed
// (right keys a minute) to reach, by category. A level earns the most stars whose goal it
// meets; one too short to time is judged by its right keys alone. Only the lessons with
// a level list have goals: the others go on line after line without a level to earn them.

#include <array>
#include <optional>
#include <string>

namespace goals {

inline constexpr int mostStars = 3;

struct Goal {
    int percent;    // right keys of all keys, at least
    int perMinute;  // right keys a minute, at least
};

// The goals of a category for one to three stars, in that order; none for a category
// without a level list.
const std::array<Goal, mostStars>* goalsOf(const std::string& category);

// The stars (0 to 3) of a level typed with right of total keys, at netCpm right keys a
// minute, none when it was too short to time.
int starsFor(const std::string& category, int right, int total, std::optional<float> netCpm);

// "%90 doğru, dakikada 70 doğru vuruş": how a goal is said on screen.
std::string goalText(const Goal& goal);
// "★★☆": stars earned of the most, filled then empty.
std::string starText(int stars);

}  // namespace goals
