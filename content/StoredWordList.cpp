#include "content/StoredWordList.h"

namespace {
constexpr char kSeparator = '|';
}

StringList splitStoredWords(const std::string& value) {
    StringList words;
    if (value.empty()) return words;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = value.find(kSeparator, start);
        if (end == std::string::npos) {
            words.push_back(value.substr(start));
            return words;
        }
        words.push_back(value.substr(start, end - start));
        start = end + 1;
    }
}

std::string joinStoredWords(const StringList& words) {
    std::string value;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i != 0) value += kSeparator;
        value += words[i];
    }
    return value;
}
