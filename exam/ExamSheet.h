#pragma once

// The result sheet of an exam: a PDF with the student's name, the date, the passage,
// the duration, every figure, the verdict and the wrong words.

#include <string>
#include <string_view>

#include "exam/FinishedExam.h"

namespace exam {

struct SheetWritten {
    bool ok = false;
    std::string where;  // where the sheet went (a path, or the download's name), to tell
    std::string error;  // why it was not written, when it was not
};

// Writes the sheet where the user keeps documents (a download in the browser).
SheetWritten writeSheet(const FinishedExam& exam, std::string_view studentName);

}  // namespace exam
