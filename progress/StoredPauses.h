#pragma once

// The pauses among the stored keys, per level and per key, read from the judged keys
// once and then kept: the running sums count every key interval, and a pause is taken
// out of them when they are read. The keys are scanned again only when the tables
// changed in a way this history did not make itself (another copy wrote, or the store
// reopened).

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;

namespace progress {

struct PlayedLevel;

// How many key intervals were pauses, and their seconds.
struct PauseSum {
    int count = 0;
    double seconds = 0;
};

class StoredPauses {
  public:
    // The pauses of each stored level, by its id.
    const std::unordered_map<int64_t, PauseSum>& byLevel(sqlite3* db);
    // The pauses before each expected character, by layout ("F", "Q") and character.
    const std::map<std::pair<std::string, std::string>, PauseSum>& byKey(sqlite3* db);

    // Inside the transaction that writes levels, before they are written: whether what
    // is kept still answers for the tables.
    void beforeWrite(sqlite3* db);
    // After that transaction committed: the levels it wrote, with their ids.
    void written(sqlite3* db, const std::vector<std::pair<int64_t, const PlayedLevel*>>& levels);
    // Everything was erased, or a write failed: read again when next asked.
    void forget() { loaded_ = false; }

  private:
    // What the tables looked like when the pauses were last read or added to.
    struct Stamp {
        sqlite3* connection = nullptr;
        int64_t dataVersion = 0;
        int64_t levels = 0;
        int64_t lastId = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(sqlite3* db);
    void load(sqlite3* db);

    bool loaded_ = false;
    bool stillValid_ = false;
    Stamp stamp_;
    std::unordered_map<int64_t, PauseSum> byLevel_;
    std::map<std::pair<std::string, std::string>, PauseSum> byKey_;
};

}  // namespace progress
