#pragma once

// How a timed exam is scored: the typed text, after its corrections, is aligned word by
// word with the passage; each passage word typed differently, missing or added is one
// error (at most one a word); a capital is two strokes. Net strokes a minute are the
// gross strokes less the penalty for each error, over the minutes taken.

#include <string>
#include <string_view>
#include <vector>

namespace exam {

enum class AgeGroup { none, upTo12, from13To16, from17To20 };

struct ExamRules {
    int minutes = 3;   // 1, 3, 5 or 10
    int penalty = 50;  // strokes taken off for each error: 10, 50 or 100
    AgeGroup ageGroup = AgeGroup::none;
};

// A passage word typed differently (both set), missing (typed empty) or added (expected
// empty).
struct WrongWord {
    std::string typed;
    std::string expected;
};

enum class Verdict { none, qualified, tooSlow, tooManyErrors };

struct ExamScore {
    int gross = 0;          // strokes of the final text: a character 1, a capital 2
    int errors = 0;         // wrong, missing and added words
    double minutes = 0;     // the chosen duration, or the time to the end when finished early
    double net = 0;         // (gross - penalty x errors) / minutes, never below 0
    double words = 0;       // net / 5
    double errorShare = 0;  // errors x 100 / gross, in percent
    Verdict verdict = Verdict::none;
    std::vector<WrongWord> wrongWords;
};

// The net strokes a minute that qualify an age group, with at most kMostErrorShare percent
// of errors; 0 for none.
int qualifyingSpeed(AgeGroup group);
inline constexpr double kMostErrorShare = 1.0;

// passage: the text to copy (the passages one after another when the test ran past the
// first); typed: the final text; secondsTaken: first key to the end; finished: the whole
// passage was typed before the time was up.
ExamScore scoreExam(std::string_view passage, std::string_view typed, const ExamRules& rules,
                    double secondsTaken, bool finished);

}  // namespace exam
