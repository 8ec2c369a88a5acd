#include "engine/StoreSchema.h"

#include <sqlite3.h>

#include <optional>
#include <string>

namespace engine::store {
namespace {

// The first column of the first row of sql, or "" (and *found false) when there is none;
// *failed is set when the statement could not be run at all.
std::string firstText(sqlite3* db, const char* sql, bool* found = nullptr, bool* failed = nullptr) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    bool row = false;
    int step = SQLITE_ERROR;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        step = sqlite3_step(statement);
        row = step == SQLITE_ROW;
    }
    if (row) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (bytes != nullptr) text = bytes;
    }
    sqlite3_finalize(statement);
    if (found != nullptr) *found = row;
    if (failed != nullptr && step != SQLITE_ROW && step != SQLITE_DONE) *failed = true;
    return text;
}

// Whether sql can be prepared; *failed is set when the schema could not be read to know.
bool prepares(sqlite3* db, const char* sql, bool* failed = nullptr) {
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
    if (!ok && failed != nullptr && (sqlite3_errcode(db) & 0xff) != SQLITE_ERROR) *failed = true;
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace

bool exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

PrefsShape prefsShape(sqlite3* db) {
    bool found = false;
    const std::string type =
        firstText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", &found);
    if (!found) return PrefsShape::Missing;
    if (type != "table" || !prepares(db, "SELECT key, value FROM prefs"))
        return PrefsShape::Unreadable;
    const std::string sql =
        firstText(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    // Indexes and triggers made by hand (a unique value, say) can fail every later write;
    // the key's own index has no SQL of its own.
    const std::string attached =
        firstText(db,
                  "SELECT count(*) FROM sqlite_schema WHERE tbl_name = 'prefs' AND name <> 'prefs' "
                  "AND sql IS NOT NULL");
    return sql == kPrefsTable && attached == "0" ? PrefsShape::Right : PrefsShape::Rebuildable;
}

bool rebuildPrefs(sqlite3* db) {
    // A table without rowid keeps its own order, which is then the order taken.
    const bool rowids = prepares(db, "SELECT rowid FROM prefs");
    const char* copy =
        "INSERT INTO prefs (key, value) SELECT key, value FROM prefs_rebuilding WHERE true "
        "ORDER BY position, rowid ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    return exec(db, "DROP TABLE IF EXISTS prefs_rebuilding") &&
           exec(db, std::string("CREATE TABLE prefs_rebuilding AS SELECT ") +
                        (rowids ? "rowid" : "0") +
                        " AS position, key, coalesce(value, '') AS value FROM prefs") &&
           exec(db, "DROP TABLE prefs") && exec(db, kPrefsTable) && exec(db, copy) &&
           exec(db, "DROP TABLE prefs_rebuilding");
}

std::optional<int> userVersion(sqlite3* db) {
    bool found = false;
    const std::string text = firstText(db, "PRAGMA user_version", &found);
    if (!found) return std::nullopt;
    return std::stoi(text);
}

bool setUserVersion(sqlite3* db, int version) {
    return exec(db, "PRAGMA user_version = " + std::to_string(version));
}

}  // namespace engine::store
