#include "content/StoredWordList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
