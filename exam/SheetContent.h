#pragma once

// What the result sheet says, in Turkish, before it is laid out on a page: the exam's
// details, its figures, the verdict and the wrong words.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exam/FinishedExam.h"

namespace exam {

// A label and its value ("Brüt vuruş", "812").
struct SheetRow {
    std::string label;
    std::string value;
};

// A wrong word as the sheet shows it: a missing or an added word is said so.
struct SheetWrongWord {
    std::string typed;
    std::string expected;
};

struct SheetContent {
    std::string heading;  // the sheet's name, under the app's
    std::vector<SheetRow> details;
    std::vector<SheetRow> figures;
    std::string verdict;     // the outcome against the age group, in a few words
    std::string qualifying;  // what the age group has to reach, or why there is no verdict
    std::vector<SheetWrongWord> wrongWords;
    std::string footer;
};

SheetContent sheetContent(const FinishedExam& exam, std::string_view studentName);

// The file's name for an exam that ended at finishedAt (local time):
// fqtype-sinav-YYYY-MM-DD-HHMM.pdf.
std::string sheetFileName(int64_t finishedAt);

}  // namespace exam
