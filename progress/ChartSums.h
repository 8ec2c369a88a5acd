#pragma once

// The running sums that the chart and the totals are read from, so that neither reads
// the levels one by one however long the history grows:
// - levelQuarter: per quarter of an hour of the levels' instants, over every level (scope
//   "") and within each category (scope the category), their count, keys, time and typing. Every
//   time zone's day begins on a quarter of an hour, so the days of the chart are made from these in
//   the time zone of the moment it is read.
// - levelRun: the chart's points by level, in the order played, once over every level
//   (scope "") and once within each category (scope the category): a level alone, or the
//   lines of a category that moves straight on played one after another. Each point keeps
//   the sums of the points before it, so that any span of points is read from its ends.
// Both are filled from the stored levels by the schema step that makes them, and added to
// in the transaction that writes each level.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "progress/ChartSpans.h"
#include "progress/History.h"
#include "progress/SqlQuery.h"

struct sqlite3;

namespace progress::chartSums {

// Every time zone's offset from UTC is a whole number of quarters of an hour, so a local
// day never begins inside one.
inline constexpr int64_t kQuarterSeconds = 15 * 60;

// Lines of a category that moves straight on, played one after another in one sitting,
// are measured as one run: each line alone is too short for a speed.
inline constexpr int64_t kMostSecondsBetweenLinesOfARun = 120;

// The highest level number the sums take; a higher one is read as this.
inline constexpr int64_t kMostLevelNumber = 1 << 20;

// The stored levels with their figures as every figure reads them: each within its
// bounds (the file may have been changed outside the app), and the typing less pauses.
const std::string& levelRows();

// The schema step that makes the tables; fill then fills them from playedLevel.
const std::string& step();
// Fills the step's empty tables from playedLevel in one ordered read of the levels.
bool fill(sqlite3* db);
// The same rows as fill, made by SQL statements alone: how a file whose categories are not
// all plain text is filled (fill keeps its scopes as text).
const std::string& fillSql();

// Adds levels to the sums, each of them the row levelId of playedLevel written just now in
// the same transaction; its statements are made once for all of them.
class Writer {
  public:
    explicit Writer(sqlite3* db);
    bool add(int64_t levelId);

  private:
    Query quarter_, level_, lastRun_, writeRun_;
};

// The start of the local day of a Unix time, as Unix seconds.
int64_t localDayStart(int64_t unixSeconds);

std::vector<ChartPoint> points(sqlite3* db, ChartBy by, const std::string& category);
// The chart by level as at most most spans, read from the spans' ends.
std::vector<ChartSpan> levelSpans(sqlite3* db, const std::string& category, size_t most);
// The lowest and highest level numbers of a span of the chart by level.
std::pair<int, int> levelNumbers(sqlite3* db, const std::string& category, const ChartSpan& span);
Totals totals(sqlite3* db);

// A point of the chart by level as levelRun holds it, written by the writer of each level
// and by the first fill alike.
struct RunRow {
    int64_t ord = 0;
    std::string category, layout;
    int64_t lastFinishedAt = 0, levelsBefore = 0, levels = 0;
    int64_t lowestLevelI = 0, highestLevelI = 0;
    int64_t intervals = 0;
    double typedSeconds = 0;
    int64_t rightKeys = 0, keys = 0;
    std::optional<double> cpm;
    double accuracy = 0, cpmBefore = 0;
    int64_t measuredBefore = 0;
    double accuracyBefore = 0;
    std::optional<double> bestBefore;
};
// Whether a level of category and layout finished at finishedAt goes on the point
// previous (a run's last line) rather than start the next: lines of a category that
// moves straight on, played one after another in one sitting.
template <class Point>
bool goesOn(const Point& previous, const std::string& category, const std::string& layout,
            int64_t finishedAt, bool movesStraightOn) {
    return movesStraightOn && previous.category == category && previous.layout == layout &&
           finishedAt - previous.lastFinishedAt <= kMostSecondsBetweenLinesOfARun;
}
// Gives next, the point after previous, its place and the sums of the points before it.
template <class Point>
void carryOn(const Point& previous, Point& next) {
    next.ord = previous.ord + 1;
    next.levelsBefore = previous.levelsBefore + previous.levels;
    next.cpmBefore = previous.cpmBefore + previous.cpm.value_or(0.0);
    next.measuredBefore = previous.measuredBefore + (previous.cpm ? 1 : 0);
    next.accuracyBefore = previous.accuracyBefore + previous.accuracy;
    next.bestBefore = previous.bestBefore;
    if (previous.cpm && (!next.bestBefore || *previous.cpm > *next.bestBefore))
        next.bestBefore = previous.cpm;
}
// Writes a point of the scope's chart with writeRunSql.
const std::string& writeRunSql();
bool writeRunRow(Query& write, const std::string& scope, const RunRow& row);

// Every row of the sums, for an erase.
inline constexpr const char* kErase = "DELETE FROM levelQuarter; DELETE FROM levelRun;";

}  // namespace progress::chartSums
