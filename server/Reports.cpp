/*
 * Builds what a teacher reads about a class or a student, as JSON or CSV. The class table and the
 * CSV share one query, studentRows, and pick its columns by position, so a change to its SELECT
 * list must be followed in both. Missing figures stay null from the database to the JSON, and
 * become empty cells in the CSV. None of these functions checks who is asking; the caller does
 * that first.
 */
#include "server/Reports.h"

#include "server/Database.h"

namespace server {

namespace {

using nlohmann::json;

// Keeps "no figure yet" apart from zero: a null column becomes a JSON null.
json realOrNull(const Result& result, int row, int column) {
    return result.isNull(row, column) ? json() : json(result.real(row, column));
}

json textOrNull(const Result& result, int row, int column) {
    return result.isNull(row, column) ? json() : json(result.text(row, column));
}

// One row for each student of the class, columns 0 to 9. The ten newest levels with a speed are
// picked in the inner SELECT and averaged outside it, since a LIMIT beside avg would apply to the
// single averaged row. Both joins are LEFT JOIN ... ON true, so a student without levels or exams
// still has a row, with nulls. Net and verdict come from the same exam, the one with the highest
// net. The CASE avoids a division by zero, and the id settles the order of equal names.
Result studentRows(Connection& db, int64_t classId) {
    return db.exec(
        "SELECT s.id, s.name, s.levels, s.keys, s.seconds, "
        "CASE WHEN s.keys > 0 THEN s.right_keys::float8 / s.keys END, "
        "to_char(s.last_active AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'), "
        "recent.cpm, best.net, best.verdict "
        "FROM students s "
        "LEFT JOIN LATERAL (SELECT avg(r.net_cpm) AS cpm FROM (SELECT net_cpm FROM levels "
        "  WHERE student_id = s.id AND net_cpm IS NOT NULL ORDER BY finished_at DESC LIMIT $2) r"
        ") recent ON true "
        "LEFT JOIN LATERAL (SELECT net, verdict FROM exams WHERE student_id = s.id "
        "  ORDER BY net DESC LIMIT 1) best ON true "
        "WHERE s.class_id = $1 ORDER BY s.name, s.id",
        {std::to_string(classId), std::to_string(recentLevels)});
}

// Makes one CSV cell. The apostrophe goes in before the quoting, so it ends up inside the quotes.
// A plain Ada passes unchanged, =1+2 becomes '=1+2, and Ada "A", B becomes "Ada ""A"", B".
std::string csvCell(const std::string& text) {
    std::string cell = text;
    // A cell a spreadsheet would take as a formula is kept as text.
    if (!cell.empty() && std::string("=+-@\t\r").find(cell[0]) != std::string::npos)
        cell = "'" + cell;
    if (cell.find_first_of(",\"\n\r") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

json classStudents(Connection& db, int64_t classId) {
    const auto rows = studentRows(db, classId);
    json students = json::array();
    for (int i = 0; i < rows.rows(); ++i)
        students.push_back({{"id", rows.integer(i, 0)},
                            {"name", rows.text(i, 1)},
                            {"levels", rows.integer(i, 2)},
                            {"keys", rows.integer(i, 3)},
                            {"timePractised", rows.real(i, 4)},
                            {"accuracy", realOrNull(rows, i, 5)},
                            {"lastActive", textOrNull(rows, i, 6)},
                            {"recentNetCpm", realOrNull(rows, i, 7)},
                            {"bestExamNet", realOrNull(rows, i, 8)},
                            {"bestExamVerdict", textOrNull(rows, i, 9)}});
    return students;
}

// Gathers a student's page from four queries, one for each list. Each list is first set to an
// empty array, so a student with nothing in it gets [] and not null.
json studentPage(Connection& db, int64_t studentId, const std::string& timeZone) {
    const std::string student = std::to_string(studentId);
    json page;
    // The day is cut in the given zone: with Europe/Istanbul, three hours ahead of UTC, a level
    // finished at 22:30 UTC belongs to the next day. Accuracy is weighted by keys: levels of 90
    // right in 100 and 10 right in 20 give 100 / 120 = 0.83, not the mean of 0.9 and 0.5. The
    // speed is a plain mean of the levels that have one.
    const auto days = db.exec(
        "SELECT to_char(finished_at AT TIME ZONE $2, 'YYYY-MM-DD') AS day, count(*), "
        "sum(total_keys), sum(seconds), avg(net_cpm), "
        "CASE WHEN sum(total_keys) > 0 THEN sum(right_keys)::float8 / sum(total_keys) END "
        "FROM levels WHERE student_id = $1 GROUP BY day ORDER BY day",
        {student, timeZone});
    page["days"] = json::array();
    for (int i = 0; i < days.rows(); ++i)
        page["days"].push_back({{"day", days.text(i, 0)},
                                {"levels", days.integer(i, 1)},
                                {"keys", days.integer(i, 2)},
                                {"seconds", days.real(i, 3)},
                                {"netCpm", realOrNull(days, i, 4)},
                                {"accuracy", realOrNull(days, i, 5)}});
    // The mean divides by timed, the presses whose time was counted, and not by presses, which has
    // them all. With none timed it is null.
    const auto keys = db.exec(
        "SELECT expected, presses, errors, CASE WHEN timed > 0 THEN seconds / timed END "
        "FROM student_keys WHERE student_id = $1 ORDER BY expected",
        {student});
    page["keys"] = json::array();
    for (int i = 0; i < keys.rows(); ++i)
        page["keys"].push_back({{"key", keys.text(i, 0)},
                                {"presses", keys.integer(i, 1)},
                                {"errors", keys.integer(i, 2)},
                                {"meanSeconds", realOrNull(keys, i, 3)}});
    // Commonest first and cut at 50; expected and given settle ties, so equal counts keep the same
    // order between calls.
    const auto confusions = db.exec(
        "SELECT expected, given, count FROM student_confusions WHERE student_id = $1 "
        "ORDER BY count DESC, expected, given LIMIT 50",
        {student});
    page["confusions"] = json::array();
    for (int i = 0; i < confusions.rows(); ++i)
        page["confusions"].push_back({{"expected", confusions.text(i, 0)},
                                      {"given", confusions.text(i, 1)},
                                      {"count", confusions.integer(i, 2)}});
    // The newest 100 exams. The id sent out is device_id, the identifier the device made, and
    // finished_at goes back to seconds since 1970, the form it was uploaded in. The stored
    // wrong_words text is parsed again so that it nests as an array and not as a quoted string.
    const auto exams = db.exec(
        "SELECT device_id, extract(epoch FROM finished_at)::bigint, passage_title, minutes, "
        "penalty, gross, errors, net, words, error_share, verdict, wrong_words "
        "FROM exams WHERE student_id = $1 ORDER BY finished_at DESC LIMIT 100",
        {student});
    page["exams"] = json::array();
    for (int i = 0; i < exams.rows(); ++i)
        page["exams"].push_back({{"id", exams.text(i, 0)},
                                 {"finishedAt", exams.integer(i, 1)},
                                 {"passageTitle", exams.text(i, 2)},
                                 {"minutes", exams.integer(i, 3)},
                                 {"penalty", exams.real(i, 4)},
                                 {"gross", exams.real(i, 5)},
                                 {"errors", exams.integer(i, 6)},
                                 {"net", exams.real(i, 7)},
                                 {"words", exams.integer(i, 8)},
                                 {"errorShare", exams.real(i, 9)},
                                 {"verdict", exams.text(i, 10)},
                                 {"wrongWords", json::parse(exams.text(i, 11))}});
    return page;
}

std::string classCsv(Connection& db, int64_t classId) {
    const auto rows = studentRows(db, classId);
    std::string csv =
        "name,levels,keys,timePractised,recentNetCpm,accuracy,bestExamNet,bestExamVerdict,"
        "lastActive\r\n";
    for (int i = 0; i < rows.rows(); ++i) {
        // A null column gives an empty cell.
        const auto cell = [&](int column) {
            return rows.isNull(i, column) ? std::string() : csvCell(rows.text(i, column));
        };
        // The cells follow the header line above, not the query: recent speed is column 7,
        // accuracy 5, and last activity, column 6, comes last. Change the two together.
        csv += cell(1) + "," + cell(2) + "," + cell(3) + "," + cell(4) + "," + cell(7) + "," +
               cell(5) + "," + cell(8) + "," + cell(9) + "," + cell(6) + "\r\n";
    }
    return csv;
}

}  // namespace server
