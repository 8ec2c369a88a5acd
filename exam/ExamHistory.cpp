#include "exam/ExamHistory.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/SqlitePrefs.h"
#include "progress/MemoryDatabase.h"
#include "progress/SqlQuery.h"

namespace exam {
namespace {

using progress::Query;

void closeConnection(sqlite3* db) {
    sqlite3_close(db);
}

// The wrong words in one column: each pair typed, unit separator, expected; pairs
// separated by record separators, which no passage or typed text holds.
constexpr char kPairSeparator = '\x1e';
constexpr char kWordSeparator = '\x1f';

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
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t split = pair.find(kWordSeparator);
        if (split != std::string::npos)
            words.push_back({pair.substr(0, split), pair.substr(split + 1)});
        start = end + 1;
    }
    return words;
}

// Stored numbers are taken within what an exam can hold, whatever the file says.
int within(int64_t value, int64_t low, int64_t high) {
    return static_cast<int>(std::clamp(value, low, high));
}

const char* const kColumns =
    "finishedAt, passage, passageTitle, minutes, penalty, ageGroup, layout, physical, "
    "secondsTaken, gross, errors, net, words, errorShare, verdict, wrongWords";

FinishedExam examFrom(Query& query) {
    FinishedExam exam;
    exam.finishedAt = query.integer(0);
    exam.passage = within(query.integer(1), 0, 1'000'000);
    exam.passageTitle = query.text(2);
    exam.rules.minutes = within(query.integer(3), 1, 60);
    exam.rules.penalty = within(query.integer(4), 0, 1000);
    exam.rules.ageGroup = static_cast<AgeGroup>(within(query.integer(5), 0, 3));
    exam.layout = query.text(6) == "Q" ? 'Q' : 'F';
    exam.physical = query.integer(7) != 0;
    exam.secondsTaken = std::clamp(query.real(8), 0.0, 3600.0);
    exam.score.gross = within(query.integer(9), 0, 10'000'000);
    exam.score.errors = within(query.integer(10), 0, 10'000'000);
    exam.score.minutes = exam.rules.minutes;
    exam.score.net = std::clamp(query.real(11), 0.0, 100'000.0);
    exam.score.words = std::clamp(query.real(12), 0.0, 20'000.0);
    exam.score.errorShare = std::clamp(query.real(13), 0.0, 100'000.0);
    exam.score.verdict = static_cast<Verdict>(within(query.integer(14), 0, 3));
    exam.score.wrongWords = wrongWordsFrom(query.text(15));
    return exam;
}

bool newerFirst(const FinishedExam& a, const FinishedExam& b) {
    return a.finishedAt > b.finishedAt;
}

}  // namespace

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

ExamHistory::ExamHistory() : own_(nullptr, &closeConnection) {
    sqlite3* db = progress::openInMemory(schema(), "the exams' table");
    own_.reset(db);
    store_.connection = [db] { return db; };
    store_.writeTransaction = [db](const std::function<bool(sqlite3*)>& body) {
        return progress::writeInTransaction(db, body);
    };
}

ExamHistory::ExamHistory(Store store) : own_(nullptr, &closeConnection), store_(std::move(store)) {}

ExamHistory::ExamHistory(engine::SqlitePrefs& prefs)
    : ExamHistory(Store{[&prefs] { return prefs.connection(); },
                        [&prefs](const std::function<bool(sqlite3*)>& body) {
                            return prefs.writeTransaction(body);
                        },
                        {}}) {}

ExamHistory::~ExamHistory() = default;

bool ExamHistory::write(sqlite3* db, const FinishedExam& finished) const {
    const std::string sql = std::string("INSERT INTO examResult (") + kColumns +
                            ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    Query insert(db, sql.c_str());
    const ExamScore& score = finished.score;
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

bool ExamHistory::record(const FinishedExam& finished) {
    unsaved_.push_back(finished);
    ++changes_;
    const bool written = store_.writeTransaction && store_.writeTransaction([this](sqlite3* db) {
        for (const FinishedExam& kept : unsaved_) {
            if (!write(db, kept)) return false;
        }
        return true;
    });
    if (written) unsaved_.clear();
    return written;
}

std::vector<FinishedExam> ExamHistory::recent(size_t count) {
    std::vector<FinishedExam> exams(unsaved_.begin(), unsaved_.end());
    const std::string sql = std::string("SELECT ") + kColumns +
                            " FROM examResult ORDER BY finishedAt DESC, id DESC LIMIT ?";
    Query query(store_.connection ? store_.connection() : nullptr, sql.c_str());
    query.bind(1, static_cast<int64_t>(count));
    while (query.row()) exams.push_back(examFrom(query));
    std::stable_sort(exams.begin(), exams.end(), newerFirst);
    if (exams.size() > count) exams.resize(count);
    return exams;
}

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

size_t ExamHistory::count() {
    Query query(store_.connection ? store_.connection() : nullptr,
                "SELECT COUNT(*) FROM examResult");
    const size_t stored = query.row() ? static_cast<size_t>(query.integer(0)) : 0;
    return stored + unsaved_.size();
}

std::set<int> ExamHistory::typedPassages() {
    std::set<int> passages;
    for (const FinishedExam& kept : unsaved_) passages.insert(kept.passage);
    Query query(store_.connection ? store_.connection() : nullptr,
                "SELECT DISTINCT passage FROM examResult");
    while (query.row()) passages.insert(within(query.integer(0), 0, 1'000'000));
    return passages;
}

}  // namespace exam
