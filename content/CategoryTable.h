#pragma once

// What each lesson category is and how the app treats it, one row a category: the main
// menu's card, the wait screen's picture, the typing screen's keyboard and what follows
// a finished level. The screens and the exercise read these rows instead of testing keys.

#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace categories {

// The on-screen keyboard panel that the typing screen shows for a category.
enum class KeyboardPanel { none, letters, lettersAndShift, digits };

struct Category {
    std::string key;
    // The main menu's card: the name shown, a line about the lesson, a sample of it.
    std::string title;
    std::string description;
    std::string sample;
    // The sample names keys of the F layout and is shown in the chosen layout.
    bool sampleNamesKeys = false;
    // The wait screen's picture, in the order home row, top row, bottom row, case,
    // digits; -1 keeps the picture shown before.
    int32_t picture = -1;
    // How many of the first levels drill key positions, and so are shown in the Q
    // layout's characters when the user has chosen it (all of them: allLevels).
    int32_t keyDrillLevels = 0;
    KeyboardPanel keyboardPanel = KeyboardPanel::none;
    // A finished level moves straight on to the next, without the results screen, and
    // the typing screen's close button returns to the main menu.
    bool movesStraightOn = false;
    // Moves to the next level count towards the advert cadence.
    bool countsTowardsAdverts = true;
    // Its levels are chosen in the level list; otherwise the list opens the typing
    // screen at once, at the first level.
    bool hasLevelList = true;
    // A level is drawn at random from the category's levels each time one is loaded.
    bool drawsLevelsAtRandom = false;
    // The levels are the user's own words, entered on the level list.
    bool levelsAreOwnWords = false;
    // The lines are made anew from the weakest keys as they come, without end.
    bool linesFromWeakKeys = false;

    bool drillsKeyPositions(int32_t levelLocal) const {
        return levelLocal >= 0 && levelLocal < keyDrillLevels;
    }
};

inline constexpr int32_t allLevels = std::numeric_limits<int32_t>::max();

// The seven lessons of the main menu in their order, then the lesson from the weakest
// keys.
std::span<const Category> table();
// The seven lessons of the main menu, the first rows of table().
std::span<const Category> mainMenuLessons();
// The row of a category key; a key of no category gets a row of plain traits with no
// keyboard and no picture.
const Category& categoryOf(const std::string& key);

}  // namespace categories
