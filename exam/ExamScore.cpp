#include "exam/ExamScore.h"

namespace exam {

ExamScore scoreExam(std::string_view, std::string_view, const ExamRules& rules, double, bool) {
    ExamScore score;
    score.minutes = rules.minutes;
    return score;
}

}  // namespace exam
