/*
 * Fills a preference file with words and level history over many SQLite pages, overwrites chosen
 * leaf pages with garbage and opens the file again to see what is saved. The rows on a leaf are
 * counted before it is damaged, so the tests can ask for exact totals afterwards. Damage to the
 * history is found by the check started after opening, damage to the settings by the opening
 * itself. Either way the damaged file is set aside, the store goes on with the remaining rows, and
 * one notice is given.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "progress/History.h"
#include "tests/support/QuickStoreWaits.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::SqlitePrefs;

namespace {

constexpr int kLevels = 3000;
// 400 values of 40 letters take 16,000 bytes, at least four leaves with 4096-byte pages, so a leaf
// with index 2 exists.
constexpr int kWords = 400;

// Answers the single number a query gives, or -1 when it cannot be prepared or has no row, so a
// failed query does not pass for an empty table.
int64_t count(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

struct SalvageFixture : ::testing::Test {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder{"fqsalvage"};
    std::string file = (folder / "prefs.sqlite").string();

    SqlitePrefs openStore() {
        return SqlitePrefs(file, progress::History::migrations(), SqlitePrefs::Access::Write,
                           SqlitePrefs::NewFile::MakeNow, kQuickStoreWaits);
    }

    // A file with many words and levels, each table over many pages, closed cleanly.
    void makeFile() {
        SqlitePrefs prefs = openStore();
        ASSERT_TRUE(prefs.transaction([&] {
            // The letter follows the index, so a value can be worked out again later: 7 % 26 = 7
            // makes word7 forty times 'H'.
            for (int i = 0; i < kWords; ++i)
                prefs.setString("word" + std::to_string(i), std::string(40, 'A' + i % 26));
        }));
        ASSERT_TRUE(prefs.writeTransaction([](sqlite3* db) {
            for (int i = 1; i <= kLevels; ++i) {
                const std::string id = std::to_string(i);
                const std::string sql =
                    "INSERT INTO playedLevel (id, category, levelI, layout, physical, "
                    "finishedAt, day, seconds, rightKeys, totalKeys, netCpm) VALUES (" +
                    id + ", 'temel', 1, 'F', 1, " + id +
                    ", 1, 10, 20, 20, 120);"
                    "INSERT INTO judgedKey VALUES (" +
                    id +
                    ", 0, 'a', 'a', 0.2);"
                    "INSERT INTO keySummary VALUES ('F', 'key" +
                    id + "', 1, 0, 1, 0.2);";
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                    return false;
            }
            return true;
        }));
    }

    // Overwrites the nth leaf page of table's b-tree with garbage; answers the rows it held.
    int64_t damageLeaf(const std::string& table, int nth) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // dbstat has one row per page, and the offset counts from 0, so nth 5 is the sixth leaf in
        // page order. On a leaf each cell is one row, which makes ncell the loss to expect.
        const std::string where =
            "FROM dbstat WHERE name = '" + table + "' AND pagetype = 'leaf' ORDER BY pageno";
        const int64_t page =
            count(db, "SELECT pageno " + where + " LIMIT 1 OFFSET " + std::to_string(nth));
        const int64_t rows =
            count(db, "SELECT ncell " + where + " LIMIT 1 OFFSET " + std::to_string(nth));
        const int64_t size = count(db, "PRAGMA page_size");
        sqlite3_close(db);
        // Page 1 holds the file header and the schema, so garbage there would be another kind of
        // damage. A leaf that was not found gives -1 and fails here too.
        EXPECT_GT(page, 1);
        std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
        // Pages are numbered from 1: with 4096-byte pages, page 3 starts at byte 8192.
        out.seekp((page - 1) * size);
        const std::string garbage(static_cast<size_t>(size), '\xee');
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        return rows;
    }

    int64_t onFile(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        const int64_t value = count(db, sql);
        sqlite3_close(db);
        return value;
    }
};

// One damaged page of the history used to set aside the words and settings with it.
TEST_F(SalvageFixture, ADamagedHistoryPageFoundBesideTheFirstFrameLosesOnlyItsRows) {
    makeFile();
    // A table with rowids, one keyed by a number and one keyed by text.
    const int64_t lost = damageLeaf("playedLevel", 5);
    const int64_t lostKeys = damageLeaf("judgedKey", 3);
    const int64_t lostSums = damageLeaf("keySummary", 2);
    ASSERT_GT(lost, 0);
    ASSERT_GT(lostKeys, 0);
    ASSERT_GT(lostSums, 0);
    SqlitePrefs prefs = openStore();
    ASSERT_TRUE(prefs.setAsidePath().empty());  // the opening checks the settings only
    EXPECT_EQ(prefs.getString("word7"), std::string(40, 'H'));
    prefs.checkBeside();
    // Calls refresh while the check runs, as the result arrives some time after checkBeside. The
    // limit of 5000 turns, each at least 1 ms, lets a check that never ends fail the test instead
    // of hanging it.
    for (int i = 0; i < 5000 && prefs.checking(); ++i) {
        prefs.refresh();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(prefs.setAsidePath().empty());
    EXPECT_TRUE(fs::exists(prefs.setAsidePath()));
    sqlite3* db = prefs.connection();
    EXPECT_EQ(count(db, "SELECT count(*) FROM prefs"), kWords);
    EXPECT_EQ(count(db, "SELECT count(*) FROM playedLevel"), kLevels - lost);
    // Rows after the damaged page are kept, with their own ids.
    EXPECT_EQ(count(db, "SELECT max(id) FROM playedLevel"), kLevels);
    // Rows go by page, not by level: the keys judged in a lost level stay, and this table is short
    // only by its own damaged leaf.
    EXPECT_EQ(count(db, "SELECT count(*) FROM judgedKey"), kLevels - lostKeys);
    EXPECT_EQ(count(db, "SELECT max(levelId) FROM judgedKey"), kLevels);
    EXPECT_EQ(count(db, "SELECT count(*) FROM keySummary"), kLevels - lostSums);
    // The version is no table row, so copying rows alone would leave it at 0 in a new file.
    EXPECT_EQ(count(db, "PRAGMA user_version"), prefs.schemaVersion());
    EXPECT_EQ(prefs.getString("word7"), std::string(40, 'H'));
    EXPECT_TRUE(prefs.setString("after", "1"));
    const auto notices = rt.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(prefs.setAsidePath()), std::string::npos);
    EXPECT_NE(notices[0].find("Geçmişten bazı seviyeler eksik olabilir"), std::string::npos);
    EXPECT_NE(notices[0].find(std::to_string(kWords) + " kayıt"), std::string::npos);
}

TEST_F(SalvageFixture, ADamagedPrefsPageIsSalvagedAtOpeningWithTheWholeHistory) {
    makeFile();
    const std::string before = file + ".copy";
    const int64_t lost = damageLeaf("prefs", 2);
    ASSERT_GT(lost, 0);
    // Copied after the damage and before the opening, so it shows the bytes the store found.
    fs::copy_file(file, before);
    SqlitePrefs prefs = openStore();
    ASSERT_FALSE(prefs.setAsidePath().empty());
    // The damaged file is kept as it was.
    std::ifstream a(before, std::ios::binary), b(prefs.setAsidePath(), std::ios::binary);
    EXPECT_TRUE(
        std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b)));
    sqlite3* db = prefs.connection();
    EXPECT_EQ(count(db, "SELECT count(*) FROM prefs"), kWords - lost);
    EXPECT_EQ(count(db, "SELECT count(*) FROM playedLevel"), kLevels);
    EXPECT_EQ(count(db, "SELECT count(*) FROM judgedKey"), kLevels);
    EXPECT_EQ(count(db, "SELECT count(*) FROM keySummary"), kLevels);
    EXPECT_EQ(prefs.getString("word0"), std::string(40, 'A'));
    // The last word is number 399, and 399 % 26 = 9 gives forty times 'J'.
    EXPECT_EQ(prefs.getString("word" + std::to_string(kWords - 1)),
              std::string(40, 'A' + (kWords - 1) % 26));
    // A sound file answers a single row 'ok', so no other row may be left. The query runs on its
    // own read-only connection, and a failure in it gives -1, not 0.
    EXPECT_EQ(onFile(file, "SELECT count(*) FROM pragma_quick_check WHERE quick_check <> 'ok'"), 0);
    const auto notices = rt.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("Bazı ayarlar ya da kelimeler eksik olabilir"), std::string::npos);
}

}  // namespace
