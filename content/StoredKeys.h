#pragma once

// The keys under which the app keeps its settings and the user's words in the store, and
// the stored values that are more than a layout's name. Every reader and writer of the
// store names its key from here.

#include <string>

#include "content/Categories.h"

namespace storedKeys {

// The layout of the lessons and of the on-screen keys: "F" or "Q".
inline const std::string keyboardSelect = "KeyboardSelect";
// The layout a physical keyboard is taken to have: "F" or "Q".
inline const std::string keyboardSecondSelect = "KeyboardSecondSelect";
// physicalKeyboardOn while keys come from a physical keyboard, otherwise empty.
inline const std::string keyboardSelectOTG = "KeyboardSelectOTG";
inline const std::string physicalKeyboardOn = "OTG";

// The main window's last size ("1280x720") and whether it filled the screen ("1" or "").
inline const std::string windowSize = "WindowSize";
inline const std::string windowFullScreen = "WindowFullScreen";

// A category's own words, joined by "|": the category key followed by "keep".
inline std::string wordList(const std::string& category) {
    return category + "keep";
}
// The user's own words: the list of kelimeleriSenBelirle.
inline const std::string ownWords = wordList(categories::kelimeleriSenBelirle);

}  // namespace storedKeys
