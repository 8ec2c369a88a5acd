#pragma once

// The preference file's schema: the prefs table's exact shape, its rebuild, and the
// version that PRAGMA user_version holds. Used by SqlitePrefs on its own connection.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine::store {

// The prefs table as the app creates it; version 1 of the schema.
inline constexpr const char* kPrefsTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL)";

enum class PrefsShape {
    Missing,      // no prefs table (a new file)
    Right,        // exactly the app's table, with nothing else attached to it
    Rebuildable,  // keys and values can be read, but the shape differs
    Unreadable,   // no keys and values to be read: a view, or columns of other names
    Failed,       // the schema could not be read (an I/O error, a lock held too long)
};

PrefsShape prefsShape(sqlite3* db);

// Makes the prefs table the app's own, keeping every row's key and value; of several
// rows with one key the last (in rowid order, where the table has one) wins. Runs in
// the caller's transaction; false when a statement failed.
bool rebuildPrefs(sqlite3* db);

// What the file holds of the objects that a schema step's statements create (tables and
// their indexes), compared with what the statements make on an empty database.
enum class StepShape {
    Missing,  // none of them
    Right,    // exactly them, with nothing else attached to their tables
    Differs,  // some of them, or of another shape, or with a trigger or index made by hand
    Failed,   // the schema could not be read
    Unknown,  // the statements need more than an empty database (an earlier step's tables)
};

StepShape stepShape(sqlite3* db, const std::string& sql);

// What tells a later start that the file's steps were found as their statements make
// them: a digest of the file's schema cookie, which SQLite moves with every change to a
// table, index, trigger or view, and of the statements. None when the cookie cannot be
// read.
std::optional<int32_t> schemaMark(sqlite3* db, const std::string& stepsSql);
// The mark that the last start which found the steps right kept in the file's header
// (the application id, which the app has no other use for), or none.
std::optional<int32_t> keptSchemaMark(sqlite3* db);
// Keeps mark in the header, which leaves the schema cookie as it is.
bool keepSchemaMark(sqlite3* db, int32_t mark);

// Makes the step's objects exactly as its statements create them, keeping every row of a
// table (or a view in a table's place) of the same name in the columns both share; of
// rows with one key the last wins. fill, when given, runs right after the statements,
// before the rows kept are put back. Runs in the caller's transaction; false when a
// statement failed.
bool rebuildStep(sqlite3* db, const std::string& sql,
                 const std::function<bool(sqlite3*)>& fill = {});

// PRAGMA user_version; nothing when it cannot be read.
std::optional<int> userVersion(sqlite3* db);
bool setUserVersion(sqlite3* db, int version);

bool exec(sqlite3* db, const std::string& sql);

// A name as an SQL identifier, in double quotes.
std::string quoted(const std::string& name);
// The names of a table's columns, in order; none when it cannot be read.
std::vector<std::string> columns(sqlite3* db, const std::string& table);

}  // namespace engine::store
