// fqkilltest: starts fqdriver against one preference file, kills it with SIGKILL at a
// random moment, checks the file and starts it again, as often as asked. After every
// kill the file must pass SQLite's integrity check, and each stored value must be the
// value of the last change reported done or that of the change in progress, never
// anything else; the next start must load exactly that. Each start also brings one
// more schema step (fqdriver --migrate): the file must then hold the old schema or the
// new one, whole, never a mix, and a start that reported its state has migrated. The
// checks read a copy of the file as the kill left it (see KilledFile.h).
//
//   fqkilltest --driver PATH [--kills N] [--seed N] [--max-delay-ms N]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "KilledFile.h"

namespace fs = std::filesystem;

namespace {

struct Stored {
    bool present = false;
    std::string value;
    bool operator==(const Stored&) const = default;
};

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        parts.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return parts;
        start = tab + 1;
    }
}

[[noreturn]] void fail(const std::string& why) {
    std::cerr << "fqkilltest: " << why << '\n';
    std::exit(1);
}

// What the file holds, read by a connection of our own; fails on a damaged file.
std::map<std::string, Stored> readFile(const std::string& path) {
    std::map<std::string, Stored> values;
    if (!fs::exists(path)) return values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        fail("cannot open " + path + ": " + sqlite3_errmsg(db));
    }
    const auto rows = [&](const char* sql) {
        std::vector<std::pair<std::string, std::string>> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db);
            // A kill before the first commit leaves a file without the table.
            if (message.find("no such table") != std::string::npos) return result;
            fail(std::string(sql) + ": " + message);
        }
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto text = [&](int column) {
                const auto* bytes =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                return bytes == nullptr
                           ? std::string()
                           : std::string(bytes, static_cast<size_t>(
                                                    sqlite3_column_bytes(statement, column)));
            };
            result.emplace_back(text(0), sqlite3_column_count(statement) > 1 ? text(1) : "");
        }
        if (step != SQLITE_DONE) fail(std::string(sql) + ": " + sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        return result;
    };
    const auto check = rows("PRAGMA integrity_check");
    if (check.size() != 1 || check[0].first != "ok") fail("the file fails its integrity check");
    for (const auto& [key, value] : rows("SELECT key, value FROM prefs"))
        values[key] = {true, value};
    sqlite3_close(db);
    return values;
}

// The file's user_version, after checking that its schema is exactly that version's:
// no step table below version 2, else the one table of its version with all its rows.
int checkSchema(const std::string& path) {
    if (!fs::exists(path)) return 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail("cannot open " + path + ": " + sqlite3_errmsg(db));
    const auto rows = [&](const std::string& sql) {
        std::vector<std::string> result;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            fail(sql + ": " + sqlite3_errmsg(db));
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW)
            result.push_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        if (step != SQLITE_DONE) fail(sql + ": " + sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        return result;
    };
    const int version = std::stoi(rows("PRAGMA user_version").at(0));
    const std::vector<std::string> tables =
        rows("SELECT name FROM sqlite_schema WHERE type = 'table' AND name LIKE 'step%'");
    const std::string own = "step" + std::to_string(version);
    const bool whole = version < 2 ? tables.empty()
                                   : tables == std::vector<std::string>{own} &&
                                         rows("SELECT count(*) FROM " + own).at(0) == "20000";
    sqlite3_close(db);
    if (!whole) {
        std::string found;
        for (const std::string& table : tables) found += " " + table;
        fail("the schema is a mix: user_version " + std::to_string(version) + " with tables" +
             (found.empty() ? " none" : found));
    }
    return version;
}

}  // namespace

int main(int argc, char** argv) {
    std::string driver;
    int kills = 50;
    unsigned seed =
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    int maxDelayMs = 400;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--driver" && i + 1 < argc) driver = argv[++i];
        if (argument == "--kills" && i + 1 < argc) kills = std::atoi(argv[++i]);
        if (argument == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        if (argument == "--max-delay-ms" && i + 1 < argc) maxDelayMs = std::atoi(argv[++i]);
    }
    if (driver.empty())
        fail("usage: fqkilltest --driver PATH [--kills N] [--seed N] [--max-delay-ms N]");
    std::cout << "fqkilltest: seed " << seed << " (replay with --seed " << seed << ")\n"
              << std::flush;
    std::mt19937 random(seed);
    ::signal(SIGPIPE, SIG_IGN);

    const fs::path folder = fs::temp_directory_path() / ("fqkill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const std::string path = (folder / "prefs" / "prefs.sqlite").string();

    // The values as of the last change reported done.
    std::map<std::string, Stored> committed;
    long changesDone = 0;
    int killedInWrite = 0;
    int landedInWrite = 0;
    int killedAtStart = 0;
    int killedBeforeMigrated = 0;
    int version = 0;
    for (int k = 0; k < kills; ++k) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) fail("pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            const std::string childSeed = std::to_string(seed + static_cast<unsigned>(k) * 7919u);
            const std::string steps = std::to_string(k + 1);
            ::execl(driver.c_str(), driver.c_str(), "--prefs", path.c_str(), "--seed",
                    childSeed.c_str(), "--migrate", steps.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        const auto started = std::chrono::steady_clock::now();
        // Every other run is killed early, while it opens and migrates the file.
        const int longest = k % 2 == 0 ? maxDelayMs : std::min(maxDelayMs, 60);
        const auto deadline =
            started + std::chrono::microseconds(
                          std::uniform_int_distribution<int>(0, longest * 1000)(random));

        std::optional<std::pair<std::string, std::string>> pending;
        std::string buffer;
        bool stateSeen = false;
        const auto takeLine = [&](const std::string& line) {
            const std::vector<std::string> parts = splitTabs(line);
            const std::string& kind = parts[0];
            if (kind == "state" && parts.size() == 4) {
                stateSeen = true;
                const Stored loaded{parts[2] == "1", parts[3]};
                // The start itself may store the defaults of the keyboard settings.
                const Stored before = committed.count(parts[1]) ? committed[parts[1]] : Stored{};
                if (!(loaded == before) && before.present) {
                    fail("run " + std::to_string(k) + " loaded " + parts[1] + " = \"" +
                         loaded.value + "\" but the file held \"" + before.value + "\"");
                }
                committed[parts[1]] = loaded;
            } else if (kind == "begin" && parts.size() == 3) {
                pending = std::make_pair(parts[1], parts[2]);
            } else if (kind == "done" && parts.size() == 3) {
                committed[parts[1]] = {true, parts[2]};
                pending.reset();
                ++changesDone;
            } else {
                fail("run " + std::to_string(k) + " reported: " + line);
            }
        };
        const auto drain = [&](int timeoutMs) {
            pollfd ready{pipeEnds[0], POLLIN, 0};
            if (::poll(&ready, 1, timeoutMs) <= 0) return false;
            char chunk[65536];
            const ssize_t got = ::read(pipeEnds[0], chunk, sizeof chunk);
            if (got <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(got));
            for (size_t end; (end = buffer.find('\n')) != std::string::npos;) {
                takeLine(buffer.substr(0, end));
                buffer.erase(0, end + 1);
            }
            return true;
        };
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            drain(static_cast<int>(left.count()));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (drain(0)) {
        }
        ::close(pipeEnds[0]);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            fail("run " + std::to_string(k) + " ended before the kill, status " +
                 std::to_string(status));
        }
        if (!stateSeen) ++killedAtStart;

        // A line cut by the kill is no report.
        const std::string left = reliability::copyAsLeft(path, folder / "check");
        const int reached = checkSchema(left);
        if (reached < version || reached > k + 2)
            fail("after kill " + std::to_string(k) + " the file has schema version " +
                 std::to_string(reached) + ", was " + std::to_string(version));
        if (stateSeen && reached != k + 2)
            fail("run " + std::to_string(k) + " started on schema version " +
                 std::to_string(reached) + ", not " + std::to_string(k + 2));
        if (reached < k + 2) ++killedBeforeMigrated;
        version = reached;
        const std::map<std::string, Stored> stored = readFile(left);
        for (const auto& [key, value] : stored) {
            const Stored before = committed.count(key) ? committed[key] : Stored{};
            const bool isPending =
                pending && pending->first == key && pending->second == value.value;
            if (value == before) continue;
            if (isPending) {
                ++landedInWrite;
                committed[key] = value;
                continue;
            }
            // Defaults written by a start killed before it reported its state.
            if (!stateSeen && !before.present &&
                (key == "KeyboardSelect" || key == "KeyboardSecondSelect")) {
                committed[key] = value;
                continue;
            }
            fail("after kill " + std::to_string(k) + " the file holds " + key + " = \"" +
                 value.value + "\", expected \"" + before.value + "\"" +
                 (pending ? " or \"" + pending->second + "\"" : ""));
        }
        for (const auto& [key, value] : committed) {
            if (value.present && stored.count(key) == 0)
                fail("after kill " + std::to_string(k) + " " + key + " is gone");
        }
        if (pending) ++killedInWrite;
    }
    fs::remove_all(folder);
    std::cout << "fqkilltest: " << kills << " kills survived, " << changesDone
              << " changes reported done, " << killedInWrite << " kills during a change ("
              << landedInWrite << " of which had reached the file), " << killedAtStart
              << " during start-up (" << killedBeforeMigrated
              << " before its schema step was committed)\n";
    return 0;
}
