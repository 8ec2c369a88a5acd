#pragma once

// The last save of a run: what the store still holds in memory (settings, words, levels)
// is tried once more as the app closes, and what still cannot be written is said.

namespace engine {
class SqlitePrefs;
}  // namespace engine

namespace app {

// Answers whether nothing is left unwritten; otherwise the user has been told (through
// Runtime::notify, which on the desktop reaches the terminal and the log).
bool saveBeforeExit(engine::SqlitePrefs& store);

}  // namespace app
