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
// Whether the spoken guide speaks: speechOn, otherwise empty.
inline constexpr const char* speech = "Speech";
inline constexpr const char* speechOn = "1";

// The student's class: its server's address, its join code, the token the server gave at
// joining (empty when in no class), the class's name, and the Unix seconds of the last
// accepted send.
inline constexpr const char* classServer = "ClassServer";
inline constexpr const char* classCode = "ClassCode";
inline constexpr const char* classToken = "ClassToken";
inline constexpr const char* className = "ClassName";
inline constexpr const char* classLastSent = "ClassLastSent";

// A category's own words, joined by "|": the category key followed by "keep".
inline std::string wordList(const std::string& category) {
    return category + "keep";
}
// The user's own words: the list of kelimeleriSenBelirle.
inline const std::string ownWords = wordList(categories::kelimeleriSenBelirle);

}  // namespace storedKeys
