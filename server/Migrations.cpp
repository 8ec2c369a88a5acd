#include "server/Migrations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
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

std::vector<Step> stepsIn(const std::string& folder) {
    static const std::regex form(R"(([0-9]{3})_([A-Za-z0-9_]+)\.sql)");
    std::vector<Step> steps;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, form))
            steps.push_back({std::stoi(match[1]), match[2], entry.path()});
    }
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
        const int64_t version = current.integer(0, 0);
        for (const auto& step : steps) {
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
