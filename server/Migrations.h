#pragma once

// The schema as numbered SQL files (NNN_name.sql), applied in order at start-up in one
// transaction; the version table says which are in. Several processes starting at once
// take an advisory lock, so each step runs once.

#include <string>

namespace server {

class Connection;

// Applies the files of folder not yet applied; answers how many it applied. Throws on a
// failed step, with nothing of the run kept.
int migrate(Connection& connection, const std::string& folder);

}  // namespace server
