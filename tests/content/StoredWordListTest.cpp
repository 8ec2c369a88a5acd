/*
 * Checks how a word list is packed into one string with "|" between the words, unpacked again, and
 * searched for a word chosen earlier. Each test runs a table of literal cases through
 * splitStoredWords, joinStoredWords or findOccurrence, and the join cases are also split again to
 * show that the list comes back unchanged.
 */
#include "content/StoredWordList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A value with n separators gives n + 1 pieces, so "|ELMA|" gives three, two of them empty. Spaces
// are kept and doubles are not merged.
TEST(StoredWordListTest, SplitKeepsEveryPieceButTheEmptyValueHoldsNoWords) {
    struct Case {
        std::string value;
        StringList words;
    };
    const Case cases[] = {
        {"", {}},
        {"ELMA", {"ELMA"}},
        {"ELMA|KALEM|ARABA", {"ELMA", "KALEM", "ARABA"}},
        {"ELMA||KALEM", {"ELMA", "", "KALEM"}},
        {"|ELMA|", {"", "ELMA", ""}},
        {"|", {"", ""}},
        {" ", {" "}},
        {" ELMA | KALEM", {" ELMA ", " KALEM"}},
        {"ELMA|ELMA", {"ELMA", "ELMA"}},
    };
    for (const Case& c : cases) {
        // The quotes make empty and blank values visible in a failure message.
        SCOPED_TRACE("\"" + c.value + "\"");
        EXPECT_EQ(splitStoredWords(c.value), c.words);
    }
}

TEST(StoredWordListTest, JoinPutsOneSeparatorBetweenNeighboursOnly) {
    struct Case {
        StringList words;
        std::string value;
    };
    const Case cases[] = {
        {{}, ""},
        {{"ELMA"}, "ELMA"},
        {{"ELMA", "KALEM"}, "ELMA|KALEM"},
        {{"ELMA", "KALEM", "ARABA"}, "ELMA|KALEM|ARABA"},
        {{" "}, " "},
        {{"ELMA", "ELMA"}, "ELMA|ELMA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.value + "\"");
        EXPECT_EQ(joinStoredWords(c.words), c.value);
        EXPECT_EQ(splitStoredWords(c.value), c.words);
    }
}

}  // namespace

TEST(StoredWordListTest, AWordChosenInOneListIsFoundAgainInTheListAnotherCopyChanged) {
    struct Case {
        StringList words;
        const char* word;
        // Which of several equal words is meant, counted from 0; not a position in the list.
        int32_t rank;
        // Position in words, or -1 when the word is gone.
        int32_t found;
    };
    const Case cases[] = {
        {{"KALEM", "ELMA", "SU"}, "ELMA", 0, 1},  // moved up by a delete elsewhere
        {{"ELMA", "SU", "ELMA"}, "ELMA", 1, 2},   // the second of two
        {{"SU", "ELMA"}, "ELMA", 1, 1},           // the other one was deleted: the last
        {{"SU", "KALEM"}, "ELMA", 0, -1},         // already deleted elsewhere
        {{}, "ELMA", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joinStoredWords(c.words) + " " + c.word);
        EXPECT_EQ(findOccurrence(c.words, c.word, c.rank), c.found);
    }
}
