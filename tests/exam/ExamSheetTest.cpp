/*
 * Turns a hand-filled finished exam into a PDF through exam::writeSheet and checks what the PDF
 * says. Each test first builds a HeadlessPlatform, which keeps the saved documents in memory, then
 * calls writeSheet and looks at the returned result and at platform.documents(). The bytes of a
 * saved document go through the pdftotext command, so the expectations are about text that can be
 * read off the page. The last test makes saving fail and then the font, and expects an error with
 * no document kept.
 */
#include "exam/ExamSheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "exam/SheetContent.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempFolder.h"

namespace {

// 1 January 2027, 15:30 on this machine's clock.
int64_t newYearAfternoon() {
    std::tm local{};
    // tm_year counts from 1900, and the month stays at the zero it was initialised to, which is
    // January.
    local.tm_year = 2027 - 1900;
    local.tm_mday = 1;
    local.tm_hour = 15;
    local.tm_min = 30;
    // With -1 mktime works out for itself whether summer time applies; the initial 0 would claim
    // that it does not.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

// The score is filled in, not computed, but its figures agree: 812 strokes less 3 errors at 50
// each leave 662, which over 3 minutes is 220.666, and a fifth of that is 44.133 words.
exam::FinishedExam examWithMistakes() {
    exam::FinishedExam finished;
    finished.finishedAt = newYearAfternoon();
    finished.passageTitle = "Güzel İstanbul'da bir çarşı gezisi";
    finished.rules = {3, 50, exam::AgeGroup::from13To16};
    finished.secondsTaken = 180;
    finished.score.gross = 812;
    finished.score.errors = 3;
    finished.score.minutes = 3;
    finished.score.net = 220.666;
    finished.score.words = 44.133;
    finished.score.errorShare = 0.369;
    finished.score.verdict = exam::Verdict::qualified;
    // Each pair is the word typed, then the word expected. An empty first half is a word left out,
    // an empty second half a word too many.
    finished.score.wrongWords = {{"ğöüşçıi", "ĞÖÜŞÇIİ"}, {"", "kalem"}, {"fazla", ""}};
    return finished;
}

// The text of a PDF as poppler reads it, one line of the page a line.
std::string textOf(const std::string& bytes, const TempFolder& folder) {
    const std::string path = (folder / "sheet.pdf").string();
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before pdftotext opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    std::string text;
    // The "-" sends the text to standard output. If pdftotext cannot run, popen still succeeds and
    // the text comes back empty.
    FILE* reader = popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r");
    if (reader == nullptr) return text;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, reader)) > 0;)
        text.append(buffer, got);
    pclose(reader);
    return text;
}

TEST(ExamSheet, PrintsEveryFigureAndWrongWordInTurkishLetters) {
    headless::HeadlessPlatform platform;
    TempFolder folder("fqsheet");
    const exam::SheetWritten written = exam::writeSheet(examWithMistakes(), "Gülşen Işık Çağlar");
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.where, "fqtype-sinav-2027-01-01-1530.pdf");
    ASSERT_EQ(platform.documents().size(), 1u);
    const std::string text = textOf(platform.documents()[0].bytes, folder);
    // Figures are expected with one decimal and a decimal comma: 220.666 as "220,7". The error
    // share is already a percentage, so 0.369 gives "%0,4", not "%36,9".
    for (const char* expected : {"fqtype",
                                 "Sınav sonuç belgesi",
                                 "Gülşen Işık Çağlar",
                                 "01.01.2027 15:30",
                                 "Güzel İstanbul'da bir çarşı gezisi",
                                 "3 dakika",
                                 "Brüt vuruş",
                                 "812",
                                 "Net vuruş/dakika",
                                 "220,7",
                                 "Net kelime/dakika",
                                 "44,1",
                                 "Hata oranı",
                                 "%0,4",
                                 "50 vuruş (klavye yarışması)",
                                 "13-16 yaş",
                                 "en az 120 net vuruş/dakika, en çok %1 hata",
                                 "Baraj geçildi.",
                                 "Yanlış kelimeler (3)",
                                 "ğöüşçıi",
                                 "ĞÖÜŞÇIİ",
                                 "(yazılmadı)",
                                 "kalem",
                                 "fazla",
                                 "(fazla kelime)",
                                 "Sayfa 1/1"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
    }
}

TEST(ExamSheet, LongListOfWrongWordsRunsOntoMorePagesAndCutsWhatWouldSpill) {
    headless::HeadlessPlatform platform;
    TempFolder folder("fqsheet");
    exam::FinishedExam finished = examWithMistakes();
    finished.score.wrongWords.clear();
    for (int wordI = 1; wordI <= 40; ++wordI) {
        finished.score.wrongWords.push_back({"yanlış" + std::to_string(wordI), "doğru"});
    }
    // 300 letters without a space offer nowhere to break the line, so the cell has to be cut, and
    // the cut ends in "…".
    finished.score.wrongWords.push_back({std::string(300, 'x'), "son"});
    ASSERT_TRUE(exam::writeSheet(finished, "").ok);
    const std::string text = textOf(platform.documents().at(0).bytes, folder);
    EXPECT_NE(text.find("yanlış40"), std::string::npos);
    EXPECT_NE(text.find("Sayfa 2/2"), std::string::npos) << text;
    EXPECT_NE(text.find("x…"), std::string::npos);
    EXPECT_EQ(text.find(std::string(120, 'x')), std::string::npos);
    // The column names head the second page too.
    EXPECT_NE(text.find("Yazılan", text.find("Sayfa 1/2")), std::string::npos);
}

TEST(ExamSheet, AFailedSaveOrAMissingFontIsToldAndNothingClaimsToBeWritten) {
    headless::HeadlessPlatform platform;
    platform.failSaves(true);
    exam::SheetWritten written = exam::writeSheet(examWithMistakes(), "Ada");
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "no space left on the device");
    EXPECT_TRUE(platform.documents().empty());

    // Saving works again from here, so the second failure can come only from the font.
    platform.failSaves(false);
    platform.runtime().fontFile = [](engine::FontFace) { return std::string("/nowhere/font.ttf"); };
    written = exam::writeSheet(examWithMistakes(), "Ada");
    EXPECT_FALSE(written.ok);
    EXPECT_NE(written.error.find("/nowhere/font.ttf"), std::string::npos) << written.error;
    EXPECT_TRUE(platform.documents().empty());
    EXPECT_FALSE(platform.runtime().logLines().empty());
}

}  // namespace
