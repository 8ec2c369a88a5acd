/*
 * Brings the database schema up to date from a folder of numbered SQL files. The files are listed
 * and sorted first; then, in one transaction, a lock is taken, the highest recorded version is
 * read, and each file above it is run and recorded. The record is the schema_version table, which
 * the run creates when it is absent.
 */
#include "server/Migrations.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "server/Database.h"

namespace server {

namespace {

struct Step {
    int version;
    std::string name;
    std::filesystem::path path;
};

// A step's file is named NNN_name.sql: three digits, then letters, digits or _.
bool isStepFile(const std::string& file) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto word = [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    const std::string ending = ".sql";
    // The shortest name that passes has 9 characters, as in 001_a.sql. Testing the size first
    // keeps file[3] and the ranges below inside the string.
    if (file.size() < 4 + 1 + ending.size() || !file.ends_with(ending) || file[3] != '_')
        return false;
    return std::all_of(file.begin(), file.begin() + 3, digit) &&
           std::all_of(file.begin() + 4, file.end() - ending.size(), word);
}

std::vector<Step> stepsIn(const std::string& folder) {
    std::vector<Step> steps;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // For 001_init.sql, 12 characters long, version is 1 and name is the 12 - 8 = 4 characters
        // from position 4: init.
        if (isStepFile(file))
            steps.push_back(
                {std::stoi(file.substr(0, 3)), file.substr(4, file.size() - 8), entry.path()});
    }
    // A directory is listed in no set order, so the steps are put in theirs here.
    std::sort(steps.begin(), steps.end(),
              [](const Step& a, const Step& b) { return a.version < b.version; });
    return steps;
}

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

int migrate(Connection& connection, const std::string& folder) {
    const auto steps = stepsIn(folder);
    if (steps.empty()) throw std::runtime_error("no migrations in " + folder);
    int applied = 0;
    connection.transaction([&] {
        // Any constant shared by every process of the service.
        connection.exec("SELECT pg_advisory_xact_lock(7841)");
        connection.exec(
            "CREATE TABLE IF NOT EXISTS schema_version (version integer PRIMARY KEY, "
            "name text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())");
        const auto current =
            connection.exec("SELECT coalesce(max(version), 0) FROM schema_version");
        // Read under the lock: a process that had to wait would otherwise hold an old number and
        // run the same steps again. An empty table gives 0.
        const int64_t version = current.integer(0, 0);
        for (const auto& step : steps) {
            // A file numbered at or below the highest recorded version is skipped even if it was
            // added later, so a new step needs a higher number.
            if (step.version <= version) continue;
            connection.script(contentsOf(step.path));
            connection.exec("INSERT INTO schema_version (version, name) VALUES ($1, $2)",
                            {std::to_string(step.version), step.name});
            ++applied;
        }
    });
    return applied;
}

}  // namespace server
