/*
 * Converts between the stored value and the list of words, and finds a chosen word again by its
 * rank among equal ones.
 */
#include "content/StoredWordList.h"

namespace {
constexpr char kSeparator = '|';
}

StringList splitStoredWords(const std::string& value, size_t mostWords) {
    StringList words;
    if (value.empty()) return words;
    std::string::size_type start = 0;
    while (words.size() < mostWords) {
        const std::string::size_type end = value.find(kSeparator, start);
        if (end == std::string::npos) {
            // The rest after the last separator is a word even when empty: "A|" gives "A" and "".
            words.push_back(value.substr(start));
            return words;
        }
        words.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string joinStoredWords(const StringList& words) {
    std::string value;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i != 0) value += kSeparator;
        value += words[i];
    }
    return value;
}

int32_t findOccurrence(const StringList& words, const std::string& word, int32_t rank) {
    int32_t last = -1;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] != word) continue;
        last = static_cast<int32_t>(i);
        // In A, B, A, rank 1 passes index 0 and stops at 2; rank 5 runs out and also gives 2.
        if (rank-- == 0) break;
    }
    return last;
}
