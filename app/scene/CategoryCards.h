#pragma once

// What the screens show of each category: its key, its name, the line under the name on
// its card and the sample on it. The one list of them for the main menu's cards, the
// level list's title and the progress chart's choice of category.

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace sceneParts {

struct CategoryCard {
    const char* key;
    const char* title;
    const char* description;
    const char* sample;
    // The sample names keys, shown in the chosen layout.
    bool keySample = false;
};

// The seven lessons in the order of their cards, then the lesson from the weakest keys.
const std::array<CategoryCard, 8>& categoryCards();
// The seven lessons alone: the categories that have a level list.
std::span<const CategoryCard> lessonCards();
// The lesson from the weakest keys, the last card.
const CategoryCard& weakKeyCard();

// The progress chart's categories as (key, name), in card order.
std::vector<std::pair<std::string, std::string>> chartCategories();

}  // namespace sceneParts
