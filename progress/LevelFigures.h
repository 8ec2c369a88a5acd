#pragma once

// The figures of one played level, worked out from its keys alone (for the results of a
// level just finished), in the same terms as the history's.

#include <string>
#include <vector>

#include "progress/History.h"

namespace progress {

// Per physical key, most presses first.
std::vector<KeyStat> keyStatsOf(const PlayedLevel& level);
// Most frequent first; ties in the order the first of each was made.
std::vector<Confusion> confusionsOf(const PlayedLevel& level);

// A character as a sentence names it: the space and the on-screen back key (⌫) by name.
std::string characterName(const std::string& character);

// A confusion in words, the expected character first: "Ş yerine S: 3". The space and the
// on-screen back key are named.
std::string confusionText(const Confusion& confusion);

}  // namespace progress
