// Fuzz target: a preference file of any schema version and prefs table shape, with any
// rows, opened by the store with two schema steps while the disk may fill up at any
// byte. Afterwards the file must hold every key with its last value, and exactly the
// schema of its user_version (old or new, never a mix); a file of a newer app must be
// untouched; and the next opening, with room, must reach the latest version.
//
// Input: shape, version, room (255: no limit, else room * 61 bytes), then rows of a key
// byte, a length byte (16: a NULL value) and that many value bytes.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "engine/StoreSchema.h"
#include "tests/reliability/FaultyDisk.h"

namespace fs = std::filesystem;

namespace {

// Aborting makes the fuzzer count the input as a crash and keep it; returning would let a broken
// file pass. The set-up steps go through here too, so an SQL mistake in the tables below stops the
// run at once.
void check(bool condition, const std::string& what) {
    if (condition) return;
    std::fprintf(stderr, "store_schema: %s\n", what.c_str());
    std::abort();
}

// Versions must ascend, since back() is taken as the latest version, and step 3 alters the table
// that step 2 creates.
const std::vector<engine::Migration> kSteps = {
    {2, "CREATE TABLE played (id INTEGER PRIMARY KEY, category TEXT NOT NULL)"},
    {3,
     "ALTER TABLE played ADD COLUMN seconds REAL NOT NULL DEFAULT 0;"
     "CREATE INDEX playedByCategory ON played (category)"},
};

// The shapes differ in what the store has to cope with: repeated keys where key has no constraint,
// NULL values, an extra column, no rowid, and value placed before key. The words PRIMARY KEY and
// UNIQUE are searched for in this text later, so a new shape with a constraint must spell them
// this way.
const char* const kShapes[] = {
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
    "CREATE TABLE prefs (key TEXT, value TEXT)",
    "CREATE TABLE prefs (key, value BLOB, note TEXT DEFAULT 'x')",
    "CREATE TABLE prefs (key TEXT, value TEXT UNIQUE)",
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID",
    "CREATE TABLE prefs (value TEXT, key TEXT); CREATE INDEX byValue ON prefs (value)",
};
// 0 and 1 both come before the first step, 2 and 3 match a step, and 9 lies past the last one and
// so stands for a newer app's file.
const int kVersions[] = {0, 1, 2, 3, 9};
// So few keys make repeats likely, which is how a table without a key constraint gets several rows
// for one key.
const char* const kKeys[] = {"KeyboardSelect",
                             "KeyboardSecondSelect",
                             "KeyboardSelectOTG",
                             "kelimeleriSenBelirlekeep",
                             "",
                             "İı|"};

// A plain SQLite connection that bypasses the store, so the checks don't rely on the code under
// test. It owns the handle and closes it at the end of its scope; a copy would close it twice.
struct Db {
    sqlite3* handle = nullptr;
    explicit Db(const std::string& path) { sqlite3_open(path.c_str(), &handle); }
    ~Db() { sqlite3_close(handle); }
    bool exec(const std::string& sql) const {
        return sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // A NULL comes back as an empty string. SQL that doesn't compile gives an empty vector, so a
    // caller's at(0) then throws.
    std::vector<std::string> column(const std::string& sql) const {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            values.emplace_back(text == nullptr ? "" : text);
        }
        sqlite3_finalize(statement);
        return values;
    }
    // Every key with the value of its last row, as the app reads them.
    std::map<std::string, std::string> values() const {
        std::map<std::string, std::string> result;
        sqlite3_stmt* probe = nullptr;
        // Compiling the query is enough to tell: in a WITHOUT ROWID table there is no rowid column
        // and the prepare fails. Key is the primary key of that shape, so no key repeats and the
        // order doesn't matter.
        const bool rowids =
            sqlite3_prepare_v2(handle, "SELECT rowid FROM prefs", -1, &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(
            handle,
            rowids ? "SELECT key, value FROM prefs ORDER BY rowid" : "SELECT key, value FROM prefs",
            -1, &statement, nullptr);
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            // The byte count is used because fuzzed values may hold zero bytes, which would cut a
            // C string short. NULL and empty text both become an empty string, so the later
            // comparison can't tell them apart.
            const auto text = [&](int i) {
                const auto* bytes =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                return bytes == nullptr
                           ? std::string()
                           : std::string(bytes,
                                         static_cast<size_t>(sqlite3_column_bytes(statement, i)));
            };
            // Rows come in rowid order, so a later row for the same key overwrites the earlier
            // one.
            result[text(0)] = text(1);
        }
        sqlite3_finalize(statement);
        return result;
    }
};

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the schema of version must be: the played table from step 2, its column and
// index from step 3, and no table of a rebuild left behind.
void checkWhole(const Db& db, int version, const std::string& when) {
    const auto count = [&](const std::string& sql) { return db.column(sql).at(0); };
    check(count("PRAGMA integrity_check") == "ok", when + ": the file fails its check");
    check(count("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs_rebuilding'") == "0",
          when + ": a rebuild's table is left");
    const std::string played = count("SELECT count(*) FROM sqlite_schema WHERE name = 'played'");
    const std::string seconds =
        count("SELECT count(*) FROM pragma_table_info('played') WHERE name = 'seconds'");
    const std::string index =
        count("SELECT count(*) FROM sqlite_schema WHERE name = 'playedByCategory'");
    // The index and the seconds column both belong to step 3, so their counts must agree. Version
    // 2 needs 1, 0, 0 for table, column and index; version 3 needs 1, 1, 1.
    check(played == (version >= 2 ? "1" : "0") && seconds == (version >= 3 ? "1" : "0") &&
              index == seconds,
          when + ": the schema is not that of version " + std::to_string(version));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const std::string shape = kShapes[data[0] % std::size(kShapes)];
    const int version = kVersions[data[1] % std::size(kVersions)];
    // A byte of 2 leaves 122 bytes, and the largest limit is 254 * 61 = 15494.
    const long room = data[2] == 255 ? -1 : static_cast<long>(data[2]) * 61;

    // The process id keeps fuzzers running side by side apart; within one process the folder is
    // emptied for each input.
    static const fs::path folder =
        fs::temp_directory_path() / ("fqfuzz-schema-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "prefs.sqlite").string();

    std::map<std::string, std::string> expected;
    {
        Db db(path);
        check(db.exec(shape), "the shape is made");
        // With a constraint, a plain INSERT of a repeated key would fail and leave the old value;
        // REPLACE lets the last one win.
        const bool unique = shape.find("PRIMARY KEY") != std::string::npos ||
                            shape.find("UNIQUE") != std::string::npos;
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db.handle,
                           unique ? "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)"
                                  : "INSERT INTO prefs (key, value) VALUES (?1, ?2)",
                           -1, &insert, nullptr);
        for (size_t at = 3; at + 1 < size;) {
            const std::string key = kKeys[data[at] % std::size(kKeys)];
            const size_t length = data[at + 1] % 17;
            at += 2;
            // A statement that has been stepped must be reset before it accepts new bindings.
            sqlite3_reset(insert);
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_TRANSIENT);
            if (length == 16) {
                sqlite3_bind_null(insert, 2);
            } else {
                // The last value may be cut short by the end of the input: a length of 10 with 4
                // bytes left takes 4.
                const size_t taken = std::min(length, size - at);
                sqlite3_bind_text(insert, 2, reinterpret_cast<const char*>(data + at),
                                  static_cast<int>(taken), SQLITE_TRANSIENT);
                at += taken;
            }
            // A NOT NULL column refuses a NULL value: that row is simply not there.
            sqlite3_step(insert);
        }
        sqlite3_finalize(insert);
        for (const engine::Migration& step : kSteps) {
            if (step.version <= version) check(db.exec(step.sql), "an earlier step is made");
        }
        check(db.exec("PRAGMA user_version = " + std::to_string(version)), "the version is set");
        // Read back instead of collected during the inserts, because rows can be refused, and with
        // UNIQUE on value a REPLACE also deletes another key's row holding the same value.
        expected = db.values();
    }
    const std::string before = bytesOf(path);

    engine::Runtime runtime;
    engine::Runtime::Current current(runtime);
    {
        reliability::FaultyDisk disk;
        disk.budget = room;
        engine::SqlitePrefs prefs(path, kSteps);
        // No result is checked, since running out of room is a legitimate outcome here. At the end
        // of the block prefs is destroyed before disk, so the store also closes under the limit.
        if (prefs.open() && prefs.writable()) prefs.setString("KeyboardSelect", "Q");
    }
    if (version > kSteps.back().version) {
        check(bytesOf(path) == before, "a newer app's file was changed");
        return 0;
    }
    check(fs::exists(path), "the file is still in its place");
    {
        Db db(path);
        const int reached = std::stoi(db.column("PRAGMA user_version").at(0));
        check(reached >= version, "the schema went back a version");
        // Judged by the version reached, not the latest: a file that started at 1 may stop at 2 if
        // its schema is exactly that of 2.
        checkWhole(db, reached, "after a full disk");
        std::map<std::string, std::string> now = db.values();
        // The one set made may or may not have reached the file.
        const auto layout = now.find("KeyboardSelect");
        const auto was = expected.find("KeyboardSelect");
        // Undoes the set before comparing. If the key held F and now reads Q, F is put back; if it
        // wasn't there before, it is dropped. Any other value stays and must equal the old one.
        if (layout != now.end() && layout->second == "Q") {
            if (was != expected.end()) {
                layout->second = was->second;
            } else {
                now.erase(layout);
            }
        }
        check(now == expected, "a key or its last value was lost");
    }
    {
        engine::SqlitePrefs prefs(path, kSteps);
        check(prefs.writable() && prefs.schemaVersion() == kSteps.back().version,
              "with room the file reaches the latest version");
        check(prefs.setAsidePath().empty(), "a readable file was set aside");
    }
    Db db(path);
    checkWhole(db, kSteps.back().version, "with room");
    // SQLite keeps the text of the CREATE statement, so this compares wording, not just columns,
    // whichever shape the file began with.
    check(db.column("SELECT sql FROM sqlite_schema WHERE name = 'prefs'").at(0) ==
              engine::store::kPrefsTable,
          "the prefs table is the app's own");
    return 0;
}
