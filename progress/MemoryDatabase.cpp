/*
 * Opens SQLite databases in memory and runs a caller's writes as all or nothing.
 */
#include "progress/MemoryDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace progress {

sqlite3* openInMemory(const std::string& schema, const std::string& what) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK ||
        sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that needs closing; closing null does nothing.
        sqlite3_close(db);
        throw std::runtime_error(what + " cannot be made in memory");
    }
    return db;
}

bool writeInTransaction(sqlite3* db, const std::function<bool(sqlite3*)>& body) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (!body(db) || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // A COMMIT that fails can leave the transaction open, and the next BEGIN would then fail.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

}  // namespace progress
