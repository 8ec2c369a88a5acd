/*
 * Reads uploaded levels and exams out of JSON and stores them for one student. parsedResults
 * checks the whole batch and turns each record into a LevelResult or an ExamResult; storeResults
 * then writes them one by one. Besides its own row, a level adds to running totals: the student's,
 * those of each key, and those of each mistaken pair. These totals are added to and never
 * recomputed here, so a level must be counted exactly once. That rests on the insert telling a new
 * row from a repeat, and on the caller's transaction around storeResults.
 */
#include "server/Results.h"

#include <algorithm>

#include "content/Categories.h"
#include "progress/Speed.h"
#include "progress/StoredBounds.h"
#include "server/Database.h"
#include "server/Fields.h"

namespace server {

namespace {

namespace bounds = progress::storedBounds;
using nlohmann::json;

// Accepts 1 to 100 plain characters, so an empty id is refused although rawTextField allows one.
// The cast to unsigned char is needed because std::isalnum is undefined for negative values.
std::string idField(const json& record) {
    std::string id = rawTextField(record, "id", 100);
    const bool plain = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
               c == ':';
    });
    if (!plain) throw BadRequest("id must be 1 to 100 letters, digits or - _ . :");
    return id;
}

// zayifTuslar is accepted beside the listed categories.
bool knownCategory(const std::string& key) {
    return key == categories::zayifTuslar ||
           std::find(categories::all.begin(), categories::all.end(), key) != categories::all.end();
}

// Builds a level field by field; the first bad field throws and nothing of the record is kept. The
// int casts follow the range checks.
LevelResult levelOf(const json& record) {
    LevelResult result{idField(record), {}};
    auto& level = result.level;
    level.finishedAt = integerField(record, "finishedAt", 0, bounds::latestDay);
    level.category = rawTextField(record, "category", 40);
    if (!knownCategory(level.category)) throw BadRequest("unknown category");
    level.levelI = static_cast<int>(integerField(record, "levelI", 0, bounds::mostLevelIndex));
    // At most one byte, then exactly F or Q, so layout[0] below exists.
    const std::string layout = rawTextField(record, "layout", 1);
    if (layout != "F" && layout != "Q") throw BadRequest("layout must be F or Q");
    level.layout = layout[0];
    level.physical = booleanField(record, "physical");
    level.seconds =
        static_cast<float>(realField(record, "seconds", 0, bounds::mostSecondsOfALevel));
    level.total = static_cast<int>(integerField(record, "total", 0, bounds::mostKeysOfALevel));
    // total is read first because it is the upper bound here: with total 50, a right of 51 is
    // refused.
    level.right = static_cast<int>(integerField(record, "right", 0, level.total));
    for (const auto& key : arrayField(record, "keys", bounds::mostKeysOfALevel)) {
        progress::JudgedKey judged;
        // Up to 8 bytes, not characters, since one character can take several bytes in UTF-8.
        // expected must not be empty, but given may be; storeLevel counts an empty given as an
        // error and leaves it out of the confusions.
        judged.expected = rawTextField(key, "expected", 8);
        judged.given = rawTextField(key, "given", 8);
        judged.sincePrevious =
            static_cast<float>(realField(key, "sincePrevious", 0, bounds::mostSecondsOfAKey));
        if (judged.expected.empty()) throw BadRequest("a key's expected character is empty");
        level.keys.push_back(std::move(judged));
    }
    return result;
}

// Takes the exam's figures as sent, each checked against its own range; they are not worked out
// again from one another. net alone may be negative, and errorShare is a share from 0 to 1.
ExamResult examOf(const json& record) {
    ExamResult exam;
    exam.id = idField(record);
    exam.finishedAt = integerField(record, "finishedAt", 0, bounds::latestDay);
    exam.passageTitle = textField(record, "passageTitle", 200);
    exam.minutes = static_cast<int>(integerField(record, "minutes", 1, 120));
    exam.penalty = realField(record, "penalty", 0, 1e6);
    exam.gross = realField(record, "gross", 0, 1e6);
    exam.errors = static_cast<int>(integerField(record, "errors", 0, 1'000'000));
    exam.net = realField(record, "net", -1e6, 1e6);
    exam.words = static_cast<int>(integerField(record, "words", 0, 1'000'000));
    exam.errorShare = realField(record, "errorShare", 0, 1);
    exam.verdict = textField(record, "verdict", 60);
    // Rebuilt from the two checked fields, so any other member of an uploaded word is dropped and
    // not stored.
    exam.wrongWords = json::array();
    for (const auto& word : arrayField(record, "wrongWords", 10'000))
        exam.wrongWords.push_back({{"typed", rawTextField(word, "typed", 400)},
                                   {"expected", rawTextField(word, "expected", 400)}});
    return exam;
}

// Writes the keys in the form that is stored with the level and also unpacked by the SQL in
// storeLevel. The member names must match the column names listed there, capital P included.
json keysOf(const progress::PlayedLevel& level) {
    json keys = json::array();
    for (const auto& key : level.keys)
        keys.push_back({{"expected", key.expected},
                        {"given", key.given},
                        {"sincePrevious", key.sincePrevious}});
    return keys;
}

// Stores one level and adds it to the totals. Run it in a transaction: if the level row were kept
// and a later statement failed, sending the level again would look like a repeat and its keys
// would never be counted.
void storeLevel(Connection& db, const std::string& student, const LevelResult& result) {
    const auto& level = result.level;
    const auto speed = progress::speedOf(level);
    const std::string keys = keysOf(level).dump();
    // RETURNING gives a row only when the insert took place; on a conflict there is none, which is
    // how a repeat is known. A level without a speed passes an empty Param, and a speed above
    // mostCpm is stored as mostCpm.
    const auto inserted = db.exec(
        "INSERT INTO levels (student_id, device_id, finished_at, category, level_i, layout, "
        "physical, seconds, right_keys, total_keys, net_cpm, keys) VALUES ($1, $2, "
        "to_timestamp($3), $4, $5, $6, $7, $8, $9, $10, $11, $12::jsonb) "
        "ON CONFLICT DO NOTHING RETURNING 1",
        {student, result.id, std::to_string(level.finishedAt), level.category,
         std::to_string(level.levelI), std::string(1, level.layout), level.physical ? "t" : "f",
         std::to_string(level.seconds), std::to_string(level.right), std::to_string(level.total),
         speed ? Param(std::to_string(std::min<double>(speed->netCpm, bounds::mostCpm))) : Param(),
         keys});
    if (inserted.rows() == 0) return;  // a repeat
    // Levels can arrive late or out of order. greatest keeps last_active from moving back, and in
    // PostgreSQL it ignores a null, so a first result sets it.
    db.exec(
        "UPDATE students SET levels = levels + 1, keys = keys + $2, right_keys = right_keys + $3, "
        "seconds = seconds + $4, last_active = greatest(last_active, to_timestamp($5)) "
        "WHERE id = $1",
        {student, std::to_string(level.total), std::to_string(level.right),
         std::to_string(level.seconds), std::to_string(level.finishedAt)});
    const std::string pause = std::to_string(progress::pauseAfterSeconds);
    // Grouping by expected first gives one row for each key, as ON CONFLICT DO UPDATE cannot
    // change the same row twice in one statement. Only times above 0 and up to the pause limit are
    // summed. Three presses of a, given a after 0.2 s, s after 0.3 s and a with time 0, add
    // presses 3, errors 1, timed 2 and about 0.5 seconds, if the limit is above 0.3.
    db.exec(
        "INSERT INTO student_keys (student_id, expected, presses, errors, timed, seconds) "
        "SELECT $1, k.expected, count(*), count(*) FILTER (WHERE k.given <> k.expected), "
        "count(*) FILTER (WHERE k.\"sincePrevious\" > 0 AND k.\"sincePrevious\" <= $3), "
        "coalesce(sum(k.\"sincePrevious\") FILTER (WHERE k.\"sincePrevious\" > 0 AND "
        "k.\"sincePrevious\" <= $3), 0) "
        "FROM jsonb_to_recordset($2::jsonb) AS k(expected text, given text, \"sincePrevious\" "
        "double precision) GROUP BY k.expected "
        "ON CONFLICT (student_id, expected) DO UPDATE SET presses = student_keys.presses + "
        "excluded.presses, errors = student_keys.errors + excluded.errors, timed = "
        "student_keys.timed + excluded.timed, seconds = student_keys.seconds + excluded.seconds",
        {student, keys, pause});
    // Counts each pair of expected and given that differ. The same mistake made twice in a level
    // adds 2 to one row.
    db.exec(
        "INSERT INTO student_confusions (student_id, expected, given, count) "
        "SELECT $1, k.expected, k.given, count(*) "
        "FROM jsonb_to_recordset($2::jsonb) AS k(expected text, given text) "
        "WHERE k.given <> k.expected AND k.given <> '' GROUP BY k.expected, k.given "
        "ON CONFLICT (student_id, expected, given) DO UPDATE SET count = "
        "student_confusions.count + excluded.count",
        {student, keys});
}

// Follows the same pattern as a level, but an exam adds to no totals: a new one only moves
// last_active forward, and a repeat changes nothing.
void storeExam(Connection& db, const std::string& student, const ExamResult& exam) {
    const auto inserted = db.exec(
        "INSERT INTO exams (student_id, device_id, finished_at, passage_title, minutes, penalty, "
        "gross, errors, net, words, error_share, verdict, wrong_words) VALUES ($1, $2, "
        "to_timestamp($3), $4, $5, $6, $7, $8, $9, $10, $11, $12, $13::jsonb) "
        "ON CONFLICT DO NOTHING RETURNING 1",
        {student, exam.id, std::to_string(exam.finishedAt), exam.passageTitle,
         std::to_string(exam.minutes), std::to_string(exam.penalty), std::to_string(exam.gross),
         std::to_string(exam.errors), std::to_string(exam.net), std::to_string(exam.words),
         std::to_string(exam.errorShare), exam.verdict, exam.wrongWords.dump()});
    if (inserted.rows() == 0) return;
    db.exec(
        "UPDATE students SET last_active = greatest(last_active, to_timestamp($2)) WHERE id = $1",
        {student, std::to_string(exam.finishedAt)});
}

}  // namespace

// Parses every record before returning, so one bad record refuses the whole batch before a row is
// written. kind decides which set of fields is read.
std::vector<UploadedResult> parsedResults(const json& body) {
    std::vector<UploadedResult> results;
    for (const auto& record : arrayField(body, "results", mostResultsInABatch)) {
        const std::string kind = rawTextField(record, "kind", 10);
        if (kind == "level")
            results.emplace_back(levelOf(record));
        else if (kind == "exam")
            results.emplace_back(examOf(record));
        else
            throw BadRequest("kind must be level or exam");
    }
    return results;
}

// Answers the identifiers in the order of results, repeats included. If one batch holds the same
// level twice, the second insert meets the first, so it is counted once and listed twice.
std::vector<std::string> storeResults(Connection& connection, int64_t studentId,
                                      const std::vector<UploadedResult>& results) {
    const std::string student = std::to_string(studentId);
    std::vector<std::string> accepted;
    for (const auto& result : results) {
        if (const auto* level = std::get_if<LevelResult>(&result)) {
            storeLevel(connection, student, *level);
            accepted.push_back(level->id);
        } else {
            const auto& exam = std::get<ExamResult>(result);
            storeExam(connection, student, exam);
            accepted.push_back(exam.id);
        }
    }
    return accepted;
}

}  // namespace server
