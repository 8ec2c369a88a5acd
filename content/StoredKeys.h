#pragma once

// The keys under which the app keeps its settings and the user's words in the store, and
// the stored values that are more than a layout's name. Every reader and writer of the
// store names its key from here.

#include <string>

#include "content/Categories.h"

namespace storedKeys {

// The layout of the lessons and of the on-screen keys: "F" or "Q".
inline constexpr const char* keyboardSelect = "KeyboardSelect";
// The layout a physical keyboard is taken to have: "F" or "Q".
inline constexpr const char* keyboardSecondSelect = "KeyboardSecondSelect";
// physicalKeyboardOn while keys come from a physical keyboard, otherwise empty.
inline constexpr const char* keyboardSelectOTG = "KeyboardSelectOTG";
inline constexpr const char* physicalKeyboardOn = "OTG";
// With a physical keyboard, whether the chosen layout's keyboard is drawn as a map:
// keyboardMapHidden hides it, any other value (none stored too) shows it.
inline constexpr const char* keyboardMap = "KeyboardMap";
inline constexpr const char* keyboardMapHidden = "0";

// The main window's last size ("1280x720") and whether it filled the screen ("1" or "").
inline constexpr const char* windowSize = "WindowSize";
inline constexpr const char* windowFullScreen = "WindowFullScreen";

// A category's own words, joined by "|": the category key followed by "keep".
inline std::string wordList(const std::string& category) {
    return category + "keep";
}
// The user's own words: the list of kelimeleriSenBelirle.
inline const std::string ownWords = wordList(categories::kelimeleriSenBelirle);

}  // namespace storedKeys
