#pragma once

// Every finished exam, kept in a table of the preference file: what was typed against,
// under which rules, and every figure of its score. Read for the progress screen (the
// last ones, the best) and for the exam menu (which passages have been typed).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "exam/FinishedExam.h"
#include "progress/History.h"

namespace exam {

class ExamHistory {
  public:
    inline static ExamHistory* Instance = nullptr;  // set by main() and the tests; may be null

    // The connection to read with and the write transaction a record runs in, as the
    // history of levels has them.
    using Store = progress::History::Store;

    // A history of its own in memory, for tests and for a run without a preference file.
    ExamHistory();
    explicit ExamHistory(Store store);
    // The exams in the preference file, opened with migrations() among its steps.
    explicit ExamHistory(engine::SqlitePrefs& prefs);
    ~ExamHistory();
    ExamHistory(const ExamHistory&) = delete;
    ExamHistory& operator=(const ExamHistory&) = delete;

    // The statements that make the table as it is now, and the schema steps that make it.
    static const std::string& schema();
    static std::vector<engine::Migration> migrations();

    // Writes the exam in one transaction. One that cannot be written is kept in memory,
    // shown with the rest, and written with the next record that succeeds; the answer says
    // whether everything kept is now in the file.
    bool record(const FinishedExam& finished);
    // The last count exams, newest first.
    std::vector<FinishedExam> recent(size_t count);
    // The exam with the highest net strokes a minute.
    std::optional<FinishedExam> best();
    size_t count();
    // The passages (first passage of each exam) typed so far.
    std::set<int> typedPassages();

    // Goes up with every record, so that a reader can tell when to read again.
    uint64_t changeCount() const { return changes_; }

    // Whether each exam recorded also waits in the class outbox (while the student is in a
    // class); asked inside the transaction that records it.
    std::function<bool()> sendsToClass;
    // Called after a record, so that the outbox can be sent.
    std::function<void()> onChange;

  private:
    bool write(sqlite3* db, const FinishedExam& finished) const;
    // Writes every exam held, in the caller's transaction.
    bool writeHeld(sqlite3* db) const;

    std::unique_ptr<sqlite3, void (*)(sqlite3*)> own_;
    Store store_;
    std::vector<FinishedExam> unsaved_;
    uint64_t changes_ = 0;
    // Takes the held exams back from the store at destruction.
    std::function<void()> release_;
};

}  // namespace exam
