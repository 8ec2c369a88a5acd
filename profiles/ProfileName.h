#pragma once

// What a profile's name may be: letters of the Turkish and English alphabets, digits,
// spaces and a few marks, at most kLongestProfileName units, never empty, and not the
// name of another profile in any case of its letters.

#include <string>
#include <string_view>
#include <vector>

namespace profiles {

inline constexpr int kLongestProfileName = 24;

// Whether one typed unit can stand in a name.
bool fitsProfileName(std::string_view unit);

// The name as kept: spaces at either end dropped, runs of spaces made one.
std::string tidyProfileName(std::string_view name);

// The name in lower case by the Turkish rules (I to ı, İ to i), to compare names.
std::string foldedProfileName(std::string_view name);

enum class NameProblem { none, empty, tooLong, badCharacter, taken, listFull };

// What is wrong with name (tidied) among the others; none when it can be taken.
NameProblem checkProfileName(std::string_view name, const std::vector<std::string>& others);

// The problem in a sentence for the user; "" for none.
std::string describe(NameProblem problem);

}  // namespace profiles
