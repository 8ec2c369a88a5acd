#pragma once

// A database of a model's own in memory, for tests and for a run without a preference
// file: opened with its tables made, and written in transactions of its own.

#include <functional>
#include <string>

struct sqlite3;

namespace progress {

// A new in-memory database with the tables that schema makes; throws, naming what, when
// they cannot be made.
sqlite3* openInMemory(const std::string& schema, const std::string& what);
// Runs body in one write transaction on db: committed when it answers true, else undone.
bool writeInTransaction(sqlite3* db, const std::function<bool(sqlite3*)>& body);

}  // namespace progress
