#pragma once

// The stored levels as the figures read them, each with its typing (its key intervals
// less pauses, from the level's own running sums of its pauses), read from the table once
// and then kept. The table is read again only when it changed in a way this history did
// not make itself (another copy wrote, or the store reopened); the levels it writes are
// added as they are written.

#include <cstdint>
#include <string>
#include <vector>

#include "progress/Speed.h"

struct sqlite3;

namespace progress {

struct PlayedLevel;

// How many key intervals were pauses, and their seconds.
struct PauseSum {
    int count = 0;
    double seconds = 0;
};
// The pauses among a level's key intervals.
PauseSum pausesOf(const PlayedLevel& level);

struct StoredLevel {
    std::string category;
    int levelI = 0;
    char layout = 'F';
    int64_t finishedAt = 0;
    Typing typing;
};

class StoredTyping {
  public:
    // Every stored level, in the order played.
    const std::vector<StoredLevel>& levels(sqlite3* db);

    // Inside the transaction that writes levels, before they are written: whether what
    // is kept still answers for the tables.
    void beforeWrite(sqlite3* db);
    // After that transaction committed: the levels it wrote, in order.
    void written(sqlite3* db, const std::vector<const PlayedLevel*>& levels);
    // Everything was erased: read again when next asked.
    void forget() { loaded_ = false; }

  private:
    // What the tables looked like when they were last read or added to.
    struct Stamp {
        sqlite3* connection = nullptr;
        int64_t dataVersion = 0;
        int64_t levels = 0;
        int64_t lastId = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(sqlite3* db);
    void load(sqlite3* db);
    void add(const PlayedLevel& level);

    bool loaded_ = false;
    bool stillValid_ = false;
    Stamp stamp_;
    std::vector<StoredLevel> levels_;
};

}  // namespace progress
