#include "content/ExamPassages.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/CharacterTables.h"

namespace {

// The characters of UTF-8 text, one string each.
std::vector<std::string> charactersOf(std::string_view text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Upper-case letters to their lower-case partners, from the keyboard's case tables, so that
// "I" becomes "ı" and "İ" becomes "i".
std::map<std::string, std::string> lowerCaseOfLetters() {
    const StringList upper = upperLetterEntries();
    const StringList lower = lowerLetterEntries();
    std::map<std::string, std::string> lowerOf;
    for (size_t i = 0; i < upper.size(); ++i) {
        if (upper[i] != lower[i]) lowerOf[upper[i]] = lower[i];
    }
    return lowerOf;
}

// Every character a key of the on-screen keyboard types: both cases of the letters, the
// digits, the space, the full stop and the comma; the key names are no characters.
std::set<std::string> keyboardCharacters() {
    std::set<std::string> characters;
    for (const StringList& entries : {upperLetterEntries(), lowerLetterEntries()}) {
        for (const std::string& entry : entries) {
            if (entry != "shift" && entry != "back") characters.insert(entry);
        }
    }
    return characters;
}

// The keys it takes to type text: a character is one, a capital two (Shift and the key).
int strokesOf(std::string_view text) {
    const auto lowerOf = lowerCaseOfLetters();
    int strokes = 0;
    for (const std::string& character : charactersOf(text)) {
        strokes += lowerOf.count(character) ? 2 : 1;
    }
    return strokes;
}

// The words of every passage as a dictionary would look them up: in lower case, with full
// stops and commas taken off; numbers are no words.
std::set<std::string> dictionaryWords() {
    const auto lowerOf = lowerCaseOfLetters();
    std::set<std::string> words;
    for (const content::ExamPassage& passage : content::examPassages()) {
        std::istringstream stream{std::string(passage.text)};
        std::string word;
        while (stream >> word) {
            std::string lowered;
            bool hasLetter = false;
            for (const std::string& character : charactersOf(word)) {
                if (character == "." || character == ",") continue;
                const bool digit =
                    character.size() == 1 && character[0] >= '0' && character[0] <= '9';
                hasLetter = hasLetter || !digit;
                const auto found = lowerOf.find(character);
                lowered += found == lowerOf.end() ? character : found->second;
            }
            if (hasLetter) words.insert(lowered);
        }
    }
    return words;
}

// The words among words that the Turkish hunspell dictionary does not know; false when
// hunspell could not be run.
bool unknownToHunspell(const std::set<std::string>& words, std::vector<std::string>& unknown) {
    std::string pathText = testing::TempDir() + "fqtype-passage-words-XXXXXX";
    char* path = pathText.data();
    const int descriptor = mkstemp(path);
    if (descriptor < 0) return false;
    std::string list;
    for (const std::string& word : words) list += word + "\n";
    const bool written =
        write(descriptor, list.data(), list.size()) == static_cast<ssize_t>(list.size());
    close(descriptor);
    const std::string command = std::string("hunspell -d tr_TR -i UTF-8 -l < ") + path;
    FILE* pipe = written ? popen(command.c_str(), "r") : nullptr;
    if (pipe == nullptr) {
        unlink(path);
        return false;
    }
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string word = line;
        while (!word.empty() && (word.back() == '\n' || word.back() == '\r')) word.pop_back();
        if (!word.empty()) unknown.push_back(word);
    }
    const int status = pclose(pipe);
    unlink(path);
    return status == 0;
}

TEST(ExamPassages, AreFortyOrMoreGradedFromShortToLong) {
    const auto passages = content::examPassages();
    ASSERT_GE(passages.size(), 40u);
    for (size_t i = 0; i < passages.size(); ++i) {
        SCOPED_TRACE(passages[i].title);
        EXPECT_FALSE(passages[i].title.empty());
        const int strokes = strokesOf(passages[i].text);
        EXPECT_GE(strokes, 400);
        EXPECT_LE(strokes, 2700);
        if (i > 0) {
            EXPECT_GE(strokes, strokesOf(passages[i - 1].text));
        }
    }
}

// Every passage can be typed on the on-screen keyboard of every device, and its words are
// separated as the exam's word alignment expects: single spaces, no spaces at the ends,
// a full stop or comma straight after its word.
TEST(ExamPassages, UseOnlyWhatTheOnScreenKeyboardTypes) {
    const auto allowed = keyboardCharacters();
    for (const content::ExamPassage& passage : content::examPassages()) {
        SCOPED_TRACE(passage.title);
        const auto characters = charactersOf(passage.text);
        ASSERT_FALSE(characters.empty());
        EXPECT_NE(characters.front(), " ");
        EXPECT_EQ(characters.back(), ".");
        for (size_t i = 0; i < characters.size(); ++i) {
            const std::string& character = characters[i];
            EXPECT_TRUE(allowed.count(character)) << "\"" << character << "\" at " << i;
            const std::string next = i + 1 < characters.size() ? characters[i + 1] : "";
            if (character == " ") {
                EXPECT_TRUE(next != " " && next != "." && next != ",") << "after a space at " << i;
            }
            if (character == "." || character == ",") {
                EXPECT_TRUE(next.empty() || next == " ")
                    << "after \"" << character << "\" at " << i;
            }
        }
    }
}

TEST(ExamPassages, AreWordsOfTheTurkishDictionary) {
    // Proper names that the dictionary knows only with a capital.
    const std::set<std::string> names = {"türkiye",   "türkçe",    "istanbul", "ankara", "atatürk",
                                         "karadeniz", "kapadokya", "f" /* the keyboard layout */};
    std::set<std::string> words;
    for (const std::string& word : dictionaryWords()) {
        if (!names.count(word)) words.insert(word);
    }
    // A word made up on purpose: when it is not reported, the dictionary was not consulted.
    words.insert("qzxvkeyboardqz");
    std::vector<std::string> unknown;
    ASSERT_TRUE(unknownToHunspell(words, unknown))
        << "needs hunspell with the tr_TR dictionary (Debian: hunspell, hunspell-tr)";
    ASSERT_NE(std::find(unknown.begin(), unknown.end(), "qzxvkeyboardqz"), unknown.end());
    std::erase(unknown, "qzxvkeyboardqz");
    std::string report;
    for (const std::string& word : unknown) report += " " + word;
    EXPECT_TRUE(unknown.empty()) << "unknown words:" << report;
}

// A test taken longer than its passage goes on with the next one, and after the last with
// the first; even without that turn, the text from any passage to the last one lasts the
// longest test at a contest speed.
TEST(ExamPassages, LastTenMinutesAtTwoHundredFiftyStrokesFromAnyPassage) {
    const auto passages = content::examPassages();
    constexpr int kStrokesOfTenMinutes = 10 * 250;
    int strokesToTheEnd = 0;
    for (size_t i = passages.size(); i-- > 0;) {
        strokesToTheEnd += strokesOf(passages[i].text);
        EXPECT_GE(strokesToTheEnd, kStrokesOfTenMinutes) << passages[i].title;
    }
}

}  // namespace
