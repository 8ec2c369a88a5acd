/*
 * Answers from two maps in memory, both filled by one scan of judgedKey. Each read goes through
 * load(), which scans again only when nothing is loaded or the database's stamp differs from the
 * kept one. A write is bracketed by beforeWrite() and written(), in that order, so that new pauses
 * are added without a scan.
 */
#include "progress/StoredPauses.h"

#include "progress/History.h"
#include "progress/SqlQuery.h"

namespace progress {

StoredPauses::Stamp StoredPauses::stampOf(sqlite3* db) {
    Stamp stamp;
    stamp.connection = db;
    // data_version changes when another connection commits, but not for this connection's own
    // commits; added levels show in the count and the highest id.
    Query version(db, "PRAGMA data_version");
    if (version.row()) stamp.dataVersion = version.integer(0);
    Query levels(db, "SELECT count(*), coalesce(max(id), 0) FROM playedLevel");
    if (levels.row()) {
        stamp.levels = levels.integer(0);
        stamp.lastId = levels.integer(1);
    }
    return stamp;
}

void StoredPauses::load(sqlite3* db) {
    // Taken before the scan, so a change that lands during it leaves an older stamp and the next
    // call scans again.
    const Stamp now = stampOf(db);
    if (loaded_ && now == stamp_) return;
    byLevel_.clear();
    byKey_.clear();
    // A level's first key ends no interval, hence position > 0. A level without pauses gets no
    // entry in byLevel_.
    Query query(db,
                "SELECT judgedKey.levelId, playedLevel.layout, judgedKey.expected, "
                "judgedKey.sincePrevious FROM judgedKey "
                "JOIN playedLevel ON playedLevel.id = judgedKey.levelId "
                "WHERE judgedKey.position > 0 AND judgedKey.sincePrevious > ?");
    query.bind(1, double{pauseAfterSeconds});
    while (query.row()) {
        const double seconds = query.real(3);
        PauseSum& level = byLevel_[query.integer(0)];
        ++level.count;
        level.seconds += seconds;
        PauseSum& key = byKey_[{query.text(1), query.text(2)}];
        ++key.count;
        key.seconds += seconds;
    }
    stamp_ = now;
    loaded_ = true;
}

const std::unordered_map<int64_t, PauseSum>& StoredPauses::byLevel(sqlite3* db) {
    load(db);
    return byLevel_;
}

const std::map<std::pair<std::string, std::string>, PauseSum>& StoredPauses::byKey(sqlite3* db) {
    load(db);
    return byKey_;
}

void StoredPauses::beforeWrite(sqlite3* db) {
    stillValid_ = loaded_ && stampOf(db) == stamp_;
}

void StoredPauses::written(sqlite3* db,
                           const std::vector<std::pair<int64_t, const PlayedLevel*>>& levels) {
    if (!stillValid_) {
        loaded_ = false;
        return;
    }
    for (const auto& [id, level] : levels) {
        const std::string layout(1, level->layout == 'Q' ? 'Q' : 'F');
        for (size_t position = 1; position < level->keys.size(); ++position) {
            const JudgedKey& key = level->keys[position];
            if (!isPause(key.sincePrevious)) continue;
            PauseSum& byLevel = byLevel_[id];
            ++byLevel.count;
            byLevel.seconds += key.sincePrevious;
            PauseSum& byKey = byKey_[{layout, key.expected}];
            ++byKey.count;
            byKey.seconds += key.sincePrevious;
        }
    }
    // With the old stamp kept, the rows just added would look like an outside change and cause a
    // full scan.
    stamp_ = stampOf(db);
}

}  // namespace progress
