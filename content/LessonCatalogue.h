#pragma once

// The compiled-in lesson catalogue: for each built-in category, its level strings in level
// order. Strings are stored as written, spaces at their ends included; the exercise trims
// them before play. Key drills are written for the F layout.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/OrderedMap.h"

// The category of the user's own words; it starts empty and is filled from the store.
inline constexpr const char* kOwnWordsCategory = "kelimeleriSenBelirle";

// Every category key, in the order the catalogue holds them.
inline constexpr std::array<const char*, 7> kCategoryKeys = {
    "orta", "ust", "alt", "alistirma", "buyukKucuk", "sayilar", kOwnWordsCategory};

// The six built-in categories in catalogue order ("orta", "ust", "alt", "alistirma",
// "buyukKucuk", "sayilar"), each with its level strings.
const std::vector<std::pair<std::string, StringList>>& builtInCategories();

// The practice words of "alistirma", drawn at random during play. Some entries stand twice
// so that a draw picks them twice as often.
const StringList& practiceWords();
