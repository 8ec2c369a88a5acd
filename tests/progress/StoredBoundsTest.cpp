// The history's figures from a file whose numbers were changed outside the app.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "progress/History.h"
#include "progress/StoredBounds.h"
#include "tests/support/TempFolder.h"

namespace {

namespace bounds = progress::storedBounds;

// The layout is left at its default, which the test reads back as 'F'. Keys are cut byte by byte,
// so both texts must be ASCII, with given at least as long as expected.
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

// The first column of the first row of sql, by a connection of the test's own.
int64_t onFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    // Stays -1 when the SQL gives no row; a NULL reads as -1 too.
    int64_t value = -1;
    // The callback is a plain C function pointer, so the lambda can capture nothing and hands its
    // result out through the void pointer.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<int64_t*>(out) = values[0] != nullptr ? std::stoll(values[0]) : -1;
            return 0;
        },
        &value, &error);
    EXPECT_EQ(error, nullptr) << error << " in " << sql;
    // SQLite allocated the message, so SQLite must free it; on success error is null and this does
    // nothing.
    sqlite3_free(error);
    sqlite3_close(db);
    return value;
}

// Both ends count as inside. Infinities and NaN fail, as does anything negative.
bool within(double value, double most) {
    return std::isfinite(value) && value >= 0 && value <= most;
}

// Broke: a stored number past the ends of the range showed as "-9223372036854775808 sn"
// or overflowed a sum, which then read as no levels at all.
TEST(StoredBounds, AbsurdStoredNumbersAreReadWithinSaneRangesAndLeftInTheFile) {
    engine::Runtime rt;
    engine::Runtime::Current current(rt);
    TempFolder folder("fqbounds");
    const std::string file = (folder / "prefs.sqlite").string();
    // Written as SQL literals because they are pasted into the statements: both ends of the 64-bit
    // range, two reals that overflow to infinity, a text and a blob.
    const std::vector<std::string> absurd = {
        "9223372036854775807", "-9223372036854775808", "1e999", "-1e999", "'many'", "X'00'"};
    for (const std::string& value : absurd) {
        SCOPED_TRACE(value);
        // Each value starts from an empty folder, so the counts of 2 below hold in every round.
        // The last round's history and prefs are already destroyed, as they live inside the loop.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::SqlitePrefs prefs(file, {progress::History::migration()});
        progress::History history(prefs);
        // Each level has one A typed as E, so the key and confusion tables have rows for the
        // update below to change.
        ASSERT_TRUE(history.record(level("AKAK", "AKEK")));
        ASSERT_TRUE(history.record(level("KAKA", "KEKA")));
        const std::string v = value;
        // Changes the rows through a second connection while history is open, so the reads that
        // follow meet numbers that record never wrote.
        onFile(file, "UPDATE playedLevel SET totalKeys = " + v + ", rightKeys = " + v +
                         ", seconds = " + v + ", netCpm = " + v + ", day = " + v +
                         "; UPDATE keySummary SET presses = " + v + ", errors = " + v +
                         ", timedPresses = " + v + ", timedSeconds = " + v +
                         "; UPDATE confusionSummary SET count = " + v + "; SELECT 0");

        const progress::Totals totals = history.totals();
        // Both levels must still be counted: a sum that overflows may not make the history look
        // empty.
        EXPECT_EQ(totals.levels, 2);
        // The limit is per level, so two levels may reach twice as much.
        EXPECT_TRUE(within(static_cast<double>(totals.keys), 2.0 * bounds::mostKeysOfALevel));
        EXPECT_TRUE(within(totals.seconds, 2 * bounds::mostSecondsOfALevel)) << totals.seconds;
        EXPECT_TRUE(within(totals.bestCpm, bounds::mostCpm)) << totals.bestCpm;
        EXPECT_TRUE(within(totals.recentCpm, bounds::mostCpm)) << totals.recentCpm;
        for (const progress::ChartBy by : {progress::ChartBy::Level, progress::ChartBy::Day}) {
            const auto points = history.chart(by, "");
            // Without this an empty chart would pass, as the loop would check nothing.
            ASSERT_FALSE(points.empty());
            for (const progress::ChartPoint& point : points) {
                EXPECT_TRUE(within(static_cast<double>(point.x), bounds::latestDay)) << point.x;
                EXPECT_TRUE(within(point.cpm, bounds::mostCpm)) << point.cpm;
                EXPECT_TRUE(within(point.accuracy, 1)) << point.accuracy;
            }
        }
        const auto stats = history.keyStats('F');
        ASSERT_FALSE(stats.empty());
        for (const progress::KeyStat& stat : stats) {
            EXPECT_TRUE(within(stat.presses, bounds::mostPressesOfAKey)) << stat.presses;
            // Errors are held to the same key's presses, not just to the general limit, so a share
            // of errors cannot pass 1.
            EXPECT_TRUE(within(stat.errors, stat.presses)) << stat.errors;
            EXPECT_TRUE(within(stat.meanSeconds, bounds::mostSecondsOfAKey)) << stat.meanSeconds;
        }
        for (const progress::Confusion& confusion : history.confusions('F', 10))
            EXPECT_TRUE(within(confusion.count, bounds::mostPressesOfAKey)) << confusion.count;
        // The judged keys are summed over the keys, so their limit is one key's limit times the
        // number of keys.
        EXPECT_TRUE(within(static_cast<double>(history.judgedKeys()),
                           static_cast<double>(stats.size()) * bounds::mostPressesOfAKey));
        // The file holds what it held.
        EXPECT_EQ(onFile(file, "SELECT count(*) FROM playedLevel WHERE totalKeys IS " + v), 2);
        // IS NOT also counts a NULL as different, where a plain inequality would pass over it.
        EXPECT_EQ(onFile(file, "SELECT count(*) FROM keySummary WHERE presses IS NOT " + v), 0);
    }
}

}  // namespace
