/*
 * Runs the history against a real SQLite file in a temporary folder. The tests record levels
 * through SqlitePrefs and History, look at or change the file through separate connections, and
 * then compare figures, row counts and the notices gathered by the fixture's runtime. A History
 * works on the SqlitePrefs it is given, so the prefs are built first and go last. The inner blocks
 * matter: they end one opening of the file before the test alters it or opens it again as a
 * restart would.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "progress/History.h"
#include "progress/StoredBounds.h"
#include "tests/support/QuickStoreWaits.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Members are built in the order they stand here, and two of them need an earlier one: current
// takes rt, and file takes its path from folder. Moving them would use a member before it is
// built.
struct HistoryStore : ::testing::Test {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder{"fqhistory"};
    std::string file = (folder / "prefs.sqlite").string();
};

// Makes a level from two texts of one-byte letters, one key for each pair. Both must have the same
// length and hold at least one letter: given is read at every place of expected, and the length
// less one would wrap around for an empty text. "AKAK" typed as "AKEK" gives 4 keys, 3 of them
// right, in 1.5 seconds. The layout keeps its default, which the tests look up as 'F'.
progress::PlayedLevel level(const std::string& expected, const std::string& given) {
    progress::PlayedLevel played;
    played.category = "orta";
    played.finishedAt = 1'800'000'000;
    for (size_t i = 0; i < expected.size(); ++i) {
        played.keys.push_back({expected.substr(i, 1), given.substr(i, 1), i == 0 ? 0.0f : 0.5f});
        played.right += expected[i] == given[i] ? 1 : 0;
    }
    played.total = static_cast<int>(expected.size());
    // The first key has no interval before it, so n keys take n - 1 half seconds, the same as the
    // sum of the intervals above.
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
        // This opening is given no migrations, so the file holds a setting but none of the
        // history's tables; the next opening has to add them beside it.
        ASSERT_TRUE(before.setString(storedKeys::ownWords, "ELMA|kalem"));
    }
    {
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        ASSERT_TRUE(history.record(level("AKAK", "AKEK")));
        ASSERT_TRUE(history.record(level("KAKA", "KAKA")));
    }
    EXPECT_EQ(onFile(file, "PRAGMA user_version"), progress::History::migrations().back().version);
    engine::SqlitePrefs prefs(file, progress::History::migrations());
    progress::History history(prefs);
    EXPECT_EQ(prefs.getString(storedKeys::ownWords), "ELMA|kalem");
    EXPECT_EQ(history.totals().levels, 2);
    // Four keys from each level. Only the first level has a wrong key, E for A, so there is one
    // confusion below.
    EXPECT_EQ(history.judgedKeys(), 8);
    ASSERT_EQ(history.confusions('F', 5).size(), 1u);
    EXPECT_EQ(history.confusions('F', 5)[0].given, "E");
    EXPECT_EQ(history.chart(progress::ChartBy::Level, "").size(), 2u);
}

TEST_F(HistoryStore, ALevelThatCannotBeWrittenIsKeptAndNothingOfItReachesTheFile) {
    {
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        ASSERT_TRUE(history.record(level("AK", "AK")));
    }
    // A file of a later version of the app is read but never written.
    onFile(file, "PRAGMA user_version = 9");
    // The version set above has to stay higher than the last one in migrations(), or this opening
    // would no longer meet a file of a later version.
    engine::SqlitePrefs prefs(file, progress::History::migrations());
    progress::History history(prefs);
    // The wrong key is there on purpose: had any part of this level been written, confusionSummary
    // would hold a row and judgedKey more than the first level's two.
    EXPECT_FALSE(history.record(level("KA", "KE")));
    EXPECT_EQ(history.unsavedLevels(), 1u);
    EXPECT_EQ(history.totals().levels, 1);
    EXPECT_EQ(onFile(file, "SELECT count(*) FROM judgedKey"), 2);
    EXPECT_EQ(onFile(file, "SELECT count(*) FROM confusionSummary"), 0);
}

// Runs sql on the file, by a connection of its own.
void change(const std::string& path, const std::string& sql) {
    // Unlike onFile this runs every statement in sql, stopping at the first that fails; those
    // before it stay done unless sql opens a transaction. The error text is set only on failure,
    // so it is streamed only when there is one, and freeing a null one does nothing.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << error << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

namespace bounds = progress::storedBounds;

// Both ends count as inside, while infinity and NaN do not.
bool within(double value, double most) {
    return std::isfinite(value) && value >= 0 && value <= most;
}

// A speed that is shown at all is within its bounds.
bool within(std::optional<float> value, double most) {
    return !value || within(static_cast<double>(*value), most);
}

// Broke: a stored number past the ends of the range showed as "-9223372036854775808 sn"
// or overflowed a sum, which then read as no levels at all.
TEST_F(HistoryStore, AbsurdStoredNumbersAreReadWithinSaneRangesAndLeftInTheFile) {
    // Each entry is SQL text put into the statements as it stands, which is why the word carries
    // its own quotes. They are the two ends of a 64-bit integer, numbers too large for a double,
    // which SQLite reads as infinities, a text and a blob.
    const std::vector<std::string> absurd = {
        "9223372036854775807", "-9223372036854775808", "1e999", "-1e999", "'many'", "X'00'"};
    for (const std::string& value : absurd) {
        SCOPED_TRACE(value);
        // Every value gets a new file. The prefs and history of the round before are gone by now,
        // as they live inside the loop.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        ASSERT_TRUE(history.record(level("AKAK", "AKEK")));
        ASSERT_TRUE(history.record(level("KAKA", "KEKA")));
        const std::string v = value;
        // The change comes from another connection while the history is open, so the readings
        // below have to cope with rows that History itself did not write.
        change(file, "UPDATE playedLevel SET totalKeys = " + v + ", rightKeys = " + v +
                         ", seconds = " + v + ", netCpm = " + v + ", day = " + v +
                         "; UPDATE keySummary SET presses = " + v + ", errors = " + v +
                         ", timedPresses = " + v + ", timedSeconds = " + v +
                         "; UPDATE confusionSummary SET count = " + v);

        const progress::Totals totals = history.totals();
        EXPECT_EQ(totals.levels, 2);
        // Two levels were recorded, so a sum may reach twice the bound of a single level.
        EXPECT_TRUE(within(static_cast<double>(totals.keys), 2.0 * bounds::mostKeysOfALevel));
        EXPECT_TRUE(within(totals.seconds, 2 * bounds::mostSecondsOfALevel)) << totals.seconds;
        EXPECT_TRUE(within(totals.bestCpm, bounds::mostCpm)) << totals.bestCpm.value_or(0);
        EXPECT_TRUE(within(totals.recentCpm, bounds::mostCpm)) << totals.recentCpm.value_or(0);
        for (const progress::ChartBy by : {progress::ChartBy::Level, progress::ChartBy::Day}) {
            const auto points = history.chart(by, "");
            ASSERT_FALSE(points.empty());
            for (const progress::ChartPoint& point : points) {
                EXPECT_TRUE(within(static_cast<double>(point.x), bounds::latestDay)) << point.x;
                EXPECT_TRUE(within(point.cpm, bounds::mostCpm)) << point.cpm.value_or(0);
                EXPECT_TRUE(within(point.accuracy, 1)) << point.accuracy;
            }
        }
        const auto stats = history.keyStats('F');
        ASSERT_FALSE(stats.empty());
        for (const progress::KeyStat& stat : stats) {
            EXPECT_TRUE(within(stat.presses, bounds::mostPressesOfAKey)) << stat.presses;
            // Errors are held to the presses shown for the same key, not just to the general
            // bound; more errors than presses would make a share above one.
            EXPECT_TRUE(within(stat.errors, stat.presses)) << stat.errors;
            EXPECT_TRUE(within(stat.meanSeconds, bounds::mostSecondsOfAKey)) << stat.meanSeconds;
        }
        for (const progress::Confusion& confusion : history.confusions('F', 10))
            EXPECT_TRUE(within(confusion.count, bounds::mostPressesOfAKey)) << confusion.count;
        EXPECT_TRUE(within(static_cast<double>(history.judgedKeys()),
                           static_cast<double>(stats.size()) * bounds::mostPressesOfAKey));
        // The file holds what it held.
        EXPECT_EQ(
            onFile(file, ("SELECT count(*) FROM playedLevel WHERE totalKeys IS " + v).c_str()), 2);
        // IS NOT also counts a row whose value has become NULL, which <> would pass over, so 0
        // here means that every row still holds the value.
        EXPECT_EQ(
            onFile(file, ("SELECT count(*) FROM keySummary WHERE presses IS NOT " + v).c_str()), 0);
    }
}

}  // namespace

namespace {

// Two histories stand for two copies of the app on one file. Each must leave out pauses that the
// other wrote, even after it has already read figures from a file without any, so the order of
// reads and records below is the point of the test.
TEST_F(HistoryStore, PausesWrittenByAnotherCopyOrAfterAReadLeaveKeyTimes) {
    engine::SqlitePrefs first(file, progress::History::migrations());
    engine::SqlitePrefs second(file, progress::History::migrations());
    progress::History mine(first);
    progress::History other(second);
    const auto withPause = [](const std::string& keys) {
        progress::PlayedLevel played = level(keys, keys);
        played.keys[2].sincePrevious = 600;
        // The pause takes the place of a half second, so the total still equals the sum of the
        // intervals: 12 keys go from 5.5 to 605 seconds.
        played.seconds += 600 - 0.5f;
        return played;
    };
    ASSERT_TRUE(mine.record(level("AKAKAKAKAKAK", "AKAKAKAKAKAK")));
    ASSERT_EQ(mine.keyStats('F').size(), 2u);  // what is known of pauses is read here
    ASSERT_TRUE(mine.record(withPause("AKAKAKAKAKAK")));
    ASSERT_TRUE(other.record(withPause("KAKAKAKAKAKA")));
    for (progress::History* history : {&mine, &other}) {
        for (const progress::KeyStat& stat : history->keyStats('F'))
            EXPECT_FLOAT_EQ(stat.meanSeconds, 0.5f) << stat.key;
        const auto points = history->chart(progress::ChartBy::Level, "");
        ASSERT_EQ(points.size(), 3u);
        // Half a second a key is 120 keys a minute, and no key is wrong. With the pause left in,
        // 12 keys in 605 seconds would come to little more than 1.
        for (const progress::ChartPoint& point : points)
            EXPECT_FLOAT_EQ(point.cpm.value_or(0), 120) << point.x;
    }
    // After the erase the file holds only the level the other copy adds next, so the one point
    // read by this copy rests wholly on a pause it did not write.
    ASSERT_TRUE(mine.erase());
    ASSERT_TRUE(other.record(withPause("AKAKAKAKAKAK")));
    EXPECT_FLOAT_EQ(mine.chart(progress::ChartBy::Level, "")[0].cpm.value_or(0), 120);
}

// Counts the notices taken that hold part.
size_t noticesWith(engine::Runtime& rt, const std::string& part) {
    // Taking the notices empties the runtime's list, so a second call cannot search the same batch
    // for another part. A notice that holds part twice counts once.
    size_t count = 0;
    for (const std::string& notice : rt.takeNotices())
        count += notice.find(part) != std::string::npos;
    return count;
}

// The file is closed again on return, so a caller may change it freely. It then holds one level of
// 4 keys with one confusion, E for A. A failed ASSERT here leaves only this function; the calling
// test goes on.
void writeOneLevel(const std::string& file) {
    engine::SqlitePrefs prefs(file, progress::History::migrations());
    progress::History history(prefs);
    ASSERT_TRUE(history.record(level("AKAK", "AKEK")));
}

// Broke: a level the tables refused rolled back without a notice, and "all saved" was
// said while it was still held; nothing wrote it later but another record.
TEST_F(HistoryStore, ALevelTheTablesRefuseIsToldOnceKeptAndWrittenWithTheNextCommit) {
    writeOneLevel(file);
    engine::SqlitePrefs prefs(file, progress::History::migrations());
    progress::History history(prefs);
    // Drops what the opening may have said, so that the counts below are of the refused levels
    // alone.
    rt.takeNotices();
    change(file,
           "CREATE TRIGGER refuse BEFORE INSERT ON playedLevel BEGIN SELECT RAISE(ABORT, "
           "'refused'); END");
    EXPECT_FALSE(history.record(level("KA", "KA")));
    EXPECT_FALSE(history.record(level("AK", "AK")));
    // Two levels were refused but one notice is expected: the second failure in a row is not told
    // again.
    EXPECT_EQ(noticesWith(rt, "kaydedilemedi"), 1u);
    EXPECT_EQ(history.unsavedLevels(), 2u);
    // A setting is written all the same; the levels still wait, so nothing says "all saved".
    EXPECT_TRUE(prefs.setString(storedKeys::keyboardSelect, "Q"));
    EXPECT_TRUE(rt.takeNotices().empty());
    // The setting itself is stored by now, so what is still held are the two levels.
    EXPECT_TRUE(prefs.holdsAny());
    change(file, "DROP TRIGGER refuse");
    // No level is recorded here. The commit of a plain setting has to carry the held levels with
    // it, and only then may the notice that all is saved appear, once.
    EXPECT_TRUE(prefs.setString(storedKeys::keyboardSelect, "F"));
    EXPECT_EQ(noticesWith(rt, "hepsi kaydedildi"), 1u);
    EXPECT_EQ(history.unsavedLevels(), 0u);
    // The level written at the start and the two that waited.
    EXPECT_EQ(onFile(file, "SELECT count(*) FROM playedLevel"), 3);
}

// Broke: tables changed by hand at version 2 were trusted, and every level was refused.
TEST_F(HistoryStore, TablesChangedByHandAreRebuiltAtOpeningWithEveryRow) {
    // Four kinds of damage: a table gone, a trigger that refuses every key, a table with a
    // stricter rule, and a view in place of a table. The CHECK lets the first count of 1 stand and
    // fails only when the next level raises the same confusion to 2, so the file looks sound until
    // something is recorded.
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
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        for (const std::string& notice : rt.takeNotices()) ADD_FAILURE() << notice;
        EXPECT_TRUE(history.record(level("KA", "KE")));
        // Four keys from before the damage and two from the level just recorded.
        EXPECT_EQ(onFile(file, "SELECT count(*) FROM judgedKey"), 6);
        ASSERT_EQ(history.confusions('F', 5).size(), 1u);
        // E for A once in each level: the old count has to come through the rebuilding for the new
        // one to be added to it.
        EXPECT_EQ(history.confusions('F', 5)[0].count, 2);
        // Looks for triggers, views and indexes left behind by the damage. Indexes that SQLite
        // makes by itself have no sql and are passed over, and the one index named here is allowed
        // to remain. Tables are not counted, so the leftover "kept" of the last damage does not
        // matter.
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
    // This connection takes the lock before the prefs are built and keeps it through the readings
    // below, so the opening itself meets the locked file.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        engine::SqlitePrefs prefs(file, progress::History::migrations(),
                                  engine::SqlitePrefs::Access::Write,
                                  engine::SqlitePrefs::NewFile::MakeNow, kQuickStoreWaits);
        progress::History history(prefs);
        // open() is false, yet the figures come from the file: the one level and its 4 keys, not
        // the zeros of an empty history.
        EXPECT_FALSE(prefs.open());
        EXPECT_EQ(history.totals().levels, 1);
        EXPECT_EQ(history.judgedKeys(), 4);
        EXPECT_FALSE(history.record(level("KA", "KE")));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        // The close is needed as well as the COMMIT: in exclusive locking mode SQLite keeps its
        // file lock after a transaction ends, until the connection closes.
        sqlite3_close(other);
        // Once the file can be written the level held goes in with the next commit.
        EXPECT_TRUE(prefs.setString(storedKeys::keyboardSelect, "Q"));
        // The level from the file and the one refused under the lock, which the setting's commit
        // took along.
        EXPECT_EQ(history.totals().levels, 2);
    }
}

// Broke: a file whose version was lost while it held the tables failed its migration at
// every start ("table playedLevel already exists").
TEST_F(HistoryStore, AFileWhoseVersionWasLostKeepsItsHistory) {
    // Each of these is lower than the version the tables really have, so an opening that went by
    // the number alone would try to make tables that are already there.
    for (const char* version : {"0", "1", "-1"}) {
        SCOPED_TRACE(version);
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        writeOneLevel(file);
        change(file, std::string("PRAGMA user_version = ") + version);
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        EXPECT_TRUE(rt.takeNotices().empty());
        // The version is put right in the file's opening, before anything is recorded.
        EXPECT_EQ(prefs.schemaVersion(), progress::History::migrations().back().version);
        EXPECT_EQ(history.totals().levels, 1);
        EXPECT_TRUE(history.record(level("KA", "KE")));
    }
}

}  // namespace

namespace {

// Levels in both layouts with pauses among their keys (and a long first key, which has no
// interval to be a pause).
std::vector<progress::PlayedLevel> levelsWithPauses() {
    // Each level has 14 keys, the fifth of them wrong, and two pauses, of 600 and 4 seconds. Two
    // levels are on F and the middle one is on Q; a later test picks that one by its index, so the
    // order counts.
    std::vector<progress::PlayedLevel> levels;
    for (const char layout : {'F', 'Q', 'F'}) {
        progress::PlayedLevel played = level("AKAKAKAKAKAKAK", "AKAKEKAKAKAKAK");
        played.layout = layout;
        played.keys[0].sincePrevious = 9;
        played.keys[3].sincePrevious = 600;
        played.keys[8].sincePrevious = 4;
        // The two pauses replace two half seconds, hence the 1 taken off: 6.5 becomes 609.5
        // seconds. The 9 of the first key is not added, as the level's time begins with that key.
        played.seconds += 600 + 4 - 1;
        levels.push_back(played);
    }
    return levels;
}

// What every figure of the history says, to compare two readings.
std::string figuresOf(progress::History& history) {
    // Speeds that are missing are written as -1, so that none and a speed of 0 differ. Numbers are
    // compared as std::to_string prints them, to six decimals. Confusions and the totals of keys
    // and seconds are not part of the text.
    std::string said;
    for (const char layout : {'F', 'Q'}) {
        for (const progress::KeyStat& stat : history.keyStats(layout))
            said += stat.key + " " + std::to_string(stat.presses) + " " +
                    std::to_string(stat.errors) + " " + std::to_string(stat.meanSeconds) + "\n";
    }
    for (const progress::ChartBy by : {progress::ChartBy::Day, progress::ChartBy::Level}) {
        for (const progress::ChartPoint& point : history.chart(by, ""))
            said += std::to_string(point.x) + " " + std::to_string(point.cpm.value_or(-1)) + " " +
                    std::to_string(point.accuracy) + "\n";
    }
    const progress::Totals totals = history.totals();
    said += std::to_string(totals.levels) + " " + std::to_string(totals.bestCpm.value_or(-1)) +
            " " + std::to_string(totals.recentCpm.value_or(-1)) + "\n";
    return said;
}

// Broke: the first figures of a run read every key of the history to find its pauses,
// which the main menu's weak-key card paid at every start.
TEST_F(HistoryStore, NoFigureReadsTheStoredKeysAndPausesStayOutOfThem) {
    {
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        ASSERT_TRUE(history.recordAll(levelsWithPauses()));
    }
    // A new opening, so the readings below are the first of their run and nothing from the
    // recording is at hand.
    engine::SqlitePrefs prefs(file, progress::History::migrations());
    progress::History history(prefs);
    std::vector<std::string> read;
    // SQLite calls the authorizer while it prepares a statement, not while it runs one, so it has
    // to be in place before the first figure is asked for. The lambda must capture nothing to pass
    // as a C function pointer; the list of tables reaches it through the void pointer instead.
    sqlite3_set_authorizer(
        prefs.connection(),
        [](void* tables, int action, const char* table, const char*, const char*, const char*) {
            if (action == SQLITE_READ && table != nullptr)
                static_cast<std::vector<std::string>*>(tables)->push_back(table);
            return SQLITE_OK;
        },
        &read);
    const std::vector<progress::KeyStat> onF = history.keyStats('F');
    const std::vector<progress::ChartPoint> points = history.chart(progress::ChartBy::Level, "");
    history.totals();
    history.chart(progress::ChartBy::Day, "");
    history.keyStats('Q');
    // Taken off while the list still exists: read is destroyed before history and prefs, and a
    // statement prepared while they close would otherwise write to a dead list.
    sqlite3_set_authorizer(prefs.connection(), nullptr, nullptr);
    EXPECT_EQ(std::count(read.begin(), read.end(), "judgedKey"), 0);
    // Every interval but the pauses took half a second.
    for (const progress::KeyStat& stat : onF) EXPECT_FLOAT_EQ(stat.meanSeconds, 0.5f) << stat.key;
    ASSERT_EQ(points.size(), 3u);
    // Without the two pauses 11 intervals take 5.5 seconds, which is 120 a minute, and 13 of the
    // 14 keys are right, so about 111.4 is expected.
    for (const progress::ChartPoint& point : points)
        EXPECT_NEAR(point.cpm.value_or(0), 120 * 13 / 14.0, 1e-3) << point.x;
}

TEST_F(HistoryStore, AFileFromBeforeThePausesSumsOpensWithTheSameFigures) {
    std::string before;
    {
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        ASSERT_TRUE(history.recordAll(levelsWithPauses()));
        // Taken from the tables as they are now, before the file is set back; the sums made anew
        // at the next opening must give the same text.
        before = figuresOf(history);
    }
    // The file as the app wrote it before it kept the pauses' sums.
    change(file,
           "ALTER TABLE playedLevel DROP COLUMN pauses; "
           "ALTER TABLE playedLevel DROP COLUMN pausedSeconds; DROP TABLE keyPauseSummary; "
           "PRAGMA user_version = 2");
    engine::SqlitePrefs prefs(file, progress::History::migrations());
    EXPECT_EQ(onFile(file, "PRAGMA user_version"), progress::History::migrations().back().version);
    progress::History history(prefs);
    // The dropped sums have to be made again from what the file still holds. Were the pauses lost,
    // 609.5 seconds would count in full and the speeds would fall far below those kept in before.
    EXPECT_EQ(figuresOf(history), before);
    // The sums go on from there.
    ASSERT_TRUE(history.record(levelsWithPauses()[1]));
    // The file had one level on Q with 2 pauses, and the one just recorded adds 2.
    EXPECT_EQ(onFile(file, "SELECT sum(pauses) FROM keyPauseSummary WHERE layout = 'Q'"), 4);
    // Four levels of 2 pauses each: three filled in by the opening, one added by record.
    EXPECT_EQ(onFile(file, "SELECT sum(pauses) FROM playedLevel"), 8);
}

}  // namespace
