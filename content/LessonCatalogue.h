#pragma once

// The compiled-in lesson catalogue: for each built-in category, its level strings in level
// order. Strings are stored as written, spaces at their ends included; the exercise trims
// them before play. Key drills are written for the F layout.

#include <string>
#include <utility>
#include <vector>

#include "content/OrderedMap.h"

// The six built-in categories in catalogue order ("orta", "ust", "alt", "alistirma",
// "buyukKucuk", "sayilar"), each with its level strings.
const std::vector<std::pair<std::string, StringList>>& builtInCategories();

// The practice words of "alistirma", drawn at random during play. Some entries stand twice
// so that a draw picks them twice as often.
const StringList& practiceWords();

// A level string as it is played: without white space at either end. A level whose
// played text is empty has nothing to type.
std::string playedText(const std::string& level);
