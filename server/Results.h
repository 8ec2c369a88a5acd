#pragma once

// What the app uploads: finished levels and exams, each with an identifier made on the
// device. A body is read whole before anything is stored; a record already stored (the
// same identifier from the same student) is acknowledged again and not counted twice.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "progress/History.h"

namespace server {

class Connection;

struct LevelResult {
    std::string id;
    progress::PlayedLevel level;
};

struct ExamResult {
    std::string id;
    int64_t finishedAt = 0;
    std::string passageTitle, verdict;
    int minutes = 0, errors = 0, words = 0;
    double penalty = 0, gross = 0, net = 0, errorShare = 0;
    nlohmann::json wrongWords;  // [{typed, expected}], checked
};

using UploadedResult = std::variant<LevelResult, ExamResult>;

// The most records in one upload.
inline constexpr size_t mostResultsInABatch = 500;

// Throws BadRequest on anything missing, mistyped or out of range.
std::vector<UploadedResult> parsedResults(const nlohmann::json& body);

// Stores the results of one student in the current transaction; answers every identifier,
// new or a repeat.
std::vector<std::string> storeResults(Connection& connection, int64_t studentId,
                                      const std::vector<UploadedResult>& results);

}  // namespace server
