#include "progress/History.h"

#include <sqlite3.h>

#include <ctime>
#include <stdexcept>

#include "engine/SqlitePrefs.h"
#include "progress/HeldLevels.h"
#include "progress/PhysicalKeys.h"

namespace progress {
namespace {

// One prepared statement for the length of a call.
class Query {
  public:
    Query(sqlite3* db, const char* sql) {
        if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr);
    }
    ~Query() { sqlite3_finalize(handle_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool ok() const { return handle_ != nullptr; }
    Query& bind(int index, const std::string& text) {
        sqlite3_bind_text(handle_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_STATIC);
        return *this;
    }
    Query& bind(int index, int64_t value) {
        sqlite3_bind_int64(handle_, index, value);
        return *this;
    }
    Query& bind(int index, double value) {
        sqlite3_bind_double(handle_, index, value);
        return *this;
    }
    bool row() { return handle_ != nullptr && sqlite3_step(handle_) == SQLITE_ROW; }
    // Runs a statement that returns no rows, ready to run again with new bindings.
    bool run() {
        if (handle_ == nullptr) return false;
        const int step = sqlite3_step(handle_);
        sqlite3_reset(handle_);
        return step == SQLITE_DONE;
    }
    int64_t integer(int column) { return sqlite3_column_int64(handle_, column); }
    double real(int column) { return sqlite3_column_double(handle_, column); }
    std::string text(int column) {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
        if (chars == nullptr) return {};
        return {chars, static_cast<size_t>(sqlite3_column_bytes(handle_, column))};
    }

  private:
    sqlite3_stmt* handle_ = nullptr;
};

// The start of the local day of a Unix time, as Unix seconds.
int64_t localDayStart(int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    localtime_r(&time, &parts);
    parts.tm_hour = 0;
    parts.tm_min = 0;
    parts.tm_sec = 0;
    parts.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&parts));
}

std::string layoutText(char layout) {
    return std::string(1, layout == 'Q' ? 'Q' : 'F');
}

void closeConnection(sqlite3* db) {
    sqlite3_close(db);
}

bool writeLevel(sqlite3* db, const PlayedLevel& level) {
    const std::string layout = layoutText(level.layout);
    // A level's number comes after every one in use, keys of a level whose row is gone (a
    // table rebuilt) included, so that its keys never meet theirs.
    Query addLevel(db,
                   "INSERT INTO playedLevel (id, category, levelI, layout, physical, finishedAt, "
                   "day, seconds, rightKeys, totalKeys, netCpm) "
                   "VALUES (max(coalesce((SELECT max(id) FROM playedLevel), 0), "
                   "coalesce((SELECT max(levelId) FROM judgedKey), 0)) + 1, "
                   "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    addLevel.bind(1, level.category)
        .bind(2, int64_t{level.levelI})
        .bind(3, layout)
        .bind(4, int64_t{level.physical ? 1 : 0})
        .bind(5, level.finishedAt)
        .bind(6, localDayStart(level.finishedAt))
        .bind(7, double{level.seconds})
        .bind(8, int64_t{level.right})
        .bind(9, int64_t{level.total})
        .bind(10, double{speedOf(level).netCpm});
    if (!addLevel.run()) return false;
    const int64_t levelId = sqlite3_last_insert_rowid(db);

    Query addKey(db,
                 "INSERT INTO judgedKey (levelId, position, expected, given, sincePrevious) "
                 "VALUES (?, ?, ?, ?, ?)");
    Query countKey(db,
                   "INSERT INTO keySummary (layout, key, presses, errors, timedPresses, "
                   "timedSeconds) VALUES (?, ?, 1, ?, ?, ?) ON CONFLICT DO UPDATE SET "
                   "presses = presses + 1, errors = errors + excluded.errors, "
                   "timedPresses = timedPresses + excluded.timedPresses, "
                   "timedSeconds = timedSeconds + excluded.timedSeconds");
    Query countConfusion(db,
                         "INSERT INTO confusionSummary (layout, expected, given, count) "
                         "VALUES (?, ?, ?, 1) ON CONFLICT DO UPDATE SET count = count + 1");
    for (size_t position = 0; position < level.keys.size(); ++position) {
        const JudgedKey& key = level.keys[position];
        const bool wrong = key.expected != key.given;
        // The first key of a level has no time from a previous one.
        const bool timed = position > 0;
        const std::string physicalKey = physicalKeyOf(key.expected, level.layout);
        addKey.bind(1, levelId)
            .bind(2, static_cast<int64_t>(position))
            .bind(3, key.expected)
            .bind(4, key.given)
            .bind(5, double{key.sincePrevious});
        countKey.bind(1, layout)
            .bind(2, physicalKey)
            .bind(3, int64_t{wrong ? 1 : 0})
            .bind(4, int64_t{timed ? 1 : 0})
            .bind(5, timed ? double{key.sincePrevious} : 0.0);
        if (!addKey.run() || !countKey.run()) return false;
        if (wrong) {
            countConfusion.bind(1, layout).bind(2, key.expected).bind(3, key.given);
            if (!countConfusion.run()) return false;
        }
    }
    return true;
}

}  // namespace

const std::string& History::schema() {
    // The levels and their keys as played, and running sums per key and per confusion,
    // added to in the same transaction as each level, so that the heat map and the
    // confusions are read from a few hundred rows however long the history grows.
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

History::History() : own_(nullptr, &closeConnection) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
        sqlite3_exec(db, schema().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("the history's tables cannot be made in memory");
    }
    own_.reset(db);
    store_.connection = [db] { return db; };
    store_.writeTransaction = [db](const std::function<bool(sqlite3*)>& body) {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        if (!body(db) || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        return true;
    };
}

engine::Migration History::migration() {
    // Version 1 is the preference table of the store itself.
    return {2, schema()};
}

History::History(Store store) : own_(nullptr, &closeConnection), store_(std::move(store)) {}

History::History(engine::SqlitePrefs& prefs)
    : History(Store{[&prefs] { return prefs.connection(); },
                    [&prefs](const std::function<bool(sqlite3*)>& body) {
                        return prefs.writeTransaction(body);
                    },
                    [&prefs] { return prefs.saveHeld(); }}) {
    // A level that cannot be written waits with the store's own held values: every later
    // commit of the store tries it again, and "all saved" waits for it too.
    engine::HeldWrites held;
    held.holds = [this] { return !unsaved_.empty(); };
    held.write = [this](sqlite3* db) { return writeHeld(db); };
    held.written = [this] { unsaved_.clear(); };
    held.name = "history";
    held.save = [this] { return heldLevelsText(unsaved_); };
    held.restore = [this](const std::string& text) {
        for (PlayedLevel& level : heldLevelsFrom(text)) unsaved_.push_back(std::move(level));
    };
    const int id = prefs.addHeldWrites(std::move(held));
    release_ = [&prefs, id] { prefs.removeHeldWrites(id); };
}

History::~History() {
    if (release_) release_();
}

bool History::writeHeld(sqlite3* db) const {
    for (const PlayedLevel& kept : unsaved_) {
        if (!writeLevel(db, kept)) return false;
    }
    return true;
}

bool History::record(const PlayedLevel& level) {
    return recordAll({level});
}

bool History::recordAll(const std::vector<PlayedLevel>& levels) {
    for (const PlayedLevel& level : levels) {
        if (level.total > 0) unsaved_.push_back(level);
    }
    bool written = false;
    if (store_.saveHeld) {
        written = store_.saveHeld();
    } else {
        written = store_.writeTransaction([this](sqlite3* db) { return writeHeld(db); });
        if (written) unsaved_.clear();
    }
    ++changes_;
    if (onChange) onChange();
    return written;
}

std::vector<ChartPoint> History::chart(ChartBy by, const std::string& category) {
    std::vector<ChartPoint> points;
    const char* sql =
        by == ChartBy::Level
            ? "SELECT 0, netCpm, rightKeys * 1.0 / totalKeys FROM playedLevel "
              "WHERE ?1 = '' OR category = ?1 ORDER BY id"
            // A day's speed is its levels' speeds weighted by their time.
            : "SELECT day, CASE WHEN sum(seconds) > 0 THEN sum(netCpm * seconds) / sum(seconds) "
              "ELSE avg(netCpm) END, sum(rightKeys) * 1.0 / sum(totalKeys) FROM playedLevel "
              "WHERE ?1 = '' OR category = ?1 GROUP BY day ORDER BY day";
    Query query(store_.connection(), sql);
    query.bind(1, category);
    while (query.row()) {
        const int64_t x =
            by == ChartBy::Level ? static_cast<int64_t>(points.size()) + 1 : query.integer(0);
        points.push_back({x, static_cast<float>(query.real(1)), static_cast<float>(query.real(2))});
    }
    return points;
}

std::vector<KeyStat> History::keyStats(char layout) {
    std::vector<KeyStat> stats;
    Query query(store_.connection(),
                "SELECT key, presses, errors, CASE WHEN timedPresses > 0 THEN timedSeconds / "
                "timedPresses ELSE 0 END FROM keySummary WHERE layout = ? "
                "ORDER BY presses DESC, key");
    const std::string layoutName = layoutText(layout);
    query.bind(1, layoutName);
    while (query.row()) {
        stats.push_back({query.text(0), static_cast<int>(query.integer(1)),
                         static_cast<int>(query.integer(2)), static_cast<float>(query.real(3))});
    }
    return stats;
}

std::vector<Confusion> History::confusions(char layout, size_t limit) {
    std::vector<Confusion> found;
    Query query(store_.connection(),
                "SELECT expected, given, count FROM confusionSummary WHERE layout = ? "
                "ORDER BY count DESC, expected, given LIMIT ?");
    const std::string layoutName = layoutText(layout);
    query.bind(1, layoutName).bind(2, static_cast<int64_t>(limit));
    while (query.row())
        found.push_back({query.text(0), query.text(1), static_cast<int>(query.integer(2))});
    return found;
}

Totals History::totals() {
    Totals totals{0, 0, 0, 0, 0};
    sqlite3* db = store_.connection();
    Query sums(db,
               "SELECT count(*), coalesce(sum(totalKeys), 0), coalesce(sum(seconds), 0), "
               "coalesce(max(netCpm), 0) FROM playedLevel");
    if (sums.row()) {
        totals.levels = static_cast<int>(sums.integer(0));
        totals.keys = sums.integer(1);
        totals.seconds = sums.real(2);
        totals.bestCpm = static_cast<float>(sums.real(3));
    }
    Query recent(db,
                 "SELECT coalesce(avg(netCpm), 0) FROM "
                 "(SELECT netCpm FROM playedLevel ORDER BY id DESC LIMIT 10)");
    if (recent.row()) totals.recentCpm = static_cast<float>(recent.real(0));
    return totals;
}

int64_t History::judgedKeys() {
    Query query(store_.connection(), "SELECT coalesce(sum(presses), 0) FROM keySummary");
    return query.row() ? query.integer(0) : 0;
}

bool History::erase() {
    // The levels held go with the rest; the store must not write them after the erase.
    std::vector<PlayedLevel> held = std::move(unsaved_);
    unsaved_.clear();
    const bool erased = store_.writeTransaction([](sqlite3* db) {
        return sqlite3_exec(db,
                            "DELETE FROM judgedKey; DELETE FROM playedLevel; "
                            "DELETE FROM keySummary; DELETE FROM confusionSummary;",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    if (!erased) unsaved_ = std::move(held);
    ++changes_;
    if (onChange) onChange();
    return erased;
}

}  // namespace progress
