// The first fill of the chart's sums from the levels already stored: one read of the
// levels in the order played, the sums made on the way and each row written once (the
// same rows by SQL alone sort the levels several times over). Nearly all of its time is
// the writing of the chart's points, one or two for each level.

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "content/CategoryTable.h"
#include "engine/StoreSchema.h"
#include "progress/ChartSums.h"
#include "progress/Speed.h"
#include "progress/SqlQuery.h"
#include "progress/StoredBounds.h"

namespace progress::chartSums {
namespace {

// One level as levelRows() reads it.
struct Level {
    int64_t levelI = 0;
    int64_t finishedAt = 0;
    int64_t keys = 0, rightKeys = 0, intervals = 0;
    double seconds = 0, typedSeconds = 0;
};

// What a quarter of an hour and a point of the chart both add up of their levels.
struct Sums {
    int64_t levels = 0, keys = 0, intervals = 0, rightKeys = 0;
    double typedSeconds = 0;
    int64_t lowestLevelI = 0, highestLevelI = 0;

    void add(const Level& level) {
        if (levels++ == 0) lowestLevelI = highestLevelI = level.levelI;
        keys += level.keys;
        intervals += level.intervals;
        rightKeys += level.rightKeys;
        typedSeconds += level.typedSeconds;
        lowestLevelI = std::min(lowestLevelI, level.levelI);
        highestLevelI = std::max(highestLevelI, level.levelI);
    }
};

struct Quarter : Sums {
    double seconds = 0;
};

// A point of the chart by level while its levels are read.
struct Run : Sums {
    std::string category, layout;
    int64_t lastFinishedAt = 0;
};

// One scope's sums while the levels are read: its quarter in hand, its open point, and
// the point written last, whose sums of the points before it the next one carries on.
struct Scope {
    std::map<int64_t, Quarter> quarters;
    Quarter* quarter = nullptr;
    int64_t quarterNumber = -1;
    std::optional<Run> run;
    RunRow last;
};

class Filler {
  public:
    explicit Filler(sqlite3* db)
        : writeRun_(db, writeRunSql().c_str()),
          writeQuarter_(db,
                        "INSERT INTO levelQuarter (scope, quarter, levels, keys, seconds, "
                        "intervals, typedSeconds, rightKeys, lowestLevelI, highestLevelI) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") {
        for (const categories::Category& category : categories::table()) {
            if (category.movesStraightOn) straightOn_.insert(category.key);
        }
    }

    bool ok() const { return writeRun_.ok() && writeQuarter_.ok(); }

    bool add(Scope& scope, const std::string& name, const std::string& category,
             const std::string& layout, const Level& level) {
        addToQuarter(scope, level);
        const bool goesOn =
            scope.run && chartSums::goesOn(*scope.run, category, layout, level.finishedAt,
                                           straightOn_.count(category) > 0);
        if (!goesOn) {
            if (scope.run && !write(name, scope)) return false;
            scope.run.emplace();
        }
        Run& open = *scope.run;
        open.add(level);
        if (!goesOn) {
            open.category = category;
            open.layout = layout;
        }
        open.lastFinishedAt = level.finishedAt;
        return true;
    }

    // The open point of the scope, then its quarters.
    bool finish(const std::string& name, Scope& scope) {
        if (scope.run && !write(name, scope)) return false;
        for (const auto& [number, quarter] : scope.quarters) {
            writeQuarter_.bindAll(name, number, quarter.levels, quarter.keys, quarter.seconds,
                                  quarter.intervals, quarter.typedSeconds, quarter.rightKeys,
                                  quarter.lowestLevelI, quarter.highestLevelI);
            if (!writeQuarter_.run()) return false;
        }
        return true;
    }

  private:
    static void addToQuarter(Scope& scope, const Level& level) {
        const int64_t number = level.finishedAt / kQuarterSeconds;
        if (scope.quarter == nullptr || scope.quarterNumber != number) {
            scope.quarter = &scope.quarters[number];
            scope.quarterNumber = number;
        }
        scope.quarter->add(level);
        scope.quarter->seconds += level.seconds;
    }

    // Writes the scope's open point after those before it.
    bool write(const std::string& name, Scope& scope) {
        const Run& run = *scope.run;
        RunRow row;
        carryOn(scope.last, row);
        row.category = run.category;
        row.layout = run.layout;
        row.lastFinishedAt = run.lastFinishedAt;
        row.levels = run.levels;
        row.lowestLevelI = run.lowestLevelI;
        row.highestLevelI = run.highestLevelI;
        row.intervals = run.intervals;
        row.typedSeconds = run.typedSeconds;
        row.rightKeys = run.rightKeys;
        row.keys = run.keys;
        // The sums as SQL holds them (64-bit).
        row.cpm = netCpmOf(run.intervals, run.typedSeconds, run.rightKeys, run.keys);
        row.accuracy =
            run.keys > 0 ? static_cast<double>(run.rightKeys) / static_cast<double>(run.keys) : 0.0;
        if (!writeRunRow(writeRun_, name, row)) return false;
        scope.last = std::move(row);
        return true;
    }

    Query writeRun_, writeQuarter_;
    std::set<std::string> straightOn_;
};

// The levels in the order played, their columns as stored.
const char* const kStoredLevels =
    "SELECT category, layout, levelI, finishedAt, totalKeys, rightKeys, seconds, pauses, "
    "pausedSeconds FROM playedLevel ORDER BY id";

// A stored level's figures within their bounds, as levelRows() reads them; nothing when
// a column holds what the app never writes there (text in a number's place, a category
// that is not text or is ""), which levelRows() alone reads as SQL does.
std::optional<Level> levelFrom(Query& stored, sqlite3_stmt* statement, std::string& category,
                               std::string& layout) {
    using namespace storedBounds;
    const auto isInteger = [statement](int column) {
        return sqlite3_column_type(statement, column) == SQLITE_INTEGER;
    };
    const auto isNumber = [statement, &isInteger](int column) {
        return isInteger(column) || sqlite3_column_type(statement, column) == SQLITE_FLOAT;
    };
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT ||
        sqlite3_column_bytes(statement, 0) == 0 || !isInteger(2) || !isInteger(3) ||
        !isInteger(4) || !isInteger(5) || !isNumber(6) || !isInteger(7) || !isNumber(8))
        return std::nullopt;
    category = stored.text(0);
    const bool q = sqlite3_column_type(statement, 1) == SQLITE_TEXT && stored.text(1) == "Q";
    layout.assign(1, q ? 'Q' : 'F');
    Level level;
    level.levelI = within(stored.integer(2), kMostLevelNumber);
    level.finishedAt = within(stored.integer(3), latestDay);
    level.keys = within(stored.integer(4), mostKeysOfALevel);
    level.rightKeys = std::min(within(stored.integer(5), mostKeysOfALevel), level.keys);
    level.seconds = within(stored.real(6), mostSecondsOfALevel);
    level.intervals =
        std::max<int64_t>(0, level.keys - 1 - within(stored.integer(7), mostKeysOfALevel));
    level.typedSeconds = std::max(0.0, level.seconds - within(stored.real(8), mostSecondsOfALevel));
    return level;
}

// Fills the tables from the levels read one by one; nothing when a level must be read by
// SQL, before anything is written.
std::optional<bool> fillByOneRead(sqlite3* db) {
    Filler filler(db);
    Query levels(db, kStoredLevels);
    if (!filler.ok() || !levels.ok()) return false;
    Scope all;
    std::map<std::string, Scope> byCategory;
    std::string category, layout;
    std::map<std::string, Scope>::iterator inCategory = byCategory.end();
    while (levels.row()) {
        const std::optional<Level> level = levelFrom(levels, levels.handle(), category, layout);
        if (!level) return std::nullopt;
        if (inCategory == byCategory.end() || inCategory->first != category)
            inCategory = byCategory.try_emplace(category).first;
        if (!filler.add(all, std::string(), category, layout, *level) ||
            !filler.add(inCategory->second, category, category, layout, *level))
            return false;
    }
    if (levels.failed() || !filler.finish(std::string(), all)) return false;
    for (auto& [name, scope] : byCategory) {
        if (!filler.finish(name, scope)) return false;
    }
    return true;
}

}  // namespace

bool fill(sqlite3* db) {
    // In a savepoint, so that a file that must be read by SQL starts again from nothing.
    if (!engine::store::exec(db, "SAVEPOINT chartSumsFill")) return false;
    const std::optional<bool> filled = fillByOneRead(db);
    if (!filled)
        return engine::store::exec(db, "ROLLBACK TO chartSumsFill; RELEASE chartSumsFill") &&
               engine::store::exec(db, fillSql());
    return *filled && engine::store::exec(db, "RELEASE chartSumsFill");
}

}  // namespace progress::chartSums
