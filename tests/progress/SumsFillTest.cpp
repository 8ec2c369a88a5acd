// The one-time fill of the chart's sums and the stars from the levels already stored, as
// one ordered read of the levels, writes every row, bit for bit, that the same sums made
// by SQL statements alone write (the statements the fill replaced, which sorted the
// levels several times over and took half a minute over a million levels).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/Categories.h"
#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "engine/StoreSchema.h"
#include "progress/ChartSums.h"
#include "progress/History.h"
#include "progress/LevelStars.h"
#include "tests/support/TempFolder.h"

namespace {

using progress::PlayedLevel;

PlayedLevel played(const std::string& category, int levelI, char layout, int64_t at, int keys,
                   float apart, int wrongEvery, bool paused) {
    PlayedLevel level;
    level.category = category;
    level.levelI = levelI;
    level.layout = layout;
    level.finishedAt = at;
    for (int i = 0; i < keys; ++i) {
        const bool wrong = wrongEvery > 0 && i % wrongEvery == wrongEvery - 1;
        const float since = i == 0 ? 0.0f : (paused && i == keys / 2 ? 40.0f : apart);
        level.keys.push_back({"A", wrong ? "K" : "A", since});
        level.right += wrong ? 0 : 1;
        level.seconds += since;
    }
    level.total = keys;
    return level;
}

// Every kind of level: each lesson, the own words among them; runs of the lessons that
// move straight on, broken by another lesson, a change of layout or a long wait, and
// lines of two such lessons in turn; pauses; levels too short for a speed; several days,
// with the clock once set back.
std::vector<PlayedLevel> everyKindOfLevel() {
    std::vector<PlayedLevel> levels;
    int64_t at = 1'798'761'600 - 5 * 3600;
    for (int i = 0; i < 400; ++i) {
        const std::string& category =
            i % 50 < 20 ? (i % 7 == 0 ? categories::orta : categories::alistirma)
                        : categories::all[static_cast<size_t>(i) % categories::all.size()];
        at += i % 41 == 0 ? 9 * 3600 + 7 * 60 : i % 13 == 0 ? 120 : i % 17 == 0 ? 121 : 35 + i % 50;
        if (i == 230) at -= 2 * 86400;
        levels.push_back(played(
            category, (i * 5) % 17, i % 11 == 0 ? 'Q' : 'F', at, i % 19 == 0 ? 4 : 10 + i % 33,
            0.15f + 0.013f * static_cast<float>(i % 29), 2 + i % 6, i % 8 == 0));
    }
    return levels;
}

// Every row of a table in key order, each value with its type and exact bits.
std::vector<std::string> rowsOf(sqlite3* db, const std::string& table) {
    std::vector<std::string> rows;
    sqlite3_stmt* query = nullptr;
    const std::string sql = "SELECT * FROM " + table + " ORDER BY 1, 2";
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr), SQLITE_OK);
    while (sqlite3_step(query) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(query); ++column) {
            char value[64];
            switch (sqlite3_column_type(query, column)) {
                case SQLITE_INTEGER:
                    std::snprintf(value, sizeof value, "i%lld",
                                  static_cast<long long>(sqlite3_column_int64(query, column)));
                    break;
                case SQLITE_FLOAT:
                    std::snprintf(value, sizeof value, "r%a", sqlite3_column_double(query, column));
                    break;
                case SQLITE_NULL:
                    std::snprintf(value, sizeof value, "null");
                    break;
                default:
                    row += "t" + std::string(reinterpret_cast<const char*>(
                                     sqlite3_column_text(query, column)));
                    value[0] = '\0';
            }
            row += std::string(value) + " ";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(query);
    return rows;
}

// The sums' tables emptied and filled again one way, read, and the file left as it was.
std::vector<std::string> filledBy(sqlite3* db, const std::function<bool(sqlite3*)>& fill) {
    EXPECT_TRUE(engine::store::exec(db,
                                    "BEGIN; DELETE FROM levelQuarter; DELETE FROM levelRun; "
                                    "DELETE FROM levelStars"));
    EXPECT_TRUE(fill(db));
    std::vector<std::string> rows;
    for (const char* table : {"levelQuarter", "levelRun", "levelStars"}) {
        const std::vector<std::string> some = rowsOf(db, table);
        EXPECT_FALSE(some.empty()) << table;
        rows.push_back(std::string("-- ") + table);
        rows.insert(rows.end(), some.begin(), some.end());
    }
    EXPECT_TRUE(engine::store::exec(db, "ROLLBACK"));
    return rows;
}

TEST(SumsFill, OneReadOfTheLevelsWritesTheRowsTheStatementsWrite) {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder{"fqsumsfill"};
    const std::string file = (folder / "prefs.sqlite").string();
    {
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        ASSERT_TRUE(history.recordAll(everyKindOfLevel()));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const auto byStatements = [](sqlite3* on) {
        return engine::store::exec(on, progress::chartSums::fillSql()) &&
               engine::store::exec(on, progress::levelStarsFillSql());
    };
    const auto byOneRead = [](sqlite3* on) {
        return progress::chartSums::fill(on) && progress::fillLevelStars(on);
    };
    // As the app writes them, then with levels changed outside the app late in the
    // history, after many rows are written: the fill then starts again by the statements.
    for (const char* change :
         {"", "UPDATE playedLevel SET seconds = 'slow' WHERE id = 390",
          "UPDATE playedLevel SET category = CAST('orta' AS BLOB) WHERE id = 395"}) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(engine::store::exec(db, change));
        const std::vector<std::string> expected = filledBy(db, byStatements);
        const std::vector<std::string> filled = filledBy(db, byOneRead);
        ASSERT_EQ(filled.size(), expected.size());
        for (size_t i = 0; i < filled.size(); ++i) EXPECT_EQ(filled[i], expected[i]) << i;
    }
    sqlite3_close(db);
}

}  // namespace
