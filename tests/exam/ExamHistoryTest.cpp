/*
 * Records made-up exams in ExamHistory and reads them back over three kinds of store: none at all,
 * hand-written callbacks on an in-memory database, and SqlitePrefs on a real file. Writes are
 * refused on purpose, by a flag or by a trigger that aborts the insert. A refused exam must still
 * be counted by the history at once and reach the store with a later write. The last test adds the
 * class outbox, whose row must be kept or refused together with the exam it describes.
 */
#include "exam/ExamHistory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "exam/StoreSteps.h"
#include "progress/ClassOutbox.h"
#include "tests/support/TempFolder.h"

namespace {

// Only the time, the passage and the net speed differ between exams. The other figures are set by
// hand, not scored, so they need not agree with each other; the tests only look for the same
// values again.
exam::FinishedExam finishedAt(int64_t when, int passage, double net) {
    exam::FinishedExam finished;
    finished.finishedAt = when;
    finished.passage = passage;
    finished.passageTitle = "Sabah";
    finished.rules.minutes = 5;
    finished.rules.penalty = 10;
    finished.rules.ageGroup = exam::AgeGroup::from13To16;
    finished.layout = 'Q';
    finished.physical = true;
    finished.secondsTaken = 300;
    finished.score.gross = 900;
    finished.score.errors = 3;
    finished.score.net = net;
    finished.score.words = net / 5;
    finished.score.errorShare = 0.3;
    finished.score.verdict = exam::Verdict::tooSlow;
    // Typed word first, expected word second: a wrong word, a word left out and a word too many.
    // The two empty sides must come back as empty text.
    finished.score.wrongWords = {{"evde", "ev"}, {"", "de"}, {"çok", ""}};
    return finished;
}

TEST(ExamHistory, KeepsEveryFigureAndAnswersRecentBestAndTypedPassages) {
    exam::ExamHistory history;
    EXPECT_FALSE(history.best().has_value());
    // The times are recorded out of order, 100, 300, 200, so recent(2) must sort by finishing
    // time: the order of recording would give 200 before 300. Passage 2 comes twice but counts
    // once among the typed passages.
    EXPECT_TRUE(history.record(finishedAt(100, 2, 150)));
    EXPECT_TRUE(history.record(finishedAt(300, 0, 120)));
    EXPECT_TRUE(history.record(finishedAt(200, 2, 90)));
    EXPECT_EQ(history.count(), 3u);

    const std::vector<exam::FinishedExam> recent = history.recent(2);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].finishedAt, 300);
    EXPECT_EQ(recent[1].finishedAt, 200);
    const exam::FinishedExam& read = recent[1];
    EXPECT_EQ(read.passageTitle, "Sabah");
    EXPECT_EQ(read.rules.minutes, 5);
    EXPECT_EQ(read.rules.penalty, 10);
    EXPECT_EQ(read.rules.ageGroup, exam::AgeGroup::from13To16);
    EXPECT_EQ(read.layout, 'Q');
    EXPECT_TRUE(read.physical);
    EXPECT_EQ(read.score.gross, 900);
    EXPECT_EQ(read.score.errors, 3);
    EXPECT_DOUBLE_EQ(read.score.errorShare, 0.3);
    EXPECT_EQ(read.score.verdict, exam::Verdict::tooSlow);
    ASSERT_EQ(read.score.wrongWords.size(), 3u);
    EXPECT_EQ(read.score.wrongWords[1].typed, "");
    EXPECT_EQ(read.score.wrongWords[1].expected, "de");
    EXPECT_EQ(read.score.wrongWords[2].expected, "");

    // The best exam is the oldest one, so it is not among the two recent ones read above.
    EXPECT_DOUBLE_EQ(history.best()->score.net, 150);
    EXPECT_EQ(history.typedPassages(), (std::set<int>{0, 2}));
}

TEST(ExamHistory, AnExamThatCannotBeWrittenIsShownAndWrittenWithTheNext) {
    exam::ExamHistory inMemory;
    bool refuse = true;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, exam::ExamHistory::schema().c_str(), nullptr, nullptr, nullptr);
    // The first callback hands out the connection, the second runs a write. While refuse is true
    // the body is not run at all and the write reports failure; the flag is captured by reference,
    // so clearing it below lets the next write through.
    exam::ExamHistory history(exam::ExamHistory::Store{
        [db] { return db; },
        [&](const std::function<bool(sqlite3*)>& body) { return !refuse && body(db); },
        {}});
    EXPECT_FALSE(history.record(finishedAt(100, 1, 80)));
    EXPECT_EQ(history.count(), 1u);
    EXPECT_EQ(history.recent(5).size(), 1u);
    refuse = false;
    EXPECT_TRUE(history.record(finishedAt(200, 3, 70)));
    EXPECT_EQ(history.count(), 2u);
    EXPECT_EQ(history.typedPassages(), (std::set<int>{1, 3}));
    sqlite3_close(db);
}

TEST(ExamHistory, TheExamsSurviveARestartOfThePreferenceFile) {
    TempFolder folder("fqexam");
    const std::string file = (folder.path() / "prefs.sqlite").string();
    const std::vector<engine::Migration> steps = exam::storeSteps();
    {
        // The block ends before the file is opened again, so the second store can only know what
        // was written to disk. The history is declared after the store it uses and is therefore
        // destroyed first.
        engine::SqlitePrefs prefs(file, steps);
        exam::ExamHistory history(prefs);
        EXPECT_TRUE(history.record(finishedAt(100, 1, 80)));
    }
    engine::SqlitePrefs prefs(file, steps);
    exam::ExamHistory history(prefs);
    ASSERT_EQ(history.recent(5).size(), 1u);
    EXPECT_DOUBLE_EQ(history.recent(5)[0].score.net, 80);
}

// Broke: an exam the file refused was written only with the next exam, so a quit before
// one lost it, and "all saved" did not wait for it.
TEST(ExamHistory, AnExamTheFileRefusesWaitsWithTheStoresHeldWritesAndGoesInWithTheNextChange) {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder("fqexamheld");
    const std::string file = (folder.path() / "prefs.sqlite").string();
    const std::vector<engine::Migration> steps = exam::storeSteps();
    {
        engine::SqlitePrefs prefs(file, steps);
        exam::ExamHistory history(prefs);
        // A hand-made trigger makes every insert into the table fail.
        ASSERT_EQ(sqlite3_exec(prefs.connection(),
                               "CREATE TRIGGER refuse BEFORE INSERT ON examResult "
                               "BEGIN SELECT RAISE(ABORT, 'no'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_FALSE(history.record(finishedAt(100, 1, 80)));
        EXPECT_EQ(history.count(), 1u);
        // The refused exam is held by the store itself, so any later change can take it along, not
        // just another exam.
        EXPECT_TRUE(prefs.holdsAny());
        // A trigger is part of the file's schema: left in place, it would refuse the second try as
        // well and still be there after reopening.
        ASSERT_EQ(
            sqlite3_exec(prefs.connection(), "DROP TRIGGER refuse", nullptr, nullptr, nullptr),
            SQLITE_OK);
        // The next change of any kind writes it too.
        EXPECT_TRUE(prefs.setString("KeyboardSelect", "Q"));
        EXPECT_FALSE(prefs.holdsAny());
    }
    engine::SqlitePrefs prefs(file, steps);
    exam::ExamHistory history(prefs);
    // Exactly one row also shows that the second try did not write the exam twice.
    ASSERT_EQ(history.recent(5).size(), 1u);
    EXPECT_DOUBLE_EQ(history.recent(5)[0].score.net, 80);
    EXPECT_EQ(history.recent(5)[0].score.wrongWords.size(), 3u);
}

// While the student is in a class, an exam waits in the class outbox as the server takes
// it, written in the transaction that keeps the exam: a refused write keeps neither, and
// both go in together with the next change.
TEST(ExamHistory, AnExamInAClassWaitsInTheOutboxWrittenWithTheExam) {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder("fqexamoutbox");
    engine::SqlitePrefs prefs((folder.path() / "prefs.sqlite").string(), exam::storeSteps());
    exam::ExamHistory history(prefs);
    sqlite3* db = prefs.connection();
    // Counts what is really in the table, while history.count() includes exams that are not
    // written yet.
    auto rows = [db](const char* table) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT count(*) FROM ") + table;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        sqlite3_step(statement);
        const int count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        return count;
    };

    // Out of a class nothing waits.
    ASSERT_TRUE(history.record(finishedAt(100, 1, 80)));
    EXPECT_EQ(progress::classOutbox::count(db), 0u);

    bool joined = true;
    // The answer is read through a reference, so changing joined later decides for the exams
    // recorded after that.
    history.sendsToClass = [&joined] { return joined; };
    // Only the outbox insert is refused; the exam's own insert would succeed. That examResult
    // still has one row below proves that both are in one transaction, while the history already
    // counts two exams.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON classOutbox "
                           "BEGIN SELECT RAISE(ABORT, 'no'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(history.record(finishedAt(200, 2, 180)));
    EXPECT_EQ(rows("examResult"), 1);
    EXPECT_EQ(progress::classOutbox::count(db), 0u);
    EXPECT_EQ(history.count(), 2u);
    ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(prefs.setString("KeyboardSelect", "Q"));
    EXPECT_EQ(rows("examResult"), 2);
    // The limit is above the one row expected, so a row written twice would show.
    const std::vector<progress::classOutbox::Row> waiting = progress::classOutbox::oldest(db, 5);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].kind, "exam");

    const nlohmann::json body = nlohmann::json::parse(waiting[0].body);
    EXPECT_EQ(body["id"], waiting[0].id);
    EXPECT_EQ(body["kind"], "exam");
    EXPECT_EQ(body["finishedAt"], 200);
    EXPECT_EQ(body["passageTitle"], "Sabah");
    EXPECT_EQ(body["minutes"], 5);
    EXPECT_EQ(body["penalty"], 10);
    EXPECT_EQ(body["gross"], 900);
    EXPECT_EQ(body["errors"], 3);
    EXPECT_DOUBLE_EQ(body["net"].get<double>(), 180);
    // 180 net strokes at five to a word make 36 words.
    EXPECT_EQ(body["words"], 36);
    // A share of 0..1 on the server, percent here.
    EXPECT_DOUBLE_EQ(body["errorShare"].get<double>(), 0.003);
    EXPECT_EQ(body["verdict"], "Baraj hızına ulaşılamadı");
    // Compared as parsed JSON, so the order of the keys in an object does not matter, but the
    // order of the words does.
    EXPECT_EQ(body["wrongWords"], nlohmann::json::parse(R"([{"typed":"evde","expected":"ev"},)"
                                                        R"({"typed":"","expected":"de"},)"
                                                        R"({"typed":"çok","expected":""}])"));

    // Left the class: the next exam is kept, and nothing more waits.
    joined = false;
    ASSERT_TRUE(history.record(finishedAt(300, 3, 90)));
    // The row still waiting is the exam finished at 200: leaving the class does not remove it.
    EXPECT_EQ(progress::classOutbox::count(db), 1u);
}

}  // namespace
