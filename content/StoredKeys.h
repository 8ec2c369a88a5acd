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

// Whether judged keys make a sound: soundOn, otherwise empty.
inline constexpr const char* sound = "Sound";
inline constexpr const char* soundOn = "1";
// Whether the spoken guide speaks: speechOn, otherwise empty.
inline constexpr const char* speech = "Speech";
inline constexpr const char* speechOn = "1";
// The exam menu's choices: the minutes ("1", "3", "5" or "10"), the passage (its index, or
// examNextPassage for the next one not yet typed), the penalty per error ("10", "50" or
// "100") and the age group of the verdict ("", "12", "16" or "20", the group's oldest age).
inline constexpr const char* examMinutes = "ExamMinutes";
inline constexpr const char* examPassage = "ExamPassage";
inline constexpr const char* examNextPassage = "next";
inline constexpr const char* examPenalty = "ExamPenalty";
inline constexpr const char* examAgeGroup = "ExamAgeGroup";
// The student's name on the exam's result sheet.
inline constexpr const char* examStudentName = "ExamStudentName";

// Whether the app is drawn in its high-contrast colours: highContrastOn, otherwise empty.
inline constexpr const char* highContrast = "HighContrast";
inline constexpr const char* highContrastOn = "1";
// The text size in percent of the usual ("125", "150", "200"), empty for the usual size.
inline constexpr const char* textSize = "TextSize";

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
