/*
 * Keeps one StoredLevel for each playedLevel row, with the pauses already taken out of its typing.
 * levels() reads the table, through load(), only when nothing is loaded or the stamp differs.
 * Around a write, beforeWrite() notes whether the list is still current, and written() then
 * appends the new levels or leaves the list to be read again.
 */
#include "progress/StoredTyping.h"

#include <algorithm>
#include <string>

#include "progress/History.h"
#include "progress/SqlQuery.h"
#include "progress/StoredBounds.h"

namespace progress {
namespace {

// Whatever is not "Q", empty text included, counts as F.
char layoutOf(const std::string& stored) {
    return stored == "Q" ? 'Q' : 'F';
}

// A level's time runs from its first key to its last: its typing is its intervals less
// the pauses among them.
Typing typingLessPauses(int right, int total, double seconds, const PauseSum& paused) {
    // 50 keys in 60 seconds with 2 pauses of 10 seconds together give 50 - 1 - 2 = 47 intervals in
    // 50 seconds. The floors at 0 cover a level without keys (0 - 1) and pauses longer than the
    // level.
    return {std::max(0, total - 1 - paused.count), std::max(0.0, seconds - paused.seconds), right,
            total};
}

}  // namespace

PauseSum pausesOf(const PlayedLevel& level) {
    PauseSum paused;
    for (size_t position = 1; position < level.keys.size(); ++position) {
        const float since = level.keys[position].sincePrevious;
        if (!isPause(since)) continue;
        ++paused.count;
        paused.seconds += since;
    }
    return paused;
}

StoredTyping::Stamp StoredTyping::stampOf(sqlite3* db) {
    Stamp stamp;
    stamp.connection = db;
    Query version(db, "PRAGMA data_version");
    if (version.row()) stamp.dataVersion = version.integer(0);
    Query levels(db, "SELECT count(*), coalesce(max(id), 0) FROM playedLevel");
    if (levels.row()) {
        stamp.levels = levels.integer(0);
        stamp.lastId = levels.integer(1);
    }
    return stamp;
}

void StoredTyping::load(sqlite3* db) {
    const Stamp now = stampOf(db);
    if (loaded_ && now == stamp_) return;
    levels_.clear();
    // The stored figures as they are read within sane bounds: the file may have been
    // changed outside the app.
    const storedBounds::LevelColumns& columns = storedBounds::levelColumns();
    // The loop below reads these columns by position, 0 to 8, so both must change together.
    // Sorting by id gives the order that written() continues.
    static const std::string sql =
        "SELECT category, levelI, layout, " + columns.finishedAt + ", " + columns.seconds + ", " +
        columns.rightKeys + ", " + columns.keys + ", " +
        storedBounds::integerWithin("pauses", storedBounds::mostKeysOfALevel) + ", " +
        storedBounds::realWithin("pausedSeconds", storedBounds::mostSecondsOfALevel) +
        " FROM playedLevel ORDER BY id";
    Query levels(db, sql.c_str());
    while (levels.row()) {
        const PauseSum paused{static_cast<int>(levels.integer(7)), levels.real(8)};
        levels_.push_back(
            {levels.text(0), static_cast<int>(std::clamp<int64_t>(levels.integer(1), 0, 1 << 20)),
             layoutOf(levels.text(2)), levels.integer(3),
             typingLessPauses(static_cast<int>(levels.integer(5)),
                              static_cast<int>(levels.integer(6)), levels.real(4), paused)});
    }
    stamp_ = now;
    loaded_ = true;
}

const std::vector<StoredLevel>& StoredTyping::levels(sqlite3* db) {
    load(db);
    return levels_;
}

// Must run before the inserts: the new rows change the count, and the stamp would no longer match.
void StoredTyping::beforeWrite(sqlite3* db) {
    stillValid_ = loaded_ && stampOf(db) == stamp_;
}

// Sums the pauses from the level's own keys, where load() takes them from the row's pauses and
// pausedSeconds.
void StoredTyping::add(const PlayedLevel& level) {
    levels_.push_back({level.category, level.levelI, level.layout == 'Q' ? 'Q' : 'F',
                       level.finishedAt,
                       typingLessPauses(level.right, level.total, level.seconds, pausesOf(level))});
}

void StoredTyping::written(sqlite3* db, const std::vector<const PlayedLevel*>& levels) {
    if (!stillValid_) {
        loaded_ = false;
        return;
    }
    for (const PlayedLevel* level : levels) add(*level);
    stamp_ = stampOf(db);
}

}  // namespace progress
