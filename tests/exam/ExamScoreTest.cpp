#include "exam/ExamScore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kPassage = "Okula yürüyerek giderim. Yol on beş dakika sürer.";

struct ScoreCase {
    const char* name;
    const char* typed;
    int penalty;
    bool finished;
    double seconds;
    int gross;
    int errors;
    double net;
    std::vector<exam::WrongWord> wrong;
};

class ScoringTable : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoringTable, CountsStrokesErrorsAndNetAsDefined) {
    const ScoreCase& c = GetParam();
    exam::ExamRules rules;
    rules.minutes = 1;
    rules.penalty = c.penalty;
    const exam::ExamScore score = exam::scoreExam(kPassage, c.typed, rules, c.seconds, c.finished);
    EXPECT_EQ(score.gross, c.gross);
    EXPECT_EQ(score.errors, c.errors);
    EXPECT_NEAR(score.net, c.net, 1e-9);
    EXPECT_NEAR(score.words, c.net / 5, 1e-9);
    ASSERT_EQ(score.wrongWords.size(), c.wrong.size());
    for (size_t i = 0; i < c.wrong.size(); ++i) {
        EXPECT_EQ(score.wrongWords[i].typed, c.wrong[i].typed) << i;
        EXPECT_EQ(score.wrongWords[i].expected, c.wrong[i].expected) << i;
    }
}

// The passage has 49 characters and two capitals: 51 strokes when typed whole.
INSTANTIATE_TEST_SUITE_P(
    Exams, ScoringTable,
    ::testing::Values(
        ScoreCase{"wholeAndRight",
                  "Okula yürüyerek giderim. Yol on beş dakika sürer.",
                  50,
                  true,
                  30,
                  51,
                  0,
                  102,
                  {}},
        // One word left out costs one error, not the rest of the line.
        ScoreCase{"missingWord",
                  "Okula yürüyerek giderim. Yol beş dakika sürer.",
                  50,
                  true,
                  60,
                  48,
                  1,
                  0,
                  {{"", "on"}}},
        ScoreCase{"extraWord",
                  "Okula çok yürüyerek giderim. Yol on beş dakika sürer.",
                  10,
                  true,
                  60,
                  55,
                  1,
                  45,
                  {{"çok", ""}}},
        // Two wrong letters in one word are one error.
        ScoreCase{"twoErrorsInOneWord",
                  "Okula yürüyerek gidetin. Yol on beş dakika sürer.",
                  10,
                  true,
                  60,
                  51,
                  1,
                  41,
                  {{"gidetin.", "giderim."}}},
        // The final text counts: what Backspace took back is no error and no stroke.
        ScoreCase{"correctedError", "Okula yürüyerek", 10, false, 60, 16, 0, 16, {}},
        // A capital typed as a small letter is a wrong word; the right one costs two.
        ScoreCase{"capital", "okula yürüyerek", 10, false, 60, 15, 1, 5, {{"okula", "Okula"}}},
        // A word left unfinished when the time is up is no error, nor are the words not
        // reached; a word begun wrong is one.
        ScoreCase{"timeUpMidWord", "Okula yürüyerek gid", 10, false, 60, 20, 0, 20, {}},
        ScoreCase{"timeUpMidWrongWord",
                  "Okula yürüyerek gix",
                  10,
                  false,
                  60,
                  20,
                  1,
                  10,
                  {{"gix", "giderim."}}},
        ScoreCase{"timeUpAfterSpace", "Okula yürüyerek ", 10, false, 60, 17, 0, 17, {}},
        // Finished early, the minutes are the time taken.
        ScoreCase{"finishedEarly",
                  "Okula yürüyerek giderim. Yol on beş dakika sürer.",
                  10,
                  true,
                  15,
                  51,
                  0,
                  204,
                  {}},
        // Two spaces leave an empty word: an extra space is an error.
        ScoreCase{"extraSpace", "Okula  yürüyerek", 10, false, 60, 17, 1, 7, {{"", ""}}},
        // A missing space joins two words: two errors.
        ScoreCase{"missingSpace",
                  "Okulayürüyerek giderim.",
                  10,
                  false,
                  60,
                  24,
                  2,
                  4,
                  {{"Okulayürüyerek", "Okula"}, {"", "yürüyerek"}}},
        ScoreCase{"penalty50",
                  "Okula yürüyrek giderim. Yol",
                  50,
                  false,
                  60,
                  29,
                  1,
                  0,
                  {{"yürüyrek", "yürüyerek"}}},
        ScoreCase{"penalty100",
                  "Okula yürüyerek giderim. Yol on beş dakika sürer. x",
                  100,
                  false,
                  60,
                  53,
                  1,
                  0,
                  {{"x", ""}}},
        ScoreCase{"penalty10",
                  "Okula yürüyrek giderim. Yol",
                  10,
                  false,
                  60,
                  29,
                  1,
                  19,
                  {{"yürüyrek", "yürüyerek"}}}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST(ExamScore, ShareAndVerdictFollowTheAgeGroupsSpeedAndOnePercent) {
    const std::string passage = "Okula yürüyerek giderim.";
    exam::ExamRules rules;
    rules.minutes = 1;
    rules.penalty = 0;
    rules.ageGroup = exam::AgeGroup::none;
    EXPECT_EQ(exam::scoreExam(passage, passage, rules, 60, false).verdict, exam::Verdict::none);

    // 25 strokes in 0.1 minute: 250 net a minute.
    rules.ageGroup = exam::AgeGroup::from17To20;
    exam::ExamScore score = exam::scoreExam(passage, passage, rules, 6, true);
    EXPECT_DOUBLE_EQ(score.net, 250);
    EXPECT_EQ(score.verdict, exam::Verdict::qualified);
    score = exam::scoreExam(passage, "Okula yürüyerk giderim.", rules, 6, true);
    EXPECT_NEAR(score.errorShare, 100.0 / 24, 1e-9);
    EXPECT_EQ(score.verdict, exam::Verdict::tooManyErrors);
    score = exam::scoreExam(passage, passage, rules, 60, true);
    EXPECT_EQ(score.verdict, exam::Verdict::tooSlow);
    EXPECT_EQ(exam::qualifyingSpeed(exam::AgeGroup::upTo12), 100);
    EXPECT_EQ(exam::qualifyingSpeed(exam::AgeGroup::from13To16), 120);
}

TEST(ExamScore, NothingTypedScoresNothing) {
    const exam::ExamScore score = exam::scoreExam(kPassage, "", {}, 180, false);
    EXPECT_EQ(score.gross, 0);
    EXPECT_EQ(score.errors, 0);
    EXPECT_EQ(score.net, 0);
    EXPECT_EQ(score.errorShare, 0);
    EXPECT_EQ(score.minutes, 3);
}

}  // namespace
