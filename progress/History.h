#pragma once

// The statistics model: every finished level with its judged keys, kept in SQLite tables,
// and the figures read from them (speed over time, per-key errors and times, confusions,
// totals). It knows nothing of screens; screens read it through History::Instance.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "progress/ClassOutbox.h"
#include "progress/Speed.h"

struct sqlite3;

namespace engine {
class SqlitePrefs;
struct Migration;
}  // namespace engine

namespace progress {

struct ChartSpan;

struct JudgedKey {
    std::string expected;     // the character shown, in the level's layout
    std::string given;        // the character given (after physical-keyboard mapping)
    float sincePrevious = 0;  // seconds since the previous judged key, 0 for the first
};

struct PlayedLevel {
    std::string category;  // category key ("orta", ..., "zayifTuslar")
    int levelI = 0;
    char layout = 'F';       // the chosen layout, 'F' or 'Q'
    bool physical = false;   // physical keyboard or on-screen keys
    int64_t finishedAt = 0;  // wall clock, Unix seconds (for "by day")
    float seconds = 0;       // first judged key to last
    int right = 0, total = 0;
    std::vector<JudgedKey> keys;
};

enum class ChartBy { Day, Level };
// One point of the chart. By day, x is the start of the day in the time zone of now (Unix
// seconds), made from each level's instant when the chart is read. By level, x is the
// number of the level in the order played among those shown, from 1; the lines of a
// category that moves straight on, played one after another, are one point, a run, from
// x to lastX. firstLevelI and lastLevelI are the lowest and highest level numbers
// (levelI) in the point. cpm is the net speed of the point's typing pooled, none when it
// has too few key intervals; accuracy is right keys over all keys, 0..1.
struct ChartPoint {
    int64_t x;
    int64_t lastX;
    int firstLevelI;
    int lastLevelI;
    std::optional<float> cpm;
    float accuracy;
};
// key: the F-layout upper-case entry of the physical key (what a key cell's first child is
// named after), so that a heat map of either layout colours the right key. meanSeconds is
// the mean time from the previous key, over the presses that had one and were no pause
// (0 when none had).
struct KeyStat {
    std::string key;
    int presses;
    int errors;
    float meanSeconds;
};
// A key with fewer presses than this has too little to judge it by: the heat map marks it
// so, and the weak-key lesson neither drills it as weak nor counts it as learned.
inline constexpr int fewestPressesToJudge = 5;
struct Confusion {
    std::string expected, given;  // characters as shown
    int count;
};
// bestCpm: the net speed of the fastest level (or run of lines); recentCpm: the mean net
// speed of the last ten that have one. Levels without a speed count in neither.
struct Totals {
    int levels = 0;
    int64_t keys = 0;
    double seconds = 0;
    std::optional<float> bestCpm;
    std::optional<float> recentCpm;
};

class History {
  public:
    inline static History* Instance = nullptr;  // set by main() and the test fixture; may be null

    // The connection to read with, and the one write transaction a change runs in (it
    // answers false, with nothing written, when the store cannot write or body fails).
    struct Store {
        std::function<sqlite3*()> connection;
        std::function<bool(const std::function<bool(sqlite3*)>&)> writeTransaction;
        // Where the store keeps the levels that wait with its own held writes: tries
        // everything held again and answers whether all of it is now in the file.
        std::function<bool()> saveHeld;
    };

    // A history of its own in memory, for tests and for a run without a preference file.
    History();
    // A history in the tables of a store's file; the tables exist (see schema()).
    explicit History(Store store);
    // A history in the preference file, opened with migrations() among its steps.
    explicit History(engine::SqlitePrefs& prefs);
    // The store of a preference file: its connection, its write transaction and its held
    // writes (what the exams kept beside the levels use too).
    static Store storeOf(engine::SqlitePrefs& prefs);
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // The statements that create the history's tables as they are now, and the steps of
    // the preference file's schema that make them, in order.
    static const std::string& schema();
    static std::vector<engine::Migration> migrations();

    // Writes the level and its keys in one transaction, at most ~2 ms however long the
    // history. A level that cannot be written (the store is read-only or failing) is kept
    // and written with the next record that succeeds; it answers whether everything kept
    // is now in the file.
    bool record(const PlayedLevel& level);
    // Writes many levels in one transaction, as record does one (a history brought in
    // from elsewhere, or a benchmark's).
    bool recordAll(const std::vector<PlayedLevel>& levels);
    std::vector<ChartPoint> chart(ChartBy by, const std::string& category);  // "" = all
    // The chart as at most most spans of consecutive points, read without reading every
    // point; by level, a span's level numbers come from levelNumbers.
    std::vector<ChartSpan> chartSpans(ChartBy by, const std::string& category, size_t most);
    std::pair<int, int> levelNumbers(const std::string& category, const ChartSpan& span);
    std::vector<KeyStat> keyStats(char layout);                    // most presses first
    std::vector<Confusion> confusions(char layout, size_t limit);  // most frequent first
    Totals totals();
    int64_t judgedKeys();
    // The most stars each level of a category has earned, by levelI; levels without a
    // star are left out.
    std::map<int32_t, int> levelStars(const std::string& category);
    bool erase();

    // Whether each level recorded also waits in the class outbox (while the student is in a
    // class); asked inside the transaction that records it.
    std::function<bool()> sendsToClass;
    // The class outbox's oldest rows, their number, and the deletion of the rows the
    // server has accepted.
    std::vector<classOutbox::Row> outbox(size_t most);
    size_t outboxCount();
    bool removeFromOutbox(const std::vector<std::string>& ids);

    // Called after record/erase so that an open screen can refresh.
    std::function<void()> onChange;

    // Levels kept in memory because the store could not write them yet.
    size_t unsavedLevels() const { return unsaved_.size(); }
    // Goes up with every record and erase, so that a reader can tell when to read again.
    uint64_t changeCount() const { return changes_; }

  private:
    // Writes every level held, in the caller's transaction.
    bool writeHeld(sqlite3* db) const;
    // After the held levels were committed: the figures kept in memory take them in.
    void heldWritten();

    std::unique_ptr<sqlite3, void (*)(sqlite3*)> own_;
    Store store_;
    std::vector<PlayedLevel> unsaved_;
    uint64_t changes_ = 0;
    // Takes the held levels off the store they wait in.
    std::function<void()> release_;
};

}  // namespace progress
