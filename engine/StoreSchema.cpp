#include "engine/StoreSchema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// One row of sqlite_schema.
struct SchemaObject {
    std::string type, name, table, sql;
    bool operator==(const SchemaObject&) const = default;
    bool operator<(const SchemaObject& other) const { return name < other.name; }
};

// The objects with SQL of their own (an index made for a key has none); nullopt when the
// schema could not be read.
std::optional<std::vector<SchemaObject>> schemaObjects(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT type, name, tbl_name, sql FROM sqlite_schema "
                           "WHERE sql IS NOT NULL ORDER BY name",
                           -1, &statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::vector<SchemaObject> objects;
    const auto text = [statement](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return bytes == nullptr ? std::string() : std::string(bytes);
    };
    int step = SQLITE_ERROR;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        objects.push_back({text(0), text(1), text(2), text(3)});
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) return std::nullopt;
    return objects;
}

// What the step's statements create on an empty database; nullopt when they do more.
std::optional<std::vector<SchemaObject>> stepObjects(const std::string& sql) {
    sqlite3* db = nullptr;
    std::optional<std::vector<SchemaObject>> objects;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK && exec(db, sql)) objects = schemaObjects(db);
    sqlite3_close(db);
    return objects;
}

// The file's objects that stand in the way of the step's: those of its names, and those
// attached to its tables (triggers, indexes made by hand).
std::vector<SchemaObject> related(const std::vector<SchemaObject>& file,
                                  const std::vector<SchemaObject>& step) {
    std::vector<SchemaObject> found;
    for (const SchemaObject& object : file) {
        for (const SchemaObject& own : step) {
            if (object.name == own.name || (own.type == "table" && object.table == own.name)) {
                found.push_back(object);
                break;
            }
        }
    }
    return found;
}

}  // namespace

std::string quoted(const std::string& name) {
    std::string text = "\"";
    for (const char c : name) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

std::vector<std::string> columns(sqlite3* db, const std::string& table) {
    std::vector<std::string> names;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &statement, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return names;
}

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

namespace {

// FNV-1a: the same text gives the same digest in every build.
uint64_t digest(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

std::optional<int32_t> schemaMark(sqlite3* db, const std::string& stepsSql) {
    bool found = false;
    const std::string cookie = firstText(db, "PRAGMA schema_version", &found);
    if (!found || cookie.empty()) return std::nullopt;
    // Never 0, the id of a file that no start has marked.
    const uint64_t hash = digest(cookie + ":" + stepsSql);
    const auto mark = static_cast<int32_t>(static_cast<uint32_t>(hash ^ (hash >> 32)));
    return mark == 0 ? 1 : mark;
}

namespace {

// One of the header's 32-bit numbers that a pragma reads and sets; nothing when it
// cannot be read.
std::optional<int32_t> headerNumber(sqlite3* db, const std::string& pragma) {
    bool found = false;
    const std::string text = firstText(db, ("PRAGMA " + pragma).c_str(), &found);
    if (!found || text.empty()) return std::nullopt;
    return static_cast<int32_t>(std::stol(text));
}

bool setHeaderNumber(sqlite3* db, const std::string& pragma, int32_t value) {
    return exec(db, "PRAGMA " + pragma + " = " + std::to_string(value));
}

}  // namespace

std::optional<int32_t> keptSchemaMark(sqlite3* db) {
    const std::optional<int32_t> mark = headerNumber(db, "application_id");
    return mark == 0 ? std::nullopt : mark;
}

bool keepSchemaMark(sqlite3* db, int32_t mark) {
    return setHeaderNumber(db, "application_id", mark);
}

std::optional<int> userVersion(sqlite3* db) {
    return headerNumber(db, "user_version");
}

bool setUserVersion(sqlite3* db, int version) {
    return setHeaderNumber(db, "user_version", version);
}

}  // namespace engine::store

namespace engine::store {

StepShape stepShape(sqlite3* db, const std::string& sql) {
    const auto step = stepObjects(sql);
    if (!step) return StepShape::Unknown;
    const auto file = schemaObjects(db);
    if (!file) return StepShape::Failed;
    const std::vector<SchemaObject> found = related(*file, *step);
    if (found.empty()) return StepShape::Missing;
    return found == *step ? StepShape::Right : StepShape::Differs;
}

bool rebuildStep(sqlite3* db, const std::string& sql, const std::function<bool(sqlite3*)>& fill) {
    const auto step = stepObjects(sql);
    const auto file = schemaObjects(db);
    if (!step || !file) return false;
    const std::vector<SchemaObject> found = related(*file, *step);
    // The rows of each table (or view) in a table's place are copied aside first: a drop
    // takes the table's triggers and indexes with it.
    std::vector<std::string> kept;
    for (const SchemaObject& own : *step) {
        if (own.type != "table") continue;
        for (const SchemaObject& object : found) {
            if (object.name != own.name || (object.type != "table" && object.type != "view"))
                continue;
            const std::string aside = quoted(own.name + "_rebuilding");
            if (!exec(db, "DROP TABLE IF EXISTS " + aside) ||
                !exec(db, "CREATE TABLE " + aside + " AS SELECT * FROM " + quoted(own.name)))
                return false;
            kept.push_back(own.name);
        }
    }
    for (const char* type : {"trigger", "view", "index", "table"}) {
        for (const SchemaObject& object : found) {
            if (object.type == type &&
                !exec(db, "DROP " + object.type + " IF EXISTS " + quoted(object.name)))
                return false;
        }
    }
    if (!exec(db, sql) || (fill && !fill(db))) return false;
    for (const std::string& table : kept) {
        const std::string aside = table + "_rebuilding";
        const std::vector<std::string> had = columns(db, aside);
        std::string shared;
        for (const std::string& column : columns(db, table)) {
            if (std::find(had.begin(), had.end(), column) == had.end()) continue;
            shared += (shared.empty() ? "" : ", ") + quoted(column);
        }
        if (!shared.empty() && !exec(db, "INSERT OR REPLACE INTO " + quoted(table) + " (" + shared +
                                             ") SELECT " + shared + " FROM " + quoted(aside)))
            return false;
        if (!exec(db, "DROP TABLE " + quoted(aside))) return false;
    }
    return true;
}

}  // namespace engine::store
