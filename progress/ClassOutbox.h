#pragma once

// The class outbox: what waits to be sent to the class's server, a row per finished level
// (or exam), kept in the preference file until the server has named it as accepted. Each
// row has an identifier made on the device, so a row sent twice counts once there.

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <vector>

namespace progress {

struct PlayedLevel;

namespace classOutbox {

// One waiting record: its identifier, its kind ("level", "exam") and its JSON body.
struct Row {
    std::string id;
    std::string kind;
    std::string body;
};

// The schema step that makes the outbox's table.
const std::string& step();

// A random 128-bit identifier, as 32 lower-case hex digits.
std::string newId();

// The record of a finished level as the server takes it.
std::string levelBody(const std::string& id, const PlayedLevel& level);

// Adds a row in the caller's transaction.
bool add(sqlite3* db, const Row& row);
// The oldest rows, at most most of them.
std::vector<Row> oldest(sqlite3* db, size_t most);
// Deletes the rows named, in the caller's transaction.
bool remove(sqlite3* db, const std::vector<std::string>& ids);
size_t count(sqlite3* db);

}  // namespace classOutbox
}  // namespace progress
