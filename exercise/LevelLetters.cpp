/*
 * Decides which stored levels can be opened, judging each by its played text.
 */
#include "exercise/LevelLetters.h"

#include "content/LessonCatalogue.h"
#include "engine/Utf8.h"

bool hasLetterToType(const std::string& level) {
    return engine::utf8::unitCount(playedText(level)) > 0;
}

std::optional<int32_t> nextLevelToType(const StringList& levels, int32_t after) {
    // A negative index starts the search at the first level.
    for (int32_t index = after < 0 ? 0 : after + 1; index < static_cast<int32_t>(levels.size());
         ++index) {
        if (hasLetterToType(levels[static_cast<size_t>(index)])) return index;
    }
    return std::nullopt;
}
