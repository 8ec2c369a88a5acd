#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/Categories.h"
#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "engine/StoreSchema.h"
#include "progress/ChartSpans.h"
#include "progress/ChartSums.h"
#include "progress/History.h"
#include "progress/LevelStars.h"
#include "tests/support/TempFolder.h"

namespace {

using progress::ChartBy;
using progress::History;
using progress::PlayedLevel;

// The time zone for the length of a scope, then the one before.
class Zone {
  public:
    explicit Zone(const char* zone) {
        if (const char* before = std::getenv("TZ")) kept_ = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~Zone() {
        if (kept_)
            setenv("TZ", kept_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

  private:
    std::optional<std::string> kept_;
};

// A level of keys keys a given seconds apart, every wrongEvery-th of them wrong, with
// one pause when paused.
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

// Levels over three days and around midnights: lessons with results, the lines of the
// lessons that move straight on in runs (broken by a change of layout, a long wait and
// another lesson between), pauses, levels too short for a speed, both layouts.
std::vector<PlayedLevel> variedHistory() {
    const int64_t midnight = 1'798'761'600;  // 2027-01-01 00:00 UTC
    std::vector<PlayedLevel> levels;
    int64_t at = midnight - 3 * 3600;
    for (int i = 0; i < 300; ++i) {
        const int kind = i % 9;
        const std::string category = kind < 3   ? categories::alistirma
                                     : kind < 5 ? categories::buyukKucuk
                                     : kind < 7 ? categories::orta
                                                : categories::sayilar;
        at += i % 37 == 0 ? 7 * 3600 + 5 * 60 : (i % 11 == 0 ? 300 : 40);
        levels.push_back(played(category, (i * 7) % 23, i % 13 == 0 ? 'Q' : 'F', at,
                                i % 17 == 0 ? 6 : 12 + i % 30,
                                0.2f + 0.01f * static_cast<float>(i % 40), 3 + i % 5, i % 10 == 0));
    }
    return levels;
}

// What the chart and the totals say, every category, both ways and as spans.
std::string chartFigures(History& history) {
    std::string said;
    const auto number = [](double value) { return std::to_string(value) + " "; };
    for (const std::string& category :
         {std::string(), categories::alistirma, categories::buyukKucuk, categories::orta}) {
        for (const ChartBy by : {ChartBy::Day, ChartBy::Level}) {
            for (const progress::ChartPoint& point : history.chart(by, category))
                said += number(static_cast<double>(point.x)) +
                        number(static_cast<double>(point.lastX)) + number(point.firstLevelI) +
                        number(point.lastLevelI) + number(point.cpm.value_or(-1)) +
                        number(point.accuracy) + "\n";
            for (const progress::ChartSpan& span : history.chartSpans(by, category, 7))
                said += number(static_cast<double>(span.firstX)) +
                        number(static_cast<double>(span.lastX)) + number(span.cpm.value_or(-1)) +
                        number(span.accuracy) + "\n";
        }
    }
    const progress::Totals totals = history.totals();
    said += number(totals.levels) + number(static_cast<double>(totals.keys)) +
            number(totals.seconds) + number(totals.bestCpm.value_or(-1)) +
            number(totals.recentCpm.value_or(-1));
    return said;
}

// UTC, a zone whose day begins inside a quarter of an hour, and one west of UTC.
constexpr const char* kZones[] = {"UTC0", "<+0310>-3:10", "<-05>5"};

struct ChartSums : ::testing::Test {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder{"fqchartsums"};
    std::string file = (folder / "prefs.sqlite").string();
};

// The sums kept level by level are the sums a file's levels give when they are made at
// once, as a file from before them is opened; in a zone whose day begins inside a
// quarter of an hour too.
TEST_F(ChartSums, KeptLevelByLevelTheyAgreeWithThoseMadeFromAFilesLevels) {
    std::vector<std::string> recorded;
    {
        engine::SqlitePrefs prefs(file, History::migrations());
        History history(prefs);
        // Written as they are played, one after another (in one transaction, for speed).
        ASSERT_TRUE(history.recordAll(variedHistory()));
        for (const char* zone : kZones) {
            const Zone shown(zone);
            recorded.push_back(chartFigures(history));
        }
    }
    {
        // The file as the app wrote it before it kept these sums.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "DROP TABLE levelQuarter; DROP TABLE levelRun; "
                               "PRAGMA user_version = 3",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    engine::SqlitePrefs prefs(file, History::migrations());
    History history(prefs);
    for (const std::string& notice : rt.takeNotices()) ADD_FAILURE() << notice;
    size_t zoneI = 0;
    for (const char* zone : kZones) {
        const Zone shown(zone);
        EXPECT_EQ(chartFigures(history), recorded[zoneI++]) << zone;
    }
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
                    row += 't';
                    row += reinterpret_cast<const char*>(sqlite3_column_text(query, column));
                    value[0] = '\0';
            }
            row += value;
            row += ' ';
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

// The first fill of the sums and the stars, one ordered read of the levels, writes every
// row, bit for bit, that the SQL statements it replaced write (they sorted the levels
// several times over and took half a minute over a million levels).
TEST_F(ChartSums, TheFillByOneReadWritesTheRowsOfTheStatements) {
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

// The chart by level read from its spans' ends says what merging every point says.
TEST(ChartSpansTest, SpansReadFromTheirEndsAgreeWithEveryPointMerged) {
    History history;
    ASSERT_TRUE(history.recordAll(variedHistory()));
    for (const std::string& category : {std::string(), categories::alistirma, categories::orta}) {
        const std::vector<progress::ChartPoint> points = history.chart(ChartBy::Level, category);
        for (const size_t most : {size_t{1}, size_t{7}, size_t{60}, points.size() + 5}) {
            SCOPED_TRACE(category + " in " + std::to_string(most));
            const std::vector<progress::ChartSpan> merged = progress::spansOf(points, most);
            const std::vector<progress::ChartSpan> read =
                history.chartSpans(ChartBy::Level, category, most);
            ASSERT_EQ(read.size(), merged.size());
            for (size_t i = 0; i < read.size(); ++i) {
                EXPECT_EQ(read[i].firstX, merged[i].firstX) << i;
                EXPECT_EQ(read[i].lastX, merged[i].lastX) << i;
                EXPECT_EQ(read[i].points(), merged[i].points()) << i;
                ASSERT_EQ(read[i].cpm.has_value(), merged[i].cpm.has_value()) << i;
                if (read[i].cpm) {
                    EXPECT_NEAR(*read[i].cpm, *merged[i].cpm, 1e-3) << i;
                }
                EXPECT_NEAR(read[i].accuracy, merged[i].accuracy, 1e-6) << i;
                const auto [lowest, highest] = history.levelNumbers(category, read[i]);
                EXPECT_EQ(lowest, merged[i].firstLevelI) << i;
                EXPECT_EQ(highest, merged[i].lastLevelI) << i;
            }
        }
    }
}

}  // namespace
