#pragma once

// One exam as it ended: what was typed against, under which rules, and its score.

#include <cstdint>
#include <string>

#include "exam/ExamScore.h"

namespace exam {

struct FinishedExam {
    int64_t finishedAt = 0;  // wall clock, Unix seconds
    int passage = 0;         // index into content::examPassages() of the first passage
    std::string passageTitle;
    ExamRules rules;
    char layout = 'F';  // the chosen layout, 'F' or 'Q'
    bool physical = false;
    double secondsTaken = 0;  // first key to the end
    ExamScore score;
};

}  // namespace exam
