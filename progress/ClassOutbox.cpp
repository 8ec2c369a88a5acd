/*
 * Holds level records in an SQLite table from the moment they are written until their ids are
 * named for deletion. A caller makes an id with newId, puts it both in the row and in the body
 * from levelBody, and hands the row to add; oldest reads rows back without taking them out, and
 * remove deletes them by id. None of these functions opens a transaction, so grouping several
 * changes is up to the caller.
 */
#include "progress/ClassOutbox.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>

#include "progress/History.h"
#include "progress/SqlQuery.h"

namespace progress::classOutbox {

// The insert in add leaves seq out, so SQLite gives the new row one more than the highest seq
// still in the table. UNIQUE makes a second row with the same id fail.
const std::string& step() {
    // seq keeps the order the rows were made in; id is what the server knows a row by.
    static const std::string sql = R"sql(
CREATE TABLE classOutbox (
    seq INTEGER PRIMARY KEY,
    id TEXT NOT NULL UNIQUE,
    kind TEXT NOT NULL,
    body TEXT NOT NULL
);
)sql";
    return sql;
}

std::string newId() {
    // Seeded once, on the first call; later calls go on drawing from the same generator.
    static std::random_device device;
    static std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (int half = 0; half < 2; ++half) {
        uint64_t value = bits();
        // The lowest four bits are written first: a value ending in hex 1f begins its half with
        // "f1". Leading zeros are kept, so a half is 16 digits whatever its value.
        for (int digit = 0; digit < 16; ++digit, value >>= 4) id += digits[value & 15];
    }
    return id;
}

std::string levelBody(const std::string& id, const PlayedLevel& level) {
    nlohmann::json keys = nlohmann::json::array();
    for (const JudgedKey& key : level.keys)
        keys.push_back({{"expected", key.expected},
                        {"given", key.given},
                        {"sincePrevious", key.sincePrevious}});
    const nlohmann::json body = {{"id", id},
                                 {"kind", "level"},
                                 {"finishedAt", level.finishedAt},
                                 {"category", level.category},
                                 {"levelI", level.levelI},
                                 {"layout", std::string(1, level.layout == 'Q' ? 'Q' : 'F')},
                                 {"physical", level.physical},
                                 {"seconds", level.seconds},
                                 {"right", level.right},
                                 {"total", level.total},
                                 {"keys", keys}};
    // Characters that are not UTF-8 are replaced, so that a body can always be written.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool add(sqlite3* db, const Row& row) {
    Query insert(db, "INSERT INTO classOutbox (id, kind, body) VALUES (?, ?, ?)");
    insert.bind(1, row.id).bind(2, row.kind).bind(3, row.body);
    return insert.run();
}

std::vector<Row> oldest(sqlite3* db, size_t most) {
    std::vector<Row> rows;
    Query select(db, "SELECT id, kind, body FROM classOutbox ORDER BY seq LIMIT ?");
    select.bind(1, static_cast<int64_t>(most));
    while (select.row()) rows.push_back({select.text(0), select.text(1), select.text(2)});
    return rows;
}

bool remove(sqlite3* db, const std::vector<std::string>& ids) {
    Query erase(db, "DELETE FROM classOutbox WHERE id = ?");
    // Stops at the first failure and returns false with the earlier ids already deleted; the
    // caller's transaction has to undo those. An empty list succeeds without touching the table.
    for (const std::string& id : ids) {
        erase.bind(1, id);
        if (!erase.run()) return false;
    }
    return true;
}

size_t count(sqlite3* db) {
    Query select(db, "SELECT count(*) FROM classOutbox");
    return select.row() ? static_cast<size_t>(select.integer(0)) : 0;
}

}  // namespace progress::classOutbox
