/*
 * Splits text into words by scanning for spaces, and counts strokes by looking each unit up in a
 * list of capitals built once from the app's letter tables.
 */
#include "exam/ExamWords.h"

#include <algorithm>

#include "content/CharacterTables.h"
#include "engine/Utf8.h"

namespace exam {
namespace {

const StringList& capitals() {
    static const StringList letters = [] {
        const StringList upper = upperLetterEntries();
        const StringList lower = lowerLetterEntries();
        StringList found;
        for (size_t i = 0; i < upper.size() && i < lower.size(); ++i) {
            // The tables are paired by index; an entry that is the same in both has no case and so
            // costs one stroke.
            if (upper[i] != lower[i]) found.push_back(upper[i]);
        }
        return found;
    }();
    return letters;
}

}  // namespace

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    if (text.empty()) return words;
    size_t start = 0;
    for (;;) {
        const size_t space = text.find(' ', start);
        // "a " gives "a" and "": the empty last word tells countErrors that no new word has been
        // started.
        words.emplace_back(
            text.substr(start, space == std::string_view::npos ? space : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return words;
}

bool isCapital(const std::string& unit) {
    const StringList& letters = capitals();
    return std::find(letters.begin(), letters.end(), unit) != letters.end();
}

int strokesOf(std::string_view text) {
    int strokes = 0;
    for (const std::string& unit : engine::utf8::units(text)) strokes += isCapital(unit) ? 2 : 1;
    return strokes;
}

}  // namespace exam
