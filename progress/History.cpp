/*
 * Keeps the history of played levels in SQLite and answers questions about it from running sums. A
 * finished level first joins unsaved_, then writeHeld puts its row, keys and sums, and its outbox
 * row while a class takes them, into one transaction, and heldWritten empties the list once that
 * has succeeded. A level whose write fails therefore stays in unsaved_ for the next attempt. The
 * same code runs over a database in memory, a store handed in, or the preference store, which
 * drives the writing through hooks. Reading methods bound many of the stored numbers in their SQL
 * before narrowing them.
 */
#include "progress/History.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "content/CategoryTable.h"
#include "content/LevelGoals.h"
#include "engine/SqlitePrefs.h"
#include "progress/ChartSpans.h"
#include "progress/ChartSums.h"
#include "progress/ClassOutbox.h"
#include "progress/HeldLevels.h"
#include "progress/LevelStars.h"
#include "progress/MemoryDatabase.h"
#include "progress/PhysicalKeys.h"
#include "progress/SqlQuery.h"
#include "progress/StoredBounds.h"

namespace progress {
namespace {

// Any character other than 'Q' becomes "F". Writing and reading both go through here, so they meet
// on the same summary rows.
std::string layoutText(char layout) {
    return std::string(1, layout == 'Q' ? 'Q' : 'F');
}

using namespace storedBounds;

void closeConnection(sqlite3* db) {
    sqlite3_close(db);
}

// Writes levels, each with its keys and its share of every running sum, in the caller's
// transaction; its statements are made once for all the levels it writes.
class LevelWriter {
  public:
    explicit LevelWriter(sqlite3* db)
        : db_(db),
          // A level's number comes after every one in use, keys of a level whose row is
          // gone (a table rebuilt) included, so that its keys never meet theirs.
          addLevel_(db,
                    "INSERT INTO playedLevel (id, category, levelI, layout, physical, finishedAt, "
                    "day, seconds, rightKeys, totalKeys, netCpm, pauses, pausedSeconds) "
                    "VALUES (max(coalesce((SELECT max(id) FROM playedLevel), 0), "
                    "coalesce((SELECT max(levelId) FROM judgedKey), 0)) + 1, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          addKey_(db,
                  "INSERT INTO judgedKey (levelId, position, expected, given, sincePrevious) "
                  "VALUES (?, ?, ?, ?, ?)"),
          countKey_(db,
                    "INSERT INTO keySummary (layout, key, presses, errors, timedPresses, "
                    "timedSeconds) VALUES (?, ?, 1, ?, ?, ?) ON CONFLICT DO UPDATE SET "
                    "presses = presses + 1, errors = errors + excluded.errors, "
                    "timedPresses = timedPresses + excluded.timedPresses, "
                    "timedSeconds = timedSeconds + excluded.timedSeconds"),
          countConfusion_(db,
                          "INSERT INTO confusionSummary (layout, expected, given, count) "
                          "VALUES (?, ?, ?, 1) ON CONFLICT DO UPDATE SET count = count + 1"),
          countPause_(db,
                      "INSERT INTO keyPauseSummary (layout, expected, pauses, pausedSeconds) "
                      "VALUES (?, ?, 1, ?) ON CONFLICT DO UPDATE SET pauses = pauses + 1, "
                      "pausedSeconds = pausedSeconds + excluded.pausedSeconds"),
          addStars_(db, addLevelStarsSql()),
          chartSums_(db) {}

    bool write(const PlayedLevel& level);

  private:
    sqlite3* db_;
    Query addLevel_, addKey_, countKey_, countConfusion_, countPause_, addStars_;
    chartSums::Writer chartSums_;
};

// The level's row goes first because its id ties the stars, the keys and the chart sums to it; the
// chart sums come last, when the row and its keys are in place. A false return can leave part of
// the level written, which the caller's transaction has to undo.
bool LevelWriter::write(const PlayedLevel& level) {
    const std::string layout = layoutText(level.layout);
    const PauseSum paused = pausesOf(level);
    // The id is not bound, as the statement works it out: with 7 the highest level and keys left
    // over from a level 9, the new one is 10, and with both tables empty it is 1. A level without
    // a speed is stored with a netCpm of 0.
    addLevel_.bind(1, level.category)
        .bind(2, int64_t{level.levelI})
        .bind(3, layout)
        .bind(4, int64_t{level.physical ? 1 : 0})
        .bind(5, level.finishedAt)
        .bind(6, chartSums::localDayStart(level.finishedAt))
        .bind(7, double{level.seconds})
        .bind(8, int64_t{level.right})
        .bind(9, int64_t{level.total})
        .bind(10, double{speedOf(level).value_or(Speed{}).netCpm})
        .bind(11, int64_t{paused.count})
        .bind(12, paused.seconds);
    if (!addLevel_.run()) return false;
    // Read before another statement runs, since a further insert into a table with rowids would
    // change it.
    const int64_t levelId = sqlite3_last_insert_rowid(db_);
    addStars_.bind(1, levelId);
    if (!addStars_.run()) return false;

    for (size_t position = 0; position < level.keys.size(); ++position) {
        const JudgedKey& key = level.keys[position];
        const bool wrong = key.expected != key.given;
        // The first key of a level has no time from a previous one.
        const bool timed = position > 0;
        // The sums go to the key of the expected character, so an error counts against the key
        // that was due and not the one that was pressed.
        const std::string physicalKey = physicalKeyOf(key.expected, level.layout);
        addKey_.bind(1, levelId)
            .bind(2, static_cast<int64_t>(position))
            .bind(3, key.expected)
            .bind(4, key.given)
            .bind(5, double{key.sincePrevious});
        // The row adds one press, and its time if it has one. A level of three presses of one key,
        // the later two after 0.2 and 0.3 seconds, adds 3 presses, 2 timed presses and 0.5 timed
        // seconds.
        countKey_.bind(1, layout)
            .bind(2, physicalKey)
            .bind(3, int64_t{wrong ? 1 : 0})
            .bind(4, int64_t{timed ? 1 : 0})
            .bind(5, timed ? double{key.sincePrevious} : 0.0);
        if (!addKey_.run() || !countKey_.run()) return false;
        if (wrong) {
            countConfusion_.bind(1, layout).bind(2, key.expected).bind(3, key.given);
            if (!countConfusion_.run()) return false;
        }
        // A pause has been counted in the key's timed sums above as well; keyStats subtracts it
        // when reading. It is stored here by expected character, not by physical key, so the
        // reader has to map it.
        if (timed && isPause(key.sincePrevious)) {
            countPause_.bind(1, layout).bind(2, key.expected).bind(3, double{key.sincePrevious});
            if (!countPause_.run()) return false;
        }
    }
    return chartSums_.add(levelId);
}

// The levels and their keys as played, and running sums per key and per confusion,
// added to in the same transaction as each level, so that the heat map and the
// confusions are read from a few hundred rows however long the history grows.
const std::string& levelTables() {
    // playedLevel has no pause columns yet. LevelWriter names them in its insert, so pauseSums
    // must have run too before a level can be written.
    static const std::string sql = R"sql(
CREATE TABLE playedLevel (
    id INTEGER PRIMARY KEY,
    category TEXT NOT NULL,
    levelI INTEGER NOT NULL,
    layout TEXT NOT NULL,
    physical INTEGER NOT NULL,
    finishedAt INTEGER NOT NULL,
    day INTEGER NOT NULL,
    seconds REAL NOT NULL,
    rightKeys INTEGER NOT NULL,
    totalKeys INTEGER NOT NULL,
    netCpm REAL NOT NULL
);
CREATE INDEX playedLevelByCategory ON playedLevel (category, id);
CREATE TABLE judgedKey (
    levelId INTEGER NOT NULL,
    position INTEGER NOT NULL,
    expected TEXT NOT NULL,
    given TEXT NOT NULL,
    sincePrevious REAL NOT NULL,
    PRIMARY KEY (levelId, position)
) WITHOUT ROWID;
CREATE TABLE keySummary (
    layout TEXT NOT NULL,
    key TEXT NOT NULL,
    presses INTEGER NOT NULL,
    errors INTEGER NOT NULL,
    timedPresses INTEGER NOT NULL,
    timedSeconds REAL NOT NULL,
    PRIMARY KEY (layout, key)
) WITHOUT ROWID;
CREATE TABLE confusionSummary (
    layout TEXT NOT NULL,
    expected TEXT NOT NULL,
    given TEXT NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (layout, expected, given)
) WITHOUT ROWID;
)sql";
    return sql;
}

// The pauses among the keys as running sums beside the others: per level (the chart's
// and the totals' speeds) and per layout and expected character (the key times), added
// to in the same transaction as each level and filled once from the keys already stored,
// so that no figure reads the key table. The sums hold the pauses as pauseAfterSeconds
// tells them; another threshold would need a step that fills them again.
const std::string& pauseSums() {
    // The position test matches the timed flag in LevelWriter::write, so that old levels are
    // summed by the same rule as new ones.
    static const std::string pause = "judgedKey.position > 0 AND judgedKey.sincePrevious > " +
                                     std::to_string(double{pauseAfterSeconds});
    // The columns must exist before the update fills them. The default of 0 lets them be added to
    // a table that has rows, and it stays for levels without a pause, which the subquery does not
    // return. A level whose pauses last 4 and 6 seconds gets 2 and 10. The CASE folds the layout
    // as layoutText does, so that later upserts find these rows.
    static const std::string sql = R"sql(
ALTER TABLE playedLevel ADD COLUMN pauses INTEGER NOT NULL DEFAULT 0;
ALTER TABLE playedLevel ADD COLUMN pausedSeconds REAL NOT NULL DEFAULT 0;
CREATE TABLE keyPauseSummary (
    layout TEXT NOT NULL,
    expected TEXT NOT NULL,
    pauses INTEGER NOT NULL,
    pausedSeconds REAL NOT NULL,
    PRIMARY KEY (layout, expected)
) WITHOUT ROWID;
UPDATE playedLevel SET pauses = paused.count, pausedSeconds = paused.seconds
FROM (SELECT levelId, count(*) AS count, sum(sincePrevious) AS seconds FROM judgedKey
      WHERE )sql" + pause + R"sql( GROUP BY levelId) AS paused
WHERE paused.levelId = playedLevel.id;
INSERT INTO keyPauseSummary (layout, expected, pauses, pausedSeconds)
SELECT CASE playedLevel.layout WHEN 'Q' THEN 'Q' ELSE 'F' END, judgedKey.expected, count(*),
       sum(judgedKey.sincePrevious)
FROM judgedKey JOIN playedLevel ON playedLevel.id = judgedKey.levelId
WHERE )sql" + pause + R"sql( GROUP BY 1, 2;
)sql";
    return sql;
}

}  // namespace

// The whole schema for a new database, in an order that matters: pauseSums alters a table that
// levelTables makes. The fill functions named in migrations are not needed, as there are no
// earlier levels to sum. A table added to migrations has to be added here as well, or a history in
// memory would lack it.
const std::string& History::schema() {
    static const std::string sql =
        levelTables() + pauseSums() + chartSums::step() + levelStarsStep() + classOutbox::step();
    return sql;
}

// A history in a database of its own, in memory and closed with the object. saveHeld stays unset,
// which makes recordAll open the transaction itself.
History::History() : own_(nullptr, &closeConnection) {
    sqlite3* db = openInMemory(schema(), "the history's tables");
    own_.reset(db);
    store_.connection = [db] { return db; };
    store_.writeTransaction = [db](const std::function<bool(sqlite3*)>& body) {
        return writeInTransaction(db, body);
    };
}

// Step 3 alters the table that step 2 makes, so their order must hold. Steps 5 and 6 carry a
// function beside their SQL, to fill the new tables from levels already stored.
std::vector<engine::Migration> History::migrations() {
    // Version 1 is the preference table of the store itself.
    // Version 4 belongs to the exams.
    return {{2, levelTables()},
            {3, pauseSums()},
            {5, chartSums::step(), chartSums::fill},
            {6, levelStarsStep(), fillLevelStars},
            {7, classOutbox::step()}};
}

// No hooks are registered here, so release_ stays empty; a level that could not be written waits
// in unsaved_ until recordAll is called again.
History::History(Store store) : own_(nullptr, &closeConnection), store_(std::move(store)) {}

// The functions keep a reference to prefs, which must therefore outlive the History that uses
// them. Setting saveHeld is what sends recordAll through the store's own commit.
History::Store History::storeOf(engine::SqlitePrefs& prefs) {
    return {[&prefs] { return prefs.connection(); },
            [&prefs](const std::function<bool(sqlite3*)>& body) {
                return prefs.writeTransaction(body);
            },
            [&prefs] { return prefs.saveHeld(); }};
}

History::History(engine::SqlitePrefs& prefs) : History(storeOf(prefs)) {
    // A level that cannot be written waits with the store's own held values: every later
    // commit of the store tries it again, and "all saved" waits for it too.
    release_ = prefs.holdWrites({.holds = [this] { return !unsaved_.empty(); },
                                 .write = [this](sqlite3* db) { return writeHeld(db); },
                                 .written = [this] { heldWritten(); },
                                 .name = "history",
                                 .save = [this] { return heldLevelsText(unsaved_); },
                                 .restore =
                                     [this](const std::string& text) {
                                         for (PlayedLevel& level : heldLevelsFrom(text))
                                             unsaved_.push_back(std::move(level));
                                     }});
}

History::~History() {
    // Ends the registration before the members its hooks use are gone. It is empty for a history
    // that registered none.
    if (release_) release_();
}

// Writes all held levels in the caller's transaction but leaves unsaved_ alone, because the commit
// can still fail after this returns true; heldWritten clears it afterwards. With nothing held it
// succeeds before preparing any statement.
bool History::writeHeld(sqlite3* db) const {
    if (unsaved_.empty()) return true;
    LevelWriter writer(db);
    // While the student is in a class, each level waits in the outbox too, written in
    // the same transaction, so that it is sent exactly when it is kept.
    const bool toClass = sendsToClass && sendsToClass();
    for (const PlayedLevel& kept : unsaved_) {
        if (!writer.write(kept)) return false;
        if (toClass) {
            // The id belongs to this attempt: a level tried again gets a new one, so the outbox
            // row of a failed attempt must go with its transaction, or the level would count
            // twice.
            const std::string id = classOutbox::newId();
            if (!classOutbox::add(db, {id, "level", classOutbox::levelBody(id, kept)}))
                return false;
        }
    }
    return true;
}

void History::heldWritten() {
    // Drops everything held, so it may run only after a successful write of the whole list, with
    // no level added in between.
    unsaved_.clear();
}

bool History::record(const PlayedLevel& level) {
    return recordAll({level});
}

// Adds the levels to those still waiting and tries to write them all: if one level failed earlier,
// a call with one more writes two. Levels with a total of 0 are left out. False means that the
// levels are still held, not that they are lost.
bool History::recordAll(const std::vector<PlayedLevel>& levels) {
    for (const PlayedLevel& level : levels) {
        if (level.total > 0) unsaved_.push_back(level);
    }
    bool written = false;
    if (store_.saveHeld) {
        // The list is not cleared on this path, as the store does that through the written hook;
        // the other path has to call heldWritten itself.
        written = store_.saveHeld();
    } else {
        written = store_.writeTransaction([this](sqlite3* db) { return writeHeld(db); });
        if (written) heldWritten();
    }
    // Counted and announced even when the write failed.
    ++changes_;
    if (onChange) onChange();
    return written;
}

// Reading takes nothing out: the same rows come back until removeFromOutbox names their ids.
std::vector<classOutbox::Row> History::outbox(size_t most) {
    return classOutbox::oldest(store_.connection(), most);
}

size_t History::outboxCount() {
    return classOutbox::count(store_.connection());
}

bool History::removeFromOutbox(const std::vector<std::string>& ids) {
    return store_.writeTransaction([&ids](sqlite3* db) { return classOutbox::remove(db, ids); });
}

std::vector<ChartPoint> History::chart(ChartBy by, const std::string& category) {
    return chartSums::points(store_.connection(), by, category);
}

std::vector<ChartSpan> History::chartSpans(ChartBy by, const std::string& category, size_t most) {
    // Days are read as points and then gathered into spans here, while single levels are grouped
    // by chartSums::levelSpans.
    if (by == ChartBy::Day) return spansOf(chart(by, category), most);
    return chartSums::levelSpans(store_.connection(), category, most);
}

std::pair<int, int> History::levelNumbers(const std::string& category, const ChartSpan& span) {
    return chartSums::levelNumbers(store_.connection(), category, span);
}

// Takes two passes: the first reads presses, errors and timed sums per key, the second takes the
// pauses out. The mean is what remains: 10 timed presses in 7 seconds, with 2 pauses of 5 seconds
// together, leave 8 presses in 2 seconds, or 0.25.
std::vector<KeyStat> History::keyStats(char layout) {
    std::vector<KeyStat> stats;
    static const std::string presses = integerWithin("presses", mostPressesOfAKey);
    // The bounds are applied in SQL so that the casts to int below have a limited range, and min
    // keeps errors from exceeding presses. ORDER BY 2 sorts by the bounded presses, with ties in
    // order of key.
    static const std::string sql =
        "SELECT key, " + presses + ", min(" + integerWithin("errors", mostPressesOfAKey) + ", " +
        presses + "), " + integerWithin("timedPresses", mostPressesOfAKey) + ", " +
        realWithin("timedSeconds", mostSecondsOfAKey * static_cast<double>(mostPressesOfAKey)) +
        " FROM keySummary WHERE layout = ? ORDER BY 2 DESC, key";
    Query query(store_.connection(), sql.c_str());
    const std::string layoutName = layoutText(layout);
    query.bind(1, layoutName);
    struct Timed {
        int64_t presses = 0;
        double seconds = 0;
    };
    // Runs parallel to stats: entry i holds the timed sums of stats[i], so the two must be filled
    // together and not reordered.
    std::vector<Timed> timed;
    while (query.row()) {
        stats.push_back({query.text(0), static_cast<int>(query.integer(1)),
                         static_cast<int>(query.integer(2)), 0.0f});
        timed.push_back({query.integer(3), query.real(4)});
    }
    // The running sums count every interval; a pause is taken out of its key's time here.
    static const std::string pausesSql =
        "SELECT expected, " + integerWithin("pauses", mostPressesOfAKey) + ", " +
        realWithin("pausedSeconds", mostSecondsOfAKey * static_cast<double>(mostPressesOfAKey)) +
        " FROM keyPauseSummary WHERE layout = ?";
    Query pauses(store_.connection(), pausesSql.c_str());
    pauses.bind(1, layoutName);
    while (pauses.row()) {
        // Pauses are stored by character, so several rows can lead to the same key, and each is
        // subtracted in turn. A row whose key has no entry in stats changes nothing.
        const std::string key = physicalKeyOf(pauses.text(0), layout);
        for (size_t i = 0; i < stats.size(); ++i) {
            if (stats[i].key != key) continue;
            timed[i].presses -= pauses.integer(1);
            timed[i].seconds -= pauses.real(2);
        }
    }
    for (size_t i = 0; i < stats.size(); ++i) {
        // Without a timed press left, the mean stays 0. The test also keeps a zero or negative
        // count out of the division.
        if (timed[i].presses > 0)
            stats[i].meanSeconds =
                static_cast<float>(timed[i].seconds / static_cast<double>(timed[i].presses));
    }
    return stats;
}

std::vector<Confusion> History::confusions(char layout, size_t limit) {
    std::vector<Confusion> found;
    // ORDER BY 3 is the bounded count. Sorting ties by the two characters makes the limit cut at
    // the same place every time.
    static const std::string sql = "SELECT expected, given, " +
                                   integerWithin("count", mostPressesOfAKey) +
                                   " FROM confusionSummary WHERE layout = ? "
                                   "ORDER BY 3 DESC, expected, given LIMIT ?";
    Query query(store_.connection(), sql.c_str());
    const std::string layoutName = layoutText(layout);
    query.bind(1, layoutName).bind(2, static_cast<int64_t>(limit));
    while (query.row())
        found.push_back({query.text(0), query.text(1), static_cast<int>(query.integer(2))});
    return found;
}

Totals History::totals() {
    return chartSums::totals(store_.connection());
}

// Every key written adds one press to one row of keySummary, so the sum over both layouts is the
// number of keys judged, found without reading the key table. The sum over no rows is NULL, which
// coalesce turns into 0.
int64_t History::judgedKeys() {
    static const std::string sql = "SELECT coalesce(sum(" +
                                   integerWithin("presses", mostPressesOfAKey) +
                                   "), 0) FROM keySummary";
    Query query(store_.connection(), sql.c_str());
    return query.row() ? query.integer(0) : 0;
}

// Levels without a star are left out of the map, so a level that is not found in it has earned
// none.
std::map<int32_t, int> History::levelStars(const std::string& category) {
    std::map<int32_t, int> stars;
    static const std::string sql = "SELECT " + integerWithin("levelI", mostLevelIndex) + ", " +
                                   integerWithin("stars", goals::mostStars) +
                                   " FROM levelStars WHERE category = ?";
    Query query(store_.connection(), sql.c_str());
    query.bind(1, category);
    while (query.row()) {
        const int earned = static_cast<int>(query.integer(1));
        if (earned > 0) stars[static_cast<int32_t>(query.integer(0))] = earned;
    }
    return stars;
}

bool History::erase() {
    // The levels held go with the rest; the store must not write them after the erase.
    std::vector<PlayedLevel> held = std::move(unsaved_);
    unsaved_.clear();
    const bool erased = store_.writeTransaction([](sqlite3* db) {
        // Both batches run in one transaction and must both succeed. If the first fails, the
        // second is not tried and the false return reports the failure to the transaction.
        return sqlite3_exec(db,
                            "DELETE FROM judgedKey; DELETE FROM playedLevel; "
                            "DELETE FROM keySummary; DELETE FROM confusionSummary; "
                            "DELETE FROM keyPauseSummary; DELETE FROM levelStars;",
                            nullptr, nullptr, nullptr) == SQLITE_OK &&
               sqlite3_exec(db, chartSums::kErase, nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    // Nothing was erased, so the held levels go back to waiting for the next write.
    if (!erased) unsaved_ = std::move(held);
    ++changes_;
    if (onChange) onChange();
    return erased;
}

}  // namespace progress
