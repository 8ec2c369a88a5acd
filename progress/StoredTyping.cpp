#include "progress/StoredTyping.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "progress/History.h"
#include "progress/SqlQuery.h"
#include "progress/StoredBounds.h"

namespace progress {
namespace {

char layoutOf(const std::string& stored) {
    return stored == "Q" ? 'Q' : 'F';
}

// A level's time runs from its first key to its last: its typing is its intervals less
// the pauses among them.
Typing typingLessPauses(int right, int total, double seconds, const PauseSum& paused) {
    return {std::max(0, total - 1 - paused.count), std::max(0.0, seconds - paused.seconds), right,
            total};
}

}  // namespace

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
    pausesByKey_.clear();
    std::unordered_map<int64_t, PauseSum> pausesByLevel;
    Query pauses(db,
                 "SELECT judgedKey.levelId, playedLevel.layout, judgedKey.expected, "
                 "judgedKey.sincePrevious FROM judgedKey "
                 "JOIN playedLevel ON playedLevel.id = judgedKey.levelId "
                 "WHERE judgedKey.position > 0 AND judgedKey.sincePrevious > ?");
    pauses.bind(1, double{pauseAfterSeconds});
    while (pauses.row()) {
        const double seconds = pauses.real(3);
        PauseSum& level = pausesByLevel[pauses.integer(0)];
        ++level.count;
        level.seconds += seconds;
        PauseSum& key = pausesByKey_[{layoutOf(pauses.text(1)), pauses.text(2)}];
        ++key.count;
        key.seconds += seconds;
    }
    // The stored figures as they are read within sane bounds: the file may have been
    // changed outside the app.
    const storedBounds::LevelColumns& columns = storedBounds::levelColumns();
    static const std::string sql = "SELECT id, category, levelI, layout, " + columns.finishedAt +
                                   ", " + columns.seconds + ", " + columns.rightKeys + ", " +
                                   columns.keys + " FROM playedLevel ORDER BY id";
    Query levels(db, sql.c_str());
    while (levels.row()) {
        PauseSum paused;
        if (auto found = pausesByLevel.find(levels.integer(0)); found != pausesByLevel.end())
            paused = found->second;
        levels_.push_back(
            {levels.text(1), static_cast<int>(std::clamp<int64_t>(levels.integer(2), 0, 1 << 20)),
             layoutOf(levels.text(3)), levels.integer(4),
             typingLessPauses(static_cast<int>(levels.integer(6)),
                              static_cast<int>(levels.integer(7)), levels.real(5), paused)});
    }
    stamp_ = now;
    loaded_ = true;
}

const std::vector<StoredLevel>& StoredTyping::levels(sqlite3* db) {
    load(db);
    return levels_;
}

const std::map<std::pair<char, std::string>, PauseSum>& StoredTyping::pausesByKey(sqlite3* db) {
    load(db);
    return pausesByKey_;
}

void StoredTyping::beforeWrite(sqlite3* db) {
    stillValid_ = loaded_ && stampOf(db) == stamp_;
}

void StoredTyping::add(const PlayedLevel& level) {
    const char layout = level.layout == 'Q' ? 'Q' : 'F';
    PauseSum paused;
    for (size_t position = 1; position < level.keys.size(); ++position) {
        const JudgedKey& key = level.keys[position];
        if (!isPause(key.sincePrevious)) continue;
        ++paused.count;
        paused.seconds += key.sincePrevious;
        PauseSum& byKey = pausesByKey_[{layout, key.expected}];
        ++byKey.count;
        byKey.seconds += key.sincePrevious;
    }
    levels_.push_back({level.category, level.levelI, layout, level.finishedAt,
                       typingLessPauses(level.right, level.total, level.seconds, paused)});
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
