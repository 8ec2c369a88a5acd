/*
 * Stores finished exams in SQLite and answers queries about them. A new exam first joins the
 * unsaved list, then a transaction writes the whole list; the list is emptied only once that has
 * succeeded. The queries combine the table with this list, so an exam that could not be written
 * still shows. With a prefs store, callbacks let the store write, save as text and restore the
 * same list. Table rows and held text use one column order, which the readers and writers here
 * must share.
 */
#include "exam/ExamHistory.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/SqlitePrefs.h"
#include "exam/ExamUpload.h"
#include "progress/ClassOutbox.h"
#include "progress/MemoryDatabase.h"
#include "progress/SqlQuery.h"

namespace exam {
namespace {

using progress::Query;

// Deleter of the connection own_ holds. A unique_ptr does not call it for null, so a history on
// someone else's store closes nothing.
void closeConnection(sqlite3* db) {
    sqlite3_close(db);
}

// The wrong words in one column: each pair typed, unit separator, expected; pairs
// separated by record separators, which no passage or typed text holds.
constexpr char kPairSeparator = '\x1e';
constexpr char kWordSeparator = '\x1f';

// Two wrong words become typed, unit separator, expected, record separator, typed, unit separator,
// expected. No words give an empty string, which wrongWordsFrom reads back as an empty list.
std::string wrongWordsText(const std::vector<WrongWord>& words) {
    std::string text;
    for (const WrongWord& word : words) {
        if (!text.empty()) text += kPairSeparator;
        text += word.typed + kWordSeparator + word.expected;
    }
    return text;
}

std::vector<WrongWord> wrongWordsFrom(const std::string& text) {
    std::vector<WrongWord> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(kPairSeparator, start);
        // The last pair has no separator after it, so it runs to the end of the text.
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t split = pair.find(kWordSeparator);
        // A piece without a word separator is dropped, while a pair with an empty side is kept.
        if (split != std::string::npos)
            words.push_back({pair.substr(0, split), pair.substr(split + 1)});
        start = end + 1;
    }
    return words;
}

// Stored numbers are taken within what an exam can hold, whatever the file says.
int within(int64_t value, int64_t low, int64_t high) {
    // Clamping happens in 64 bits before the cast, so the bounds passed in must themselves fit an
    // int.
    return static_cast<int>(std::clamp(value, low, high));
}

// This order fixes the bind numbers in write(), the column indexes in examFrom() and the field
// order in heldText() and heldFrom(). A new column has to be added to all of them and to the
// schema.
const char* const kColumns =
    "finishedAt, passage, passageTitle, minutes, penalty, ageGroup, layout, physical, "
    "secondsTaken, gross, errors, net, words, errorShare, verdict, wrongWords";

// Columns are numbered from 0 here, while write() binds from 1.
FinishedExam examFrom(Query& query) {
    FinishedExam exam;
    exam.finishedAt = query.integer(0);
    exam.passage = within(query.integer(1), 0, 1'000'000);
    exam.passageTitle = query.text(2);
    exam.rules.minutes = within(query.integer(3), 1, 60);
    exam.rules.penalty = within(query.integer(4), 0, 1000);
    // The clamp to 0..3 comes before the cast, so a stored 9 becomes 3 and not a value outside
    // that range.
    exam.rules.ageGroup = static_cast<AgeGroup>(within(query.integer(5), 0, 3));
    exam.layout = query.text(6) == "Q" ? 'Q' : 'F';
    exam.physical = query.integer(7) != 0;
    exam.secondsTaken = std::clamp(query.real(8), 0.0, 3600.0);
    exam.score.gross = within(query.integer(9), 0, 10'000'000);
    exam.score.errors = within(query.integer(10), 0, 10'000'000);
    // The score's minutes have no column of their own; they are taken from the rules.
    exam.score.minutes = exam.rules.minutes;
    exam.score.net = std::clamp(query.real(11), 0.0, 100'000.0);
    exam.score.words = std::clamp(query.real(12), 0.0, 20'000.0);
    exam.score.errorShare = std::clamp(query.real(13), 0.0, 100'000.0);
    exam.score.verdict = static_cast<Verdict>(within(query.integer(14), 0, 3));
    exam.score.wrongWords = wrongWordsFrom(query.text(15));
    return exam;
}

// Exams held in memory as text, for a store that keeps what it holds beside its file: a
// line an exam, its fields separated by group separators, in the columns' order.
constexpr char kFieldSeparator = '\x1d';

std::string number(double value) {
    char text[32];
    // 17 significant digits are enough for a double to read back as exactly the same value.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Nothing is escaped, so no text field may hold a group separator or a line break. The wrong words
// can share the line because they use two other separators.
std::string heldText(const std::vector<FinishedExam>& exams) {
    std::string text;
    for (const FinishedExam& exam : exams) {
        const ExamScore& score = exam.score;
        const std::vector<std::string> fields{std::to_string(exam.finishedAt),
                                              std::to_string(exam.passage),
                                              exam.passageTitle,
                                              std::to_string(exam.rules.minutes),
                                              std::to_string(exam.rules.penalty),
                                              std::to_string(static_cast<int>(exam.rules.ageGroup)),
                                              std::string(1, exam.layout),
                                              exam.physical ? "1" : "0",
                                              number(exam.secondsTaken),
                                              std::to_string(score.gross),
                                              std::to_string(score.errors),
                                              number(score.net),
                                              number(score.words),
                                              number(score.errorShare),
                                              std::to_string(static_cast<int>(score.verdict)),
                                              wrongWordsText(score.wrongWords)};
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) text += kFieldSeparator;
            text += fields[i];
        }
        text += '\n';
    }
    return text;
}

// What heldText wrote; a line that is not an exam's is left out.
std::vector<FinishedExam> heldFrom(const std::string& text) {
    std::vector<FinishedExam> exams;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::vector<std::string> fields;
        size_t from = start;
        for (;;) {
            const size_t split = text.find(kFieldSeparator, from);
            // A separator found past the line's end belongs to a later exam, so the rest of this
            // line is its last field.
            if (split == std::string::npos || split > end) {
                fields.push_back(text.substr(from, end - from));
                break;
            }
            fields.push_back(text.substr(from, split - from));
            from = split + 1;
        }
        // Moves on before the field count is checked, so that skipping a bad line cannot repeat
        // it.
        start = end + 1;
        // An exam without wrong words still has 16 fields, the last one empty.
        if (fields.size() != 16) continue;
        // strtoll gives 0 for text without digits and the clamp then applies, so an unreadable
        // minutes field becomes 1.
        auto integer = [](const std::string& field, int64_t low, int64_t high) {
            return std::clamp<int64_t>(std::strtoll(field.c_str(), nullptr, 10), low, high);
        };
        auto real = [](const std::string& field, double high) {
            return std::clamp(std::strtod(field.c_str(), nullptr), 0.0, high);
        };
        FinishedExam exam;
        exam.finishedAt = integer(fields[0], 0, INT64_MAX);
        exam.passage = static_cast<int>(integer(fields[1], 0, 1'000'000));
        exam.passageTitle = fields[2];
        exam.rules.minutes = static_cast<int>(integer(fields[3], 1, 60));
        exam.rules.penalty = static_cast<int>(integer(fields[4], 0, 1000));
        exam.rules.ageGroup = static_cast<AgeGroup>(integer(fields[5], 0, 3));
        exam.layout = fields[6] == "Q" ? 'Q' : 'F';
        exam.physical = fields[7] == "1";
        exam.secondsTaken = real(fields[8], 3600);
        exam.score.gross = static_cast<int>(integer(fields[9], 0, 10'000'000));
        exam.score.errors = static_cast<int>(integer(fields[10], 0, 10'000'000));
        exam.score.minutes = exam.rules.minutes;
        exam.score.net = real(fields[11], 100'000);
        exam.score.words = real(fields[12], 20'000);
        exam.score.errorShare = real(fields[13], 100'000);
        exam.score.verdict = static_cast<Verdict>(integer(fields[14], 0, 3));
        exam.score.wrongWords = wrongWordsFrom(fields[15]);
        exams.push_back(std::move(exam));
    }
    return exams;
}

// A strict comparison, as sorting requires: exams finished at the same time count as equal and
// keep their order in a stable sort.
bool newerFirst(const FinishedExam& a, const FinishedExam& b) {
    return a.finishedAt > b.finishedAt;
}

}  // namespace

// Used both for the in-memory table and for the migration, so the two have the same columns. The
// statements have no IF NOT EXISTS and fail where the table is already present. The index serves
// the ordering by time in recent().
const std::string& ExamHistory::schema() {
    static const std::string sql =
        "CREATE TABLE examResult ("
        "id INTEGER PRIMARY KEY, finishedAt INTEGER NOT NULL, passage INTEGER NOT NULL, "
        "passageTitle TEXT NOT NULL, minutes INTEGER NOT NULL, penalty INTEGER NOT NULL, "
        "ageGroup INTEGER NOT NULL, layout TEXT NOT NULL, physical INTEGER NOT NULL, "
        "secondsTaken REAL NOT NULL, gross INTEGER NOT NULL, errors INTEGER NOT NULL, "
        "net REAL NOT NULL, words REAL NOT NULL, errorShare REAL NOT NULL, "
        "verdict INTEGER NOT NULL, wrongWords TEXT NOT NULL);"
        "CREATE INDEX examResultByTime ON examResult(finishedAt);";
    return sql;
}

std::vector<engine::Migration> ExamHistory::migrations() {
    return {{4, schema()}};
}

// A history of its own in memory. The store's functions capture the raw connection, which stays
// valid only as long as own_ holds it, so they must not be used after this object is gone.
ExamHistory::ExamHistory() : own_(nullptr, &closeConnection) {
    sqlite3* db = progress::openInMemory(schema(), "the exams' table");
    own_.reset(db);
    store_.connection = [db] { return db; };
    store_.writeTransaction = [db](const std::function<bool(sqlite3*)>& body) {
        return progress::writeInTransaction(db, body);
    };
}

// Uses a store from elsewhere; own_ stays null because the connection is not this object's to
// close.
ExamHistory::ExamHistory(Store store) : own_(nullptr, &closeConnection), store_(std::move(store)) {}

// The callbacks capture this, so the object must stay at its address while they are registered.
ExamHistory::ExamHistory(engine::SqlitePrefs& prefs)
    : ExamHistory(progress::History::storeOf(prefs)) {
    // An exam that cannot be written waits with the store's own held writes: every later
    // commit tries it again, "all saved" waits for it, the last save at exit tries it, and
    // a page keeps it beside its file for the next start.
    release_ = prefs.holdWrites({.holds = [this] { return !unsaved_.empty(); },
                                 .write = [this](sqlite3* db) { return writeHeld(db); },
                                 .written = [this] { unsaved_.clear(); },
                                 .name = "exams",
                                 .save = [this] { return heldText(unsaved_); },
                                 .restore =
                                     [this](const std::string& text) {
                                         // Restored exams are appended, so those already waiting
                                         // in the list are kept.
                                         for (FinishedExam& exam : heldFrom(text))
                                             unsaved_.push_back(std::move(exam));
                                     }});
}

// Ends the registration made with the prefs, whose callbacks point to this object. Without one,
// release_ is empty and is not called.
ExamHistory::~ExamHistory() {
    if (release_) release_();
}

// Runs inside the caller's transaction and stops at the first failure. It leaves the unsaved list
// alone: clearing it here would lose the exams if the transaction then failed to commit.
bool ExamHistory::writeHeld(sqlite3* db) const {
    // While the student is in a class, each exam waits in the outbox too, written in the
    // same transaction, so that it is sent exactly when it is kept.
    const bool toClass = sendsToClass && sendsToClass();
    for (const FinishedExam& kept : unsaved_) {
        if (!write(db, kept)) return false;
        if (toClass) {
            // One id goes into both the outbox entry and the upload body. It is made anew on each
            // attempt.
            const std::string id = progress::classOutbox::newId();
            if (!progress::classOutbox::add(db, {id, "exam", uploadBody(id, kept)})) return false;
        }
    }
    return true;
}

bool ExamHistory::write(sqlite3* db, const FinishedExam& finished) const {
    const std::string sql = std::string("INSERT INTO examResult (") + kColumns +
                            ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    Query insert(db, sql.c_str());
    const ExamScore& score = finished.score;
    // The chain binds all 16 placeholders in the order of kColumns and returns what run() reports.
    return insert.bind(1, finished.finishedAt)
        .bind(2, int64_t{finished.passage})
        .bind(3, finished.passageTitle)
        .bind(4, int64_t{finished.rules.minutes})
        .bind(5, int64_t{finished.rules.penalty})
        .bind(6, static_cast<int64_t>(finished.rules.ageGroup))
        .bind(7, std::string(1, finished.layout))
        .bind(8, int64_t{finished.physical ? 1 : 0})
        .bind(9, finished.secondsTaken)
        .bind(10, int64_t{score.gross})
        .bind(11, int64_t{score.errors})
        .bind(12, score.net)
        .bind(13, score.words)
        .bind(14, score.errorShare)
        .bind(15, static_cast<int64_t>(score.verdict))
        .bind(16, wrongWordsText(score.wrongWords))
        .run();
}

// Returns whether the exam was written. On false it stays in the unsaved list, and the next call
// tries the whole list again.
bool ExamHistory::record(const FinishedExam& finished) {
    unsaved_.push_back(finished);
    ++changes_;
    bool written = false;
    // With saveHeld the list is not cleared here; the written callback registered with the prefs
    // does that. Otherwise this method runs the transaction and clears the list itself.
    if (store_.saveHeld) {
        written = store_.saveHeld();
    } else {
        written = store_.writeTransaction &&
                  store_.writeTransaction([this](sqlite3* db) { return writeHeld(db); });
        if (written) unsaved_.clear();
    }
    // Called even after a failed write, because the exam already counts in the results of
    // recent(), best() and count().
    if (onChange) onChange();
    return written;
}

// Asks the table for a full count of rows, since any unsaved exam may be older than all of them.
// With 2 unsaved and 5 stored, a count of 5 sorts 7 exams and cuts off the 2 oldest.
std::vector<FinishedExam> ExamHistory::recent(size_t count) {
    std::vector<FinishedExam> exams(unsaved_.begin(), unsaved_.end());
    const std::string sql = std::string("SELECT ") + kColumns +
                            " FROM examResult ORDER BY finishedAt DESC, id DESC LIMIT ?";
    Query query(store_.connection ? store_.connection() : nullptr, sql.c_str());
    query.bind(1, static_cast<int64_t>(count));
    while (query.row()) exams.push_back(examFrom(query));
    // At equal times the stable sort leaves unsaved exams before stored ones, and stored ones by
    // descending id.
    std::stable_sort(exams.begin(), exams.end(), newerFirst);
    if (exams.size() > count) exams.resize(count);
    return exams;
}

// One stored row is enough, as only the table's best can compete with the unsaved exams. Among
// equal stored speeds the lowest id is chosen; max_element keeps the first of equals, so an
// unsaved exam wins a tie with a stored one.
std::optional<FinishedExam> ExamHistory::best() {
    std::vector<FinishedExam> exams(unsaved_.begin(), unsaved_.end());
    const std::string sql =
        std::string("SELECT ") + kColumns + " FROM examResult ORDER BY net DESC, id LIMIT 1";
    Query query(store_.connection ? store_.connection() : nullptr, sql.c_str());
    if (query.row()) exams.push_back(examFrom(query));
    if (exams.empty()) return std::nullopt;
    return *std::max_element(
        exams.begin(), exams.end(),
        [](const FinishedExam& a, const FinishedExam& b) { return a.score.net < b.score.net; });
}

// The two numbers can be added because an exam leaves the unsaved list once it is written. If the
// query gives no row, only the unsaved exams count.
size_t ExamHistory::count() {
    Query query(store_.connection ? store_.connection() : nullptr,
                "SELECT COUNT(*) FROM examResult");
    const size_t stored = query.row() ? static_cast<size_t>(query.integer(0)) : 0;
    return stored + unsaved_.size();
}

// The set merges a passage that is both stored and unsaved. Stored numbers are clamped as in
// examFrom(), so both give the same passage for a row.
std::set<int> ExamHistory::typedPassages() {
    std::set<int> passages;
    for (const FinishedExam& kept : unsaved_) passages.insert(kept.passage);
    Query query(store_.connection ? store_.connection() : nullptr,
                "SELECT DISTINCT passage FROM examResult");
    while (query.row()) passages.insert(within(query.integer(0), 0, 1'000'000));
    return passages;
}

}  // namespace exam
