#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "progress/History.h"
#include "tests/support/QuickStoreWaits.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct HistoryStore : ::testing::Test {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder{"fqhistory"};
    std::string file = (folder / "prefs.sqlite").string();
};

progress::PlayedLevel level(const std::string& expected, const std::string& given) {
    progress::PlayedLevel played;
    played.category = "orta";
    played.finishedAt = 1'800'000'000;
    for (size_t i = 0; i < expected.size(); ++i) {
        played.keys.push_back({expected.substr(i, 1), given.substr(i, 1), i == 0 ? 0.0f : 0.5f});
        played.right += expected[i] == given[i] ? 1 : 0;
    }
    played.total = static_cast<int>(expected.size());
    played.seconds = 0.5f * static_cast<float>(expected.size() - 1);
    return played;
}

// The first column of the first row of sql on the file, by a connection of its own.
int onFile(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
    const int value = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1;
    sqlite3_finalize(query);
    sqlite3_close(db);
    return value;
}

TEST_F(HistoryStore, TheHistorySurvivesARestartAndJoinsAFileOfTheAppBeforeIt) {
    {
        // A file as the app wrote it before it kept a history.
        engine::SqlitePrefs before(file);
        ASSERT_TRUE(before.setString(storedKeys::ownWords, "ELMA|kalem"));
    }
    {
        engine::SqlitePrefs prefs(file, {progress::History::migration()});
        progress::History history(prefs);
        ASSERT_TRUE(history.record(level("AKAK", "AKEK")));
        ASSERT_TRUE(history.record(level("KAKA", "KAKA")));
    }
    EXPECT_EQ(onFile(file, "PRAGMA user_version"), 2);
    engine::SqlitePrefs prefs(file, {progress::History::migration()});
    progress::History history(prefs);
    EXPECT_EQ(prefs.getString(storedKeys::ownWords), "ELMA|kalem");
    EXPECT_EQ(history.totals().levels, 2);
    EXPECT_EQ(history.judgedKeys(), 8);
    ASSERT_EQ(history.confusions('F', 5).size(), 1u);
    EXPECT_EQ(history.confusions('F', 5)[0].given, "E");
    EXPECT_EQ(history.chart(progress::ChartBy::Level, "").size(), 2u);
}

TEST_F(HistoryStore, ALevelThatCannotBeWrittenIsKeptAndNothingOfItReachesTheFile) {
    {
        engine::SqlitePrefs prefs(file, {progress::History::migration()});
        progress::History history(prefs);
        ASSERT_TRUE(history.record(level("AK", "AK")));
    }
    // A file of a later version of the app is read but never written.
    onFile(file, "PRAGMA user_version = 9");
    engine::SqlitePrefs prefs(file, {progress::History::migration()});
    progress::History history(prefs);
    EXPECT_FALSE(history.record(level("KA", "KE")));
    EXPECT_EQ(history.unsavedLevels(), 1u);
    EXPECT_EQ(history.totals().levels, 1);
    EXPECT_EQ(onFile(file, "SELECT count(*) FROM judgedKey"), 2);
    EXPECT_EQ(onFile(file, "SELECT count(*) FROM confusionSummary"), 0);
}

// Runs statements on the file by a connection of its own.
void change(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// Counts the notices taken that hold part.
size_t noticesWith(engine::Runtime& rt, const std::string& part) {
    size_t count = 0;
    for (const std::string& notice : rt.takeNotices())
        count += notice.find(part) != std::string::npos;
    return count;
}

void writeOneLevel(const std::string& file) {
    engine::SqlitePrefs prefs(file, {progress::History::migration()});
    progress::History history(prefs);
    ASSERT_TRUE(history.record(level("AKAK", "AKEK")));
}

// Broke: a level the tables refused rolled back without a notice, and "all saved" was
// said while it was still held; nothing wrote it later but another record.
TEST_F(HistoryStore, ALevelTheTablesRefuseIsToldOnceKeptAndWrittenWithTheNextCommit) {
    writeOneLevel(file);
    engine::SqlitePrefs prefs(file, {progress::History::migration()});
    progress::History history(prefs);
    rt.takeNotices();
    change(file,
           "CREATE TRIGGER refuse BEFORE INSERT ON playedLevel BEGIN SELECT RAISE(ABORT, "
           "'refused'); END");
    EXPECT_FALSE(history.record(level("KA", "KA")));
    EXPECT_FALSE(history.record(level("AK", "AK")));
    EXPECT_EQ(noticesWith(rt, "kaydedilemedi"), 1u);
    EXPECT_EQ(history.unsavedLevels(), 2u);
    // A setting is written all the same; the levels still wait, so nothing says "all saved".
    EXPECT_TRUE(prefs.setString(storedKeys::keyboardSelect, "Q"));
    EXPECT_TRUE(rt.takeNotices().empty());
    EXPECT_TRUE(prefs.holdsAny());
    change(file, "DROP TRIGGER refuse");
    EXPECT_TRUE(prefs.setString(storedKeys::keyboardSelect, "F"));
    EXPECT_EQ(noticesWith(rt, "hepsi kaydedildi"), 1u);
    EXPECT_EQ(history.unsavedLevels(), 0u);
    EXPECT_EQ(onFile(file, "SELECT count(*) FROM playedLevel"), 3);
}

// Broke: tables changed by hand at version 2 were trusted, and every level was refused.
TEST_F(HistoryStore, TablesChangedByHandAreRebuiltAtOpeningWithEveryRow) {
    const char* damages[] = {
        "DROP TABLE playedLevel",
        "CREATE TRIGGER refuse BEFORE INSERT ON judgedKey BEGIN SELECT RAISE(ABORT, 'no'); END",
        "CREATE TABLE kept AS SELECT * FROM confusionSummary; DROP TABLE confusionSummary; "
        "CREATE TABLE confusionSummary (layout TEXT, expected TEXT, given TEXT, count INTEGER "
        "CHECK (count < 2)); INSERT INTO confusionSummary SELECT * FROM kept; DROP TABLE kept",
        "CREATE TABLE kept AS SELECT * FROM keySummary; DROP TABLE keySummary; "
        "CREATE VIEW keySummary AS SELECT * FROM kept",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        writeOneLevel(file);
        change(file, damage);
        engine::SqlitePrefs prefs(file, {progress::History::migration()});
        progress::History history(prefs);
        for (const std::string& notice : rt.takeNotices()) ADD_FAILURE() << notice;
        EXPECT_TRUE(history.record(level("KA", "KE")));
        EXPECT_EQ(onFile(file, "SELECT count(*) FROM judgedKey"), 6);
        ASSERT_EQ(history.confusions('F', 5).size(), 1u);
        EXPECT_EQ(history.confusions('F', 5)[0].count, 2);
        EXPECT_EQ(onFile(file,
                         "SELECT count(*) FROM sqlite_schema WHERE type <> 'table' AND "
                         "sql IS NOT NULL AND name <> 'playedLevelByCategory'"),
                  0);
    }
}

// Broke: with the file locked at start the words were read, but the history read as empty.
TEST_F(HistoryStore, AFileThatCanOnlyBeReadAtStartStillGivesItsHistory) {
    writeOneLevel(file);
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        engine::SqlitePrefs prefs(file, {progress::History::migration()},
                                  engine::SqlitePrefs::Access::Write,
                                  engine::SqlitePrefs::NewFile::MakeNow, kQuickStoreWaits);
        progress::History history(prefs);
        EXPECT_FALSE(prefs.open());
        EXPECT_EQ(history.totals().levels, 1);
        EXPECT_EQ(history.judgedKeys(), 4);
        EXPECT_FALSE(history.record(level("KA", "KE")));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Once the file can be written the level held goes in with the next commit.
        EXPECT_TRUE(prefs.setString(storedKeys::keyboardSelect, "Q"));
        EXPECT_EQ(history.totals().levels, 2);
    }
}

// Broke: a file whose version was lost while it held the tables failed its migration at
// every start ("table playedLevel already exists").
TEST_F(HistoryStore, AFileWhoseVersionWasLostKeepsItsHistory) {
    for (const char* version : {"0", "1", "-1"}) {
        SCOPED_TRACE(version);
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        writeOneLevel(file);
        change(file, std::string("PRAGMA user_version = ") + version);
        engine::SqlitePrefs prefs(file, {progress::History::migration()});
        progress::History history(prefs);
        EXPECT_TRUE(rt.takeNotices().empty());
        EXPECT_EQ(prefs.schemaVersion(), 2);
        EXPECT_EQ(history.totals().levels, 1);
        EXPECT_TRUE(history.record(level("KA", "KE")));
    }
}

}  // namespace
