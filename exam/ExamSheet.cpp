#include "exam/ExamSheet.h"

namespace exam {

SheetWritten writeSheet(const FinishedExam&, std::string_view) {
    return {};
}

}  // namespace exam
