#include "exam/ExamTyping.h"

#include <gtest/gtest.h>

#include "engine/Utf8.h"

namespace {

std::string marks(const exam::ExamTyping& typing) {
    std::string shown;
    for (size_t i = 0; i < typing.typedCount(); ++i) shown += typing.wrongAt(i) ? 'x' : '.';
    return shown;
}

void type(exam::ExamTyping& typing, const std::string& text) {
    for (const std::string& unit : engine::utf8::units(text)) {
        if (unit == "\b") {
            typing.erase();
        } else {
            typing.type(unit);
        }
    }
}

TEST(ExamTyping, MarksWrongCharactersWithinTheirOwnWordSoALateWordIsJudgedAfresh) {
    exam::ExamTyping typing("ev de kitap");
    // "e" for "d", an extra letter and the space after it: the next word is judged from
    // its own start.
    type(typing, "ev eee kit");
    EXPECT_EQ(marks(typing), "...x.xx...");
    EXPECT_EQ(typing.expectedIndex(), 9u);
    EXPECT_FALSE(typing.finished());
}

TEST(ExamTyping, BackspaceTakesBackTheLastCharacterAndItsMark) {
    exam::ExamTyping typing("Sabah oldu");
    type(typing, "Sx\babah");
    EXPECT_EQ(typing.typedText(), "Sabah");
    EXPECT_EQ(marks(typing), ".....");
    type(typing, " ");
    EXPECT_EQ(typing.expectedIndex(), 6u);
    type(typing, "\b\b\b\b\b\b\b\b");
    EXPECT_EQ(typing.typedCount(), 0u);
    EXPECT_EQ(typing.expectedIndex(), 0u);
}

TEST(ExamTyping, FinishesWhenTheLastWordIsTypedToItsLength) {
    exam::ExamTyping typing("Sabah oldu.");
    type(typing, "Sabah old");
    EXPECT_FALSE(typing.finished());
    type(typing, "x.");
    EXPECT_TRUE(typing.finished());
    EXPECT_EQ(marks(typing), ".........x.");
    // A space after the last word is an extra one.
    type(typing, " ");
    EXPECT_TRUE(typing.wrongAt(11));
}

}  // namespace
