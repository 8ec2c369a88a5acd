// fqhistorykill: records levels into the history of one preference file as fast as it can
// in a child process, kills the child with SIGKILL at a random moment, and checks the file,
// as often as asked. After every kill the history must hold every level the child reported
// recorded, and at most the one it was recording besides, each whole: all its keys, and the
// running sums per key, per confusion and of the pauses agreeing with the keys. A child killed
// while it opens a new file may leave it without the history's tables, before any level is
// recorded; the file then holds the schema before the history's step, never a part of it.
// The class outbox must hold exactly one row for each level.
//
//   fqhistorykill [--kills N] [--seed N] [--max-delay-ms N]

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "KilledFile.h"
#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "progress/History.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& why) {
    std::cerr << "fqhistorykill: " << why << '\n';
    std::exit(1);
}

// The child: level after level, each reported on out once it is recorded.
[[noreturn]] void recordForever(const std::string& path, int out, unsigned seed) {
    engine::Runtime runtime;
    engine::Runtime::Current current(runtime);
    engine::SqlitePrefs prefs(path, progress::History::migrations());
    progress::History history(prefs);
    // The student is in a class: each level also waits in the class outbox.
    history.sendsToClass = [] { return true; };
    std::mt19937 random(seed);
    static const char* letters[] = {"A", "K", "Ş", "E", "M", "İ", "Ğ", "Y"};
    for (long n = 0;; ++n) {
        progress::PlayedLevel level;
        level.category = "orta";
        level.finishedAt = 1'800'000'000 + n;
        const int keys = std::uniform_int_distribution<int>(1, 80)(random);
        for (int i = 0; i < keys; ++i) {
            const std::string expected = letters[random() % 8];
            const std::string given = random() % 5 == 0 ? letters[random() % 8] : expected;
            // One interval in eight is a pause, which has running sums of its own.
            const float since = i == 0 ? 0.0f : random() % 8 == 0 ? 4.0f : 0.25f;
            level.keys.push_back({expected, given, since});
            level.seconds += since;
            level.right += expected == given ? 1 : 0;
        }
        level.total = keys;
        if (!history.record(level)) _exit(2);
        if (::write(out, "+", 1) != 1) _exit(3);
    }
}

// One number from sql on the file.
long long number(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) != SQLITE_OK)
        fail(sql + ": " + sqlite3_errmsg(db));
    const long long value = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : -1;
    sqlite3_finalize(query);
    return value;
}

// The levels in a copy of the file as the kill left it (see copyAsLeft), after checking
// that the schema is whole, each level is whole and the sums agree.
long long checkedLevels(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail("cannot open " + path + ": " + sqlite3_errmsg(db));
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK ||
        sqlite3_step(check) != SQLITE_ROW)
        fail(std::string("the integrity check cannot run: ") + sqlite3_errmsg(db));
    const bool ok =
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) fail("the file fails its integrity check");
    const long long version = number(db, "PRAGMA user_version");
    const long long tables = number(db,
                                    "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                                    "name IN ('playedLevel', 'judgedKey', 'keySummary', "
                                    "'confusionSummary')");
    const long long historyVersion = progress::History::migrations().front().version;
    if (tables == 0 && version < historyVersion) {
        sqlite3_close(db);
        return 0;
    }
    if (tables != 4 || version < historyVersion)
        fail("the schema is a mix: user_version " + std::to_string(version) + " with " +
             std::to_string(tables) + " of the history's 4 tables");
    const long long levels = number(db, "SELECT count(*) FROM playedLevel");
    const long long partial =
        number(db,
               "SELECT count(*) FROM playedLevel WHERE totalKeys <> "
               "(SELECT count(*) FROM judgedKey WHERE levelId = playedLevel.id)");
    if (partial != 0) fail(std::to_string(partial) + " levels without all their keys");
    const long long keys = number(db, "SELECT count(*) FROM judgedKey");
    if (number(db, "SELECT coalesce(sum(totalKeys), 0) FROM playedLevel") != keys)
        fail("keys without their level");
    if (number(db, "SELECT coalesce(sum(presses), 0) FROM keySummary") != keys)
        fail("the sums per key do not agree with the keys");
    if (number(db, "SELECT coalesce(sum(count), 0) FROM confusionSummary") !=
        number(db, "SELECT count(*) FROM judgedKey WHERE expected <> given"))
        fail("the sums per confusion do not agree with the keys");
    // The pauses' sums come with the next step, whole or not at all.
    const long long pauseVersion = progress::History::migrations()[1].version;
    const long long pauseTables = number(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'keyPauseSummary'");
    if ((pauseTables == 1) != (version >= pauseVersion))
        fail("the schema is a mix: user_version " + std::to_string(version) +
             (pauseTables == 1 ? " with" : " without") + " the pauses' sums");
    if (pauseTables == 1) {
        const long long pauses =
            number(db, "SELECT count(*) FROM judgedKey WHERE position > 0 AND sincePrevious > 3");
        if (number(db, "SELECT coalesce(sum(pauses), 0) FROM playedLevel") != pauses ||
            number(db, "SELECT coalesce(sum(pauses), 0) FROM keyPauseSummary") != pauses)
            fail("the sums of pauses do not agree with the keys");
    }
    // The chart's sums come with the step after, whole or not at all.
    const long long chartVersion = progress::History::migrations()[2].version;
    const long long chartTables =
        number(db,
               "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
               "('levelQuarter', 'levelRun')");
    if ((chartTables == 2) != (version >= chartVersion) || (chartTables != 0 && chartTables != 2))
        fail("the schema is a mix: user_version " + std::to_string(version) + " with " +
             std::to_string(chartTables) + " of the chart's 2 tables");
    if (chartTables == 2 &&
        (number(db, "SELECT coalesce(sum(levels), 0) FROM levelQuarter WHERE scope = ''") !=
             levels ||
         number(db, "SELECT coalesce(sum(levels), 0) FROM levelQuarter WHERE scope <> ''") !=
             levels ||
         number(db, "SELECT coalesce(sum(levels), 0) FROM levelRun WHERE scope = ''") != levels ||
         number(db, "SELECT coalesce(sum(keys), 0) FROM levelQuarter WHERE scope = ''") != keys))
        fail("the chart's sums do not agree with the levels");
    // The class outbox holds one row of its own for every level, written with it.
    const long long outboxTables = number(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'classOutbox'");
    if (outboxTables == 1 && (number(db, "SELECT count(DISTINCT id) FROM classOutbox") != levels ||
                              number(db, "SELECT count(*) FROM classOutbox") != levels))
        fail("the class outbox does not hold exactly one row for each level");
    sqlite3_close(db);
    return levels;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 30;
    unsigned seed =
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    int maxDelayMs = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string argument = argv[i];
        if (argument == "--kills") kills = std::atoi(argv[i + 1]);
        if (argument == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        if (argument == "--max-delay-ms") maxDelayMs = std::atoi(argv[i + 1]);
    }
    std::cout << "fqhistorykill: seed " << seed << " (replay with --seed " << seed << ")\n"
              << std::flush;
    std::mt19937 random(seed);
    const fs::path folder =
        fs::temp_directory_path() / ("fqhistorykill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "prefs.sqlite").string();

    long long recorded = 0;
    int inRecord = 0;
    for (int k = 0; k < kills; ++k) {
        int ends[2];
        if (::pipe(ends) != 0) fail("pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ends[0]);
            recordForever(path, ends[1], seed + static_cast<unsigned>(k));
        }
        ::close(ends[1]);
        const int delay = std::uniform_int_distribution<int>(0, maxDelayMs * 1000)(random);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status))
            fail("the recorder ended by itself, status " + std::to_string(status));
        long long reported = 0;
        char chunk[4096];
        for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;) reported += got;
        ::close(ends[0]);
        recorded += reported;

        const std::string left = reliability::copyAsLeft(path, folder / "check");
        const long long stored = left.empty() ? 0 : checkedLevels(left);
        // The level being recorded at the kill may have reached the file or not.
        if (stored == recorded + 1) {
            ++inRecord;
            recorded = stored;
        } else if (stored != recorded) {
            fail("after kill " + std::to_string(k) + " the file holds " + std::to_string(stored) +
                 " levels, " + std::to_string(recorded) + " were recorded");
        }
    }
    fs::remove_all(folder);
    std::cout << "fqhistorykill: " << kills << " kills survived, " << recorded
              << " levels recorded whole, " << inRecord
              << " of them committed as the recorder was killed\n";
    return 0;
}
