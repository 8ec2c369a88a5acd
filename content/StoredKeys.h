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

// The main window's last size ("1280x720") and whether it filled the screen ("1" or "").
inline constexpr const char* windowSize = "WindowSize";
inline constexpr const char* windowFullScreen = "WindowFullScreen";

// Whether judged keys make a sound: soundOn, otherwise empty.
inline constexpr const char* sound = "Sound";
inline constexpr const char* soundOn = "1";

// Whether the app is drawn in its high-contrast colours: highContrastOn, otherwise empty.
inline constexpr const char* highContrast = "HighContrast";
inline constexpr const char* highContrastOn = "1";
// The text size in percent of the usual ("125", "150", "200"), empty for the usual size.
inline constexpr const char* textSize = "TextSize";

// A category's own words, joined by "|": the category key followed by "keep".
inline std::string wordList(const std::string& category) {
    return category + "keep";
}
// The user's own words: the list of kelimeleriSenBelirle.
inline const std::string ownWords = wordList(categories::kelimeleriSenBelirle);

}  // namespace storedKeys
