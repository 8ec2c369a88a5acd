/*
 * Makes, extends and reads two tables of sums over the stored levels. step() holds their
 * definitions and fillSql() fills them from the levels stored so far; from then on Writer::add
 * folds in one new level at a time, once for the scope over all levels and once for its category.
 * Both take their figures from levelRows(), so a level counts the same by either way. The readers
 * below rely on ord running 1, 2, 3 without gaps within a scope, and on new points being added
 * only at the end, since a point holds the sums of those before it.
 */
#include "progress/ChartSums.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <map>
#include <optional>

#include "content/CategoryTable.h"
#include "progress/SqlQuery.h"
#include "progress/StoredBounds.h"

namespace progress::chartSums {
namespace {

// The scope of the sums over every level; a category's own are under its key.
const std::string kAll;

bool movesStraightOn(const std::string& category) {
    return categories::categoryOf(category).movesStraightOn;
}

}  // namespace

// The SELECT that other statements here embed as a subquery, with id left in so that they can
// order by it or pick one level. The text is put together on the first call and kept, so the
// returned reference stays valid.
const std::string& levelRows() {
    static const std::string sql = [] {
        using namespace storedBounds;
        const LevelColumns& columns = levelColumns();
        const std::string pauses = integerWithin("pauses", mostKeysOfALevel);
        const std::string paused = realWithin("pausedSeconds", mostSecondsOfALevel);
        // A layout other than 'Q', NULL included, reads as 'F'. Intervals are the gaps between
        // keys less the pauses: 50 keys with 2 pauses give 50 - 1 - 2 = 47. The outer max keeps a
        // level of no keys from giving -1, and one with more paused than total seconds from giving
        // a negative time.
        return "SELECT id, category, " + integerWithin("levelI", kMostLevelNumber) +
               " AS levelI, CASE layout WHEN 'Q' THEN 'Q' ELSE 'F' END AS layout, " +
               columns.finishedAt + " AS finishedAt, " + columns.keys + " AS keys, " +
               columns.rightKeys + " AS rightKeys, " + columns.seconds + " AS seconds, max(0, " +
               columns.keys + " - 1 - " + pauses + ") AS intervals, max(0.0, " + columns.seconds +
               " - " + paused + ") AS typedSeconds FROM playedLevel";
    }();
    return sql;
}

namespace {

// The keys as quoted SQL literals parted by commas, to stand inside IN (...) in fillSql(). Were
// there no such category, SQLite would take the empty list as matching nothing, and each level
// would start a point of its own.
std::string straightOnCategories() {
    std::string list;
    for (const categories::Category& category : categories::table()) {
        if (category.movesStraightOn) list += (list.empty() ? "'" : ", '") + category.key + "'";
    }
    return list;
}

// One point of the chart by level as it is stored.
struct Run {
    // The point's place in its scope, counted from 1; levelSpans finds points by it.
    int64_t ord = 0;
    std::string category;
    std::string layout;
    int64_t lastFinishedAt = 0;
    int64_t levelsBefore = 0;
    int64_t levels = 0;
    int lowestLevelI = 0, highestLevelI = 0;
    Typing typing;
    // None when the typing gives no speed. Such a point still counts in the accuracies but not in
    // measuredBefore.
    std::optional<double> cpm;
    double accuracy = 0;
    // A sum of speeds, not a mean; divided by a difference of measuredBefore it gives the mean of
    // a stretch of points.
    double cpmBefore = 0;
    int64_t measuredBefore = 0;
    double accuracyBefore = 0;
    std::optional<double> bestBefore;  // the fastest of the points before
};

// The order is shared: runFrom reads these columns by position, and writeRunRow binds them in the
// same order after the scope. A column added or moved here has to change in both, and in the count
// of placeholders in writeRunSql().
constexpr const char* kRunColumns =
    "ord, category, layout, lastFinishedAt, levelsBefore, levels, lowestLevelI, highestLevelI, "
    "intervals, typedSeconds, rightKeys, keys, cpm, accuracy, cpmBefore, measuredBefore, "
    "accuracyBefore, bestBefore";

// Brings a 64-bit column into int without wrapping: -5 becomes 0 and 3000000000 becomes
// 2147483647.
int asInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// Needs a query that stands on a row and whose SELECT begins with kRunColumns, as the indexes are
// positions in that list.
Run runFrom(Query& query) {
    Run run;
    run.ord = query.integer(0);
    run.category = query.text(1);
    run.layout = query.text(2);
    run.lastFinishedAt = query.integer(3);
    run.levelsBefore = query.integer(4);
    run.levels = query.integer(5);
    run.lowestLevelI = asInt(query.integer(6));
    run.highestLevelI = asInt(query.integer(7));
    run.typing = {asInt(query.integer(8)), query.real(9), asInt(query.integer(10)),
                  asInt(query.integer(11))};
    // NULL has to stay apart from 0 here: read as 0, it would count as a measured point and lower
    // the means after it.
    if (!query.isNull(12)) run.cpm = query.real(12);
    run.accuracy = query.real(13);
    run.cpmBefore = query.real(14);
    run.measuredBefore = query.integer(15);
    run.accuracyBefore = query.real(16);
    if (!query.isNull(17)) run.bestBefore = query.real(17);
    return run;
}

double accuracyOf(const Typing& typing) {
    return typing.total > 0 ? static_cast<double>(typing.right) / typing.total : 0.0;
}

// The level just written, as the sums take it.
struct Level {
    std::string category;
    int levelI = 0;
    std::string layout;
    int64_t finishedAt = 0;
    Typing typing;
};

// The newest point of a scope, the only one a new level can still join.
const std::string& lastRunSql() {
    static const std::string sql = std::string("SELECT ") + kRunColumns +
                                   " FROM levelRun WHERE scope = ? ORDER BY ord DESC LIMIT 1";
    return sql;
}
}  // namespace

// The table's key is (scope, ord), so writing a point under an ord already there replaces it. That
// is how a point grows as further lines join it. The 19 placeholders are the scope and the 18
// columns of kRunColumns.
const std::string& writeRunSql() {
    static const std::string sql =
        std::string("INSERT OR REPLACE INTO levelRun (scope, ") + kRunColumns +
        ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    return sql;
}

bool writeRunRow(Query& write, const std::string& scope, const RunRow& row) {
    return write
        .bindAll(scope, row.ord, row.category, row.layout, row.lastFinishedAt, row.levelsBefore,
                 row.levels, row.lowestLevelI, row.highestLevelI, row.intervals, row.typedSeconds,
                 row.rightKeys, row.keys, row.cpm, row.accuracy, row.cpmBefore, row.measuredBefore,
                 row.accuracyBefore, row.bestBefore)
        .run();
}

namespace {

// Puts the level into the scope's chart by reading its last point, then either widening that point
// or opening the next. Only the last point is looked at and no later sums are corrected, so levels
// have to come in the order of their ids.
bool addToRuns(Query& last, Query& write, const std::string& scope, const Level& level) {
    last.reset();
    last.bind(1, scope);
    std::optional<Run> previous;
    if (last.row()) previous = runFrom(last);
    last.reset();
    Run run;
    if (previous && goesOn(*previous, level.category, level.layout, level.finishedAt,
                           movesStraightOn(level.category))) {
        // The copy keeps ord and the sums of the points before, which a longer run leaves
        // unchanged, so the write below replaces the same row.
        run = *previous;
        run.lowestLevelI = std::min(run.lowestLevelI, level.levelI);
        run.highestLevelI = std::max(run.highestLevelI, level.levelI);
        run.typing += level.typing;
    } else {
        if (previous) {
            // Moves the sums past the finished point: with ord 4, 6 levels before and 3 of its
            // own, the new point gets ord 5 and 9 levels before.
            carryOn(*previous, run);
        } else {
            // The first point of a scope; its sums of earlier points stay at zero and bestBefore
            // stays empty.
            run.ord = 1;
        }
        run.lowestLevelI = run.highestLevelI = level.levelI;
        run.typing = level.typing;
    }
    run.category = level.category;
    run.layout = level.layout;
    run.lastFinishedAt = level.finishedAt;
    // A new point starts from 0 levels, so this makes it 1; a continued one gains one.
    ++run.levels;
    // Measured afresh from the whole run's typing, not averaged over its lines: 30 intervals in 6
    // seconds and 30 in 10 count as 60 in 16.
    run.cpm = netCpmOf(run.typing);
    run.accuracy = accuracyOf(run.typing);

    return writeRunRow(
        write, scope,
        {run.ord, run.category, run.layout, run.lastFinishedAt, run.levelsBefore, run.levels,
         run.lowestLevelI, run.highestLevelI, run.typing.intervals, run.typing.seconds,
         run.typing.right, run.typing.total, run.cpm, run.accuracy, run.cpmBefore,
         run.measuredBefore, run.accuracyBefore, run.bestBefore});
}

ChartPoint pointOf(int64_t x, int64_t lastX, int firstLevelI, int lastLevelI,
                   std::optional<double> cpm, double accuracy) {
    return {x,
            lastX,
            firstLevelI,
            lastLevelI,
            cpm ? std::optional<float>(static_cast<float>(*cpm)) : std::nullopt,
            static_cast<float>(accuracy)};
}

// Year and day of the year in the local time zone. As a map key the pair sorts by date, also
// across a new year.
std::pair<int, int> localDate(int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    localtime_r(&time, &parts);
    return {parts.tm_year, parts.tm_yday};
}

// Gathers the quarter rows of a scope into local days, in date order because the map is sorted. A
// day without levels has no entry and so gives no point. The time zone is asked for on each call,
// so the same rows can fall into other days after the device changes zone.
std::vector<ChartPoint> dayPoints(sqlite3* db, const std::string& category) {
    struct Day {
        int64_t someInstant = 0;
        Typing typing;
        int lowest = 0, highest = 0;
    };
    std::map<std::pair<int, int>, Day> days;
    const auto add = [&days](int64_t instant, const Typing& typing, int lowest, int highest) {
        const auto [found, made] = days.try_emplace(localDate(instant));
        Day& day = found->second;
        // The first entry of a day sets both bounds. Left at their default of 0, the lowest could
        // never rise to a real level number such as 5.
        if (made) {
            day.someInstant = instant;
            day.lowest = lowest;
            day.highest = highest;
        }
        day.typing += typing;
        day.lowest = std::min(day.lowest, lowest);
        day.highest = std::max(day.highest, highest);
    };
    Query quarters(db,
                   "SELECT quarter, intervals, typedSeconds, rightKeys, keys, lowestLevelI, "
                   "highestLevelI FROM levelQuarter WHERE scope = ? ORDER BY quarter");
    quarters.bind(1, category);
    // Goes through levelRows() so that levels read singly have the same bounded figures as those
    // summed into quarters. The third parameter restricts them to the category only when one is
    // given, matching the scope of the quarter.
    static const std::string levelsSql =
        "SELECT finishedAt, levelI, intervals, typedSeconds, rightKeys, keys FROM (" + levelRows() +
        ") WHERE finishedAt BETWEEN ?1 AND ?2 AND (?3 = '' OR category = ?3)";
    while (quarters.row()) {
        // Undoes the division by which the quarter was numbered: quarter 1111 starts at 999900 and
        // its last second is 1000799.
        const int64_t start = quarters.integer(0) * kQuarterSeconds;
        // A quarter whose first and last seconds share a date is added whole, under its start.
        // Otherwise its sums can't be split, and the levels have to be read.
        if (localDate(start) == localDate(start + kQuarterSeconds - 1)) {
            add(start,
                {asInt(quarters.integer(1)), quarters.real(2), asInt(quarters.integer(3)),
                 asInt(quarters.integer(4))},
                asInt(quarters.integer(5)), asInt(quarters.integer(6)));
            continue;
        }
        // A time zone whose day begins inside a quarter of an hour: its levels one by one.
        Query levels(db, levelsSql.c_str());
        levels.bind(1, start).bind(2, start + kQuarterSeconds - 1).bind(3, category);
        while (levels.row()) {
            const int levelI = asInt(levels.integer(1));
            add(levels.integer(0),
                {asInt(levels.integer(2)), levels.real(3), asInt(levels.integer(4)),
                 asInt(levels.integer(5))},
                levelI, levelI);
        }
    }
    std::vector<ChartPoint> points;
    for (const auto& [date, day] : days) {
        // A point by day has the same x at both ends, the day's local midnight, worked out from
        // whichever instant came first into the day.
        const int64_t start = localDayStart(day.someInstant);
        points.push_back(pointOf(start, start, day.lowest, day.highest, netCpmOf(day.typing),
                                 accuracyOf(day.typing)));
    }
    return points;
}

}  // namespace

// Breaks the time into local fields, clears the clock and turns it back, so that a day of 23 or 25
// hours is handled too.
int64_t localDayStart(int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    localtime_r(&time, &parts);
    parts.tm_hour = 0;
    parts.tm_min = 0;
    parts.tm_sec = 0;
    // Lets mktime work out daylight saving for midnight itself. On a day when the clocks go
    // forward in the morning, the flag read at noon is 1 while midnight still has 0, and keeping
    // it would put the start an hour off.
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

// Rows of both tables are stored in the order of their keys, so the newest point of a scope, or
// the one with a given ord, is found by a lookup. The key of levelQuarter is also what the upsert
// in quarterSql() collides on.
const std::string& step() {
    // The sums are made anew from the levels (by fill), also where a file whose version
    // was lost holds them already.
    static const std::string sql = R"sql(
DROP TABLE IF EXISTS levelQuarter;
DROP TABLE IF EXISTS levelRun;
CREATE TABLE levelQuarter (
    scope TEXT NOT NULL,
    quarter INTEGER NOT NULL,
    levels INTEGER NOT NULL,
    keys INTEGER NOT NULL,
    seconds REAL NOT NULL,
    intervals INTEGER NOT NULL,
    typedSeconds REAL NOT NULL,
    rightKeys INTEGER NOT NULL,
    lowestLevelI INTEGER NOT NULL,
    highestLevelI INTEGER NOT NULL,
    PRIMARY KEY (scope, quarter)
) WITHOUT ROWID;
CREATE TABLE levelRun (
    scope TEXT NOT NULL,
    ord INTEGER NOT NULL,
    category TEXT NOT NULL,
    layout TEXT NOT NULL,
    lastFinishedAt INTEGER NOT NULL,
    levelsBefore INTEGER NOT NULL,
    levels INTEGER NOT NULL,
    lowestLevelI INTEGER NOT NULL,
    highestLevelI INTEGER NOT NULL,
    intervals INTEGER NOT NULL,
    typedSeconds REAL NOT NULL,
    rightKeys INTEGER NOT NULL,
    keys INTEGER NOT NULL,
    cpm REAL,
    accuracy REAL NOT NULL,
    cpmBefore REAL NOT NULL,
    measuredBefore INTEGER NOT NULL,
    accuracyBefore REAL NOT NULL,
    bestBefore REAL,
    PRIMARY KEY (scope, ord)
) WITHOUT ROWID;
)sql";
    return sql;
}

// Has to give the rows that Writer::add would have made level by level, so the rule for joining a
// run stands here a second time, in SQL; change it together with goesOn. The two scopes differ:
// with levels of categories A, B, A played within a minute, the overall chart has three points,
// while A's own chart has one if A moves straight on and the layout stays the same.
const std::string& fillSql() {
    // A level that opens a point is marked 1 and one that joins the point before is marked 0, and
    // the running sum of the marks is ord: 1, 0, 0, 1 gives 1, 1, 1, 2. The first level has no
    // lag, so its comparison is not true and it is marked 1. The last window ends one row before
    // the current one; for the first point it is empty, hence the coalesce to 0, while bestBefore
    // stays NULL.
    static const std::string sql = R"sql(
INSERT INTO levelQuarter (scope, quarter, levels, keys, seconds, intervals, typedSeconds,
                          rightKeys, lowestLevelI, highestLevelI)
SELECT scope, finishedAt / )sql" + std::to_string(kQuarterSeconds) +
                                   R"sql(, count(*), sum(keys), sum(seconds), sum(intervals),
       sum(typedSeconds), sum(rightKeys), min(levelI), max(levelI)
FROM (SELECT '' AS scope, * FROM ()sql" +
                                   levelRows() +
                                   R"sql() UNION ALL SELECT category AS scope, * FROM ()sql" +
                                   levelRows() + R"sql()) GROUP BY 1, 2;
WITH level AS ()sql" + levelRows() +
                                   R"sql(),
marked AS (
    SELECT '' AS scope, level.*,
           CASE WHEN category = lag(category) OVER w AND layout = lag(layout) OVER w
                     AND category IN ()sql" +
                                   straightOnCategories() +
                                   R"sql()
                     AND finishedAt - lag(finishedAt) OVER w <= )sql" +
                                   std::to_string(kMostSecondsBetweenLinesOfARun) + R"sql(
                THEN 0 ELSE 1 END AS starts
    FROM level WINDOW w AS (ORDER BY id)
    UNION ALL
    SELECT category AS scope, level.*,
           CASE WHEN layout = lag(layout) OVER w AND category IN ()sql" +
                                   straightOnCategories() + R"sql()
                     AND finishedAt - lag(finishedAt) OVER w <= )sql" +
                                   std::to_string(kMostSecondsBetweenLinesOfARun) + R"sql(
                THEN 0 ELSE 1 END AS starts
    FROM level WINDOW w AS (PARTITION BY category ORDER BY id)
),
numbered AS (
    SELECT *, sum(starts) OVER (PARTITION BY scope ORDER BY id) AS ord FROM marked
),
runs AS (
    SELECT scope, ord, max(id) AS lastId, count(*) AS levels, min(levelI) AS lowestLevelI,
           max(levelI) AS highestLevelI, sum(intervals) AS intervals,
           sum(typedSeconds) AS typedSeconds, sum(rightKeys) AS rightKeys, sum(keys) AS keys
    FROM numbered GROUP BY scope, ord
),
measured AS (
    SELECT runs.*, level.category, level.layout, level.finishedAt AS lastFinishedAt,
           )sql" + netCpmSql("runs.intervals", "runs.typedSeconds", "runs.rightKeys", "runs.keys") +
                                   R"sql( AS cpm,
           CASE WHEN runs.keys > 0 THEN CAST(runs.rightKeys AS REAL) / runs.keys ELSE 0.0 END
               AS accuracy
    FROM runs JOIN level ON level.id = runs.lastId
)
INSERT INTO levelRun (scope, ord, category, layout, lastFinishedAt, levelsBefore, levels,
                      lowestLevelI, highestLevelI, intervals, typedSeconds, rightKeys, keys, cpm,
                      accuracy, cpmBefore, measuredBefore, accuracyBefore, bestBefore)
SELECT scope, ord, category, layout, lastFinishedAt, coalesce(sum(levels) OVER before, 0),
       levels, lowestLevelI, highestLevelI, intervals, typedSeconds, rightKeys, keys, cpm,
       accuracy, coalesce(sum(coalesce(cpm, 0.0)) OVER before, 0.0),
       coalesce(sum(cpm IS NOT NULL) OVER before, 0), coalesce(sum(accuracy) OVER before, 0.0),
       max(cpm) OVER before
FROM measured
WINDOW before AS (PARTITION BY scope ORDER BY ord ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING);
)sql";
    return sql;
}

namespace {

// The first level of a quarter inserts a row with a count of 1; a later one adds to it. In the
// update a bare column name is the stored value and excluded is the level being added, and min and
// max with two arguments compare just those two.
const std::string& quarterSql() {
    static const std::string sql =
        "INSERT INTO levelQuarter (scope, quarter, levels, keys, seconds, intervals, "
        "typedSeconds, rightKeys, lowestLevelI, highestLevelI) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, "
        "?) ON CONFLICT DO UPDATE SET levels = levels + 1, keys = keys + excluded.keys, "
        "seconds = seconds + excluded.seconds, intervals = intervals + excluded.intervals, "
        "typedSeconds = typedSeconds + excluded.typedSeconds, rightKeys = rightKeys + "
        "excluded.rightKeys, lowestLevelI = min(lowestLevelI, excluded.lowestLevelI), "
        "highestLevelI = max(highestLevelI, excluded.highestLevelI)";
    return sql;
}
// Reads the new row back through levelRows() rather than taking figures from the caller, so that
// it is bounded as a fill would bound it.
const std::string& levelSql() {
    static const std::string sql =
        "SELECT category, levelI, layout, finishedAt, intervals, typedSeconds, rightKeys, keys, "
        "seconds FROM (" +
        levelRows() + ") WHERE id = ?";
    return sql;
}

}  // namespace

Writer::Writer(sqlite3* db)
    : quarter_(db, quarterSql().c_str()),
      level_(db, levelSql().c_str()),
      lastRun_(db, lastRunSql().c_str()),
      writeRun_(db, writeRunSql().c_str()) {}

// Call it once for each level, in the order of ids: the quarters simply add, so a second call
// would count the level twice. False means that the level was not found or a write failed. Rows
// written before the failure stay in the transaction, so the caller has to roll it back to keep
// the tables in step.
bool Writer::add(int64_t levelId) {
    level_.reset();
    level_.bind(1, levelId);
    if (!level_.row()) return false;
    const Level level{level_.text(0), asInt(level_.integer(1)), level_.text(2), level_.integer(3),
                      Typing{asInt(level_.integer(4)), level_.real(5), asInt(level_.integer(6)),
                             asInt(level_.integer(7))}};
    // The level's whole time, kept beside the typing's seconds, from which the pauses are taken
    // off.
    const double seconds = level_.real(8);
    level_.reset();
    for (const std::string* scope : {&kAll, &level.category}) {
        // The instant 1000000 falls in quarter 1111. The level number is bound twice, as lowest
        // and as highest, since a single level is both.
        quarter_.bind(1, *scope)
            .bind(2, level.finishedAt / kQuarterSeconds)
            .bind(3, int64_t{level.typing.total})
            .bind(4, seconds)
            .bind(5, int64_t{level.typing.intervals})
            .bind(6, level.typing.seconds)
            .bind(7, int64_t{level.typing.right})
            .bind(8, int64_t{level.levelI})
            .bind(9, int64_t{level.levelI});
        if (!quarter_.run()) return false;
    }
    return addToRuns(lastRun_, writeRun_, kAll, level) &&
           addToRuns(lastRun_, writeRun_, level.category, level);
}

// The chart's points for one scope, oldest first; by level they are read straight from levelRun,
// by day they are put together from the quarters.
std::vector<ChartPoint> points(sqlite3* db, ChartBy by, const std::string& category) {
    if (by == ChartBy::Day) return dayPoints(db, category);
    std::vector<ChartPoint> found;
    Query runs(db,
               "SELECT levelsBefore, levels, lowestLevelI, highestLevelI, cpm, accuracy "
               "FROM levelRun WHERE scope = ? ORDER BY ord");
    runs.bind(1, category);
    while (runs.row()) {
        const int64_t before = runs.integer(0);
        // By level, x counts levels from 1: a point with 6 levels before it and 3 of its own
        // reaches from 7 to 9.
        found.push_back(pointOf(
            before + 1, before + runs.integer(1), asInt(runs.integer(2)), asInt(runs.integer(3)),
            runs.isNull(4) ? std::nullopt : std::optional(runs.real(4)), runs.real(5)));
    }
    return found;
}

// Gives the spans that spansOf would cut from the same points, except for the level numbers, but
// reads at most two rows for each span however many points it covers.
std::vector<ChartSpan> levelSpans(sqlite3* db, const std::string& category, size_t most) {
    std::vector<ChartSpan> spans;
    Query count(db, "SELECT coalesce(max(ord), 0) FROM levelRun WHERE scope = ?");
    count.bind(1, category);
    // The highest ord is the number of points, because ord starts at 1 and has no gaps; this
    // spares counting the rows.
    const size_t points =
        count.row() ? static_cast<size_t>(std::max<int64_t>(count.integer(0), 0)) : 0;
    if (points == 0 || most == 0) return spans;
    static const std::string runSql =
        std::string("SELECT ") + kRunColumns + " FROM levelRun WHERE scope = ? AND ord = ?";
    Query read(db, runSql.c_str());
    read.bind(1, category);
    // The point with the given ord, or none when there is no such row. One prepared statement
    // serves all the lookups, with the scope left bound from before.
    const auto runAt = [&read](size_t ord) -> std::optional<Run> {
        read.reset();
        read.bind(2, static_cast<int64_t>(ord));
        if (!read.row()) return std::nullopt;
        return runFrom(read);
    };
    const size_t spanCount = std::min(points, most);
    spans.reserve(spanCount);
    for (size_t i = 0; i < spanCount; ++i) {
        const size_t begin = spanBegin(i, points, spanCount);
        const size_t end = spanBegin(i + 1, points, spanCount);
        // Bounds count from 0 and ord from 1, so the range from begin up to end is the ords begin
        // + 1 to end. Of ten points in four spans, the second span has bounds 2 and 5 and reads
        // ords 3 and 5.
        const std::optional<Run> first = runAt(begin + 1);
        const std::optional<Run> last = end == begin + 1 ? first : runAt(end);
        // A missing end would leave the sums meaningless, so the whole result is given up as empty
        // rather than returned in part.
        if (!first || !last) return {};
        ChartSpan span;
        span.firstX = first->levelsBefore + 1;
        span.lastX = last->levelsBefore + last->levels;
        // Only the first point's level numbers, as the ends can't tell the extremes between them;
        // levelNumbers reads the real range.
        span.firstLevelI = first->lowestLevelI;
        span.lastLevelI = first->highestLevelI;
        span.firstPoint = begin;
        span.endPoint = end;
        // A single point shows its own figures as stored, without the rounding that a difference
        // of long sums brings.
        if (end == begin + 1) {
            if (first->cpm) span.cpm = static_cast<float>(*first->cpm);
            span.accuracy = static_cast<float>(first->accuracy);
        } else {
            // The sums from the first point's to the last's, both included.
            const int64_t measured =
                last->measuredBefore + (last->cpm ? 1 : 0) - first->measuredBefore;
            // Take ords 3 to 5 with 2 and 4 measured points before the ends, the last one measured
            // too: 4 + 1 - 2 = 3. With speed sums of 400 and 850 before them and 240 for the last,
            // the mean is (850 + 240 - 400) / 3 = 230. With no measured point the span keeps no
            // speed.
            if (measured > 0)
                span.cpm = static_cast<float>(
                    (last->cpmBefore + last->cpm.value_or(0) - first->cpmBefore) /
                    static_cast<double>(measured));
            // Every point has an accuracy, so this divides by the number of points, not of
            // measured ones.
            span.accuracy =
                static_cast<float>((last->accuracyBefore + last->accuracy - first->accuracyBefore) /
                                   static_cast<double>(end - begin));
        }
        spans.push_back(span);
    }
    return spans;
}

// Reads through all the points of the span, the cost that levelSpans avoids. The span has to come
// from the same category's chart, since its bounds are places in that scope.
std::pair<int, int> levelNumbers(sqlite3* db, const std::string& category, const ChartSpan& span) {
    Query range(db,
                "SELECT min(lowestLevelI), max(highestLevelI) FROM levelRun "
                "WHERE scope = ? AND ord > ? AND ord <= ?");
    // firstPoint counts from 0 and is left out by the >, so the bounds 2 and 5 take in ords 3, 4
    // and 5.
    range.bind(1, category)
        .bind(2, static_cast<int64_t>(span.firstPoint))
        .bind(3, static_cast<int64_t>(span.endPoint));
    // An aggregate gives a row even when nothing matches, so the span's own numbers are the answer
    // only when the query itself yields none.
    if (!range.row()) return {span.firstLevelI, span.lastLevelI};
    return {asInt(range.integer(0)), asInt(range.integer(1))};
}

// Counts, keys and time come from the quarters over all levels, the speeds from the points over
// all levels. With nothing stored the counts are zero and the speeds keep their defaults.
Totals totals(sqlite3* db) {
    Totals totals;
    Query sums(db,
               "SELECT coalesce(sum(levels), 0), coalesce(sum(keys), 0), coalesce(sum(seconds), 0) "
               "FROM levelQuarter WHERE scope = ''");
    if (sums.row()) {
        totals.levels = asInt(sums.integer(0));
        totals.keys = std::max<int64_t>(0, sums.integer(1));
        totals.seconds = std::max(0.0, sums.real(2));
    }
    // The fastest point is the last one or the fastest before it.
    Query best(db,
               "SELECT max(coalesce(cpm, bestBefore), coalesce(bestBefore, cpm)) FROM levelRun "
               "WHERE scope = '' ORDER BY ord DESC LIMIT 1");
    // SQLite's max of two values is NULL if either is, so each side falls back on the other: a
    // last point without a speed and a best of 250 before it give 250. The result is NULL only
    // when no point has a speed.
    if (best.row() && !best.isNull(0)) totals.bestCpm = static_cast<float>(best.real(0));
    Query recent(db,
                 "SELECT cpm FROM levelRun WHERE scope = '' AND cpm IS NOT NULL "
                 "ORDER BY ord DESC LIMIT 10");
    std::vector<float> speeds;
    while (recent.row()) speeds.push_back(static_cast<float>(recent.real(0)));
    if (!speeds.empty()) {
        // Added oldest first, as they were played.
        float sum = 0;
        for (auto speed = speeds.rbegin(); speed != speeds.rend(); ++speed) sum += *speed;
        // Divides by the number of speeds found, which is below ten while the history is short.
        totals.recentCpm = sum / static_cast<float>(speeds.size());
    }
    return totals;
}

}  // namespace progress::chartSums
