#pragma once

// A finished exam as the class's server takes it: the record that waits in the class
// outbox until the server has accepted it.

#include <string>

#include "exam/FinishedExam.h"

namespace exam {

// The verdict in words, as the result sheet prints it and the teacher reads it in the
// class's table.
std::string verdictName(Verdict verdict);

// The JSON record of a finished exam under the device-made id.
std::string uploadBody(const std::string& id, const FinishedExam& finished);

}  // namespace exam
