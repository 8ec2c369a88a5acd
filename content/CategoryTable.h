#pragma once

// What each lesson category is and how the app treats it, one row a category: the main
// menu's card, the wait screen's picture, the typing screen's keyboard and what follows a
// finished level. The screens and the exercise read these rows instead of testing keys.

#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace categories {

// The on-screen keyboard panel that the typing screen shows for a category.
enum class KeyboardPanel { none, letters, lettersAndShift, digits };

// Where a category's levels come from.
enum class LevelSource {
    catalogue,      // the catalogue's levels, chosen on the level list
    drawnAtRandom,  // one of the catalogue's levels at random, each time one is loaded
    ownWords,       // the user's own words, entered and chosen on the level list
    weakKeyLines,   // lines made anew from the weakest keys as they come, without end
};

inline constexpr int32_t allLevels = std::numeric_limits<int32_t>::max();

// A category's card on the main menu; its title is the category's name wherever it is
// shown.
struct Card {
    std::string title;
    std::string description;
    // A sample of the lesson; one that names keys of the F layout is shown in the
    // chosen layout.
    std::string sample;
    bool sampleNamesKeys = false;
};

// A category's traits; the defaults are those of a plain lesson of the catalogue.
struct Category {
    std::string key;
    Card card;
    // The wait screen's picture, in the order home row, top row, bottom row, case,
    // digits; -1 keeps the picture shown before.
    int32_t picture = 0;
    // How many of the first levels drill key positions, and so are shown in the Q
    // layout's characters when the user has chosen it (all of them: allLevels).
    int32_t keyDrillLevels = 0;
    KeyboardPanel keyboardPanel = KeyboardPanel::letters;
    // A finished level moves straight on to the next, without the results screen, and
    // the typing screen's close button returns to the main menu.
    bool movesStraightOn = false;
    LevelSource levels = LevelSource::catalogue;
    // A category that moves straight on shows the results of every this many lines
    // together, then goes on; 0: it never shows results.
    int32_t linesPerResults = 0;
    // Case is the lesson: a letter typed on a physical keyboard counts only in its own
    // case. Elsewhere either case of a letter counts as the case the level shows.
    bool caseCounts = false;

    bool drillsKeyPositions(int32_t levelLocal) const {
        return levelLocal >= 0 && levelLocal < keyDrillLevels;
    }
    // The advert cadence counts the moves to the next level made from the results
    // screen, which a category that moves straight on never shows.
    bool countsTowardsAdverts() const { return !movesStraightOn; }
    // Levels drawn or made as they come are not chosen: the level list opens the typing
    // screen at once, at the first level.
    bool hasLevelList() const {
        return levels == LevelSource::catalogue || levels == LevelSource::ownWords;
    }
};

// The seven lessons of the main menu in their order, then the lesson from the weakest
// keys.
std::span<const Category> table();
// The seven lessons of the main menu, the first rows of table().
std::span<const Category> mainMenuLessons();
// The row of a category key; a key of no category gets a row of plain traits with no
// keyboard and no picture of its own.
const Category& categoryOf(const std::string& key);
// The lesson of the main menu that follows key's, or null after the last one and for a
// key that is not a lesson of the main menu.
const Category* lessonAfter(const std::string& key);

}  // namespace categories
