#pragma once

// The preference file that a killed process left, taken for a check. A kill in the middle
// of a transaction in rollback mode (a new file before it turns to WAL) leaves a hot
// journal that only a connection that may write can roll back; a read-only one is refused
// ("attempt to write a readonly database"). The check therefore opens a copy, read-write,
// as the app's next start opens the file: SQLite recovers the copy, and the file itself
// stays exactly as the kill left it, for the next start to recover on its own.

#include <filesystem>
#include <string>

namespace reliability {

// Copies path with its journal and write-ahead log into folder (emptied first) and
// answers the copy's path; "" when there is no file at path. The shared-memory index is
// not copied: the first connection to open the copy builds it again from the log.
inline std::string copyAsLeft(const std::string& path, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::remove_all(folder);
    if (!fs::exists(path)) return "";
    fs::create_directories(folder);
    const fs::path copy = folder / fs::path(path).filename();
    for (const char* suffix : {"", "-journal", "-wal"}) {
        if (fs::exists(path + suffix))
            fs::copy_file(path + suffix, copy.string() + suffix,
                          fs::copy_options::overwrite_existing);
    }
    return copy.string();
}

}  // namespace reliability
