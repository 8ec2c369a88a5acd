#pragma once

// What the dashboard reads: the class table, a student's page and the class's CSV. Each is
// one or two indexed queries; the totals come from the students' rows, kept as results
// arrive.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace server {

class Connection;

// The mean net speed over this many of a student's last levels that have one.
inline constexpr int recentLevels = 10;

nlohmann::json classStudents(Connection& db, int64_t classId);
// days are cut in timeZone (a PostgreSQL zone name).
nlohmann::json studentPage(Connection& db, int64_t studentId, const std::string& timeZone);
std::string classCsv(Connection& db, int64_t classId);

}  // namespace server
