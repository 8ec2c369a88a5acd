// fqstorefaults: takes the preference store away from a running fqdriver in the three
// ways a user meets: the file locked by a second running copy, a preference folder that
// is read-only, and a full disk. Each time the app must go on with the words in memory,
// say once on stderr that they could not be saved, report no change as done that is
// not in the file, and write everything with the first change that succeeds again.
//
//   fqstorefaults --driver PATH

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reliability/DriverProcess.h"

namespace fs = std::filesystem;

namespace {

int faultsInjected = 0;

void expect(bool condition, const std::string& what) {
    reliability::expect(condition, "fqstorefaults: " + what);
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string storedWords(const std::string& path) {
    sqlite3* db = nullptr;
    std::string value = "<unreadable>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'kelimeleriSenBelirlekeep'", -1,
                           &statement, nullptr);
        if (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// A failure notice says what could not be saved; the recovery notice says all is saved.
constexpr const char* kFailureNotice = "kaydedilemedi";
constexpr const char* kRecoveredNotice = "hepsi kaydedildi";

// One notice that the changes cannot be saved, then one that all is saved again.
void checkNotices(const std::string& errors, const std::string& scenario) {
    const int notices = count(errors, "notice: ");
    expect(
        notices == 2 && count(errors, kRecoveredNotice) == 1 &&
            errors.find(kRecoveredNotice) > errors.find("notice: "),
        scenario + ": the failure and then the recovery are each told once on stderr:\n" + errors);
}

void lockedBySecondCopy(const std::string& driver, const fs::path& folder) {
    const std::string prefs = (folder / "locked" / "prefs.sqlite").string();
    reliability::DriverProcess app(driver, prefs, folder / "locked.err");
    expect(startsWith(app.send("add ELMA"), "done"), "locked: the first word is saved");
    sqlite3* other = nullptr;
    sqlite3_open(prefs.c_str(), &other);
    expect(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK,
           "locked: the lock is taken");
    ++faultsInjected;
    expect(startsWith(app.send("add KALEM"), "unsaved"),
           "locked: a word added under the lock is not reported saved");
    expect(startsWith(app.send("layout Q"), "unsaved"),
           "locked: a setting changed under the lock is not reported saved");
    expect(startsWith(app.send("add ARABA"), "unsaved"),
           "locked: a second word under the lock is not reported saved");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    expect(startsWith(app.send("add OKUL"), "done"),
           "locked: the next change after the lock is saved");
    checkNotices(app.finish(), "locked");
    expect(storedWords(prefs) == "ELMA|KALEM|ARABA|OKUL",
           "locked: the file holds every word, holds " + storedWords(prefs));
}

void readOnlyFolder(const std::string& driver, const fs::path& folder) {
    const fs::path place = folder / "readonly";
    const std::string prefs = (place / "prefs.sqlite").string();
    {
        reliability::DriverProcess first(driver, prefs, folder / "readonly-first.err");
        expect(startsWith(first.send("add ELMA"), "done"), "read-only: the first word is saved");
    }
    // Root passes every permission check, so the driver then runs as nobody.
    const bool root = ::geteuid() == 0;
    const uid_t owner = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (::chown(entry.path().c_str(), owner, group) != 0) {
        }
    }
    if (::chown(folder.c_str(), owner, group) != 0) {
    }
    ::chmod(place.c_str(), 0500);
    ++faultsInjected;
    reliability::DriverProcess app(driver, prefs, folder / "readonly.err", [root] {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(126);
    });
    expect(app.startState()[0] == "state\tkelimeleriSenBelirlekeep\t1\tELMA",
           "read-only: the stored words are still loaded, loaded " + app.startState()[0]);
    expect(startsWith(app.send("add KALEM"), "unsaved"), "read-only: a word is not reported saved");
    expect(startsWith(app.send("add ARABA"), "unsaved"),
           "read-only: a second word is not reported saved");
    ::chmod(place.c_str(), 0700);
    expect(startsWith(app.send("add OKUL"), "done"),
           "read-only: the next change on a writable folder is saved");
    checkNotices(app.finish(), "read-only");
    expect(storedWords(prefs) == "ELMA|KALEM|ARABA|OKUL",
           "read-only: the file holds every word, holds " + storedWords(prefs));
}

// A small tmpfs when the system lets us mount one; else a file size limit in the driver,
// which fails writes past it much as a full disk does.
void fullDisk(const std::string& driver, const fs::path& folder) {
    const fs::path place = folder / "full";
    fs::create_directories(place);
    const bool mounted = ::mount("tmpfs", place.c_str(), "tmpfs", 0, "size=512k,mode=0700") == 0;
    const std::string prefs = (place / "prefs.sqlite").string();
    const fs::path filler = place / "filler";
    {
        reliability::DriverProcess app(driver, prefs, folder / "full.err", [mounted] {
            if (mounted) return;
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        expect(startsWith(app.send("add ELMA"), "done"), "full disk: the first word is saved");
        if (mounted) {
            // Fill what is left, leaving nothing for the journal.
            std::ofstream fill(filler, std::ios::binary);
            const std::string block(4096, 'x');
            while (fill.write(block.data(), block.size())) {
            }
        }
        ++faultsInjected;
        std::string words = "ELMA";
        int unsaved = 0;
        // Without a mount the limit bites once the journal has grown past it.
        for (int i = 0; i < 400 && unsaved < 2; ++i) {
            const std::string word = "kelime" + std::to_string(i);
            const std::string answer = app.send("add " + word);
            words += "|" + word;
            if (startsWith(answer, "unsaved")) ++unsaved;
            if (mounted)
                expect(startsWith(answer, "unsaved"),
                       "full disk: no word is reported saved on a full disk");
        }
        expect(unsaved == 2, "full disk: writes failed");
        if (mounted) {
            fs::remove(filler);
            expect(startsWith(app.send("add OKUL"), "done"),
                   "full disk: the next change with room again is saved");
            words += "|OKUL";
            checkNotices(app.finish(), "full disk");
            expect(storedWords(prefs) == words, "full disk: the file holds every word");
        } else {
            expect(count(app.finish(), kFailureNotice) == 1,
                   "full disk: the failure is told once on stderr");
        }
    }
    if (mounted) ::umount(place.c_str());
    std::cout << "fqstorefaults: full disk by "
              << (mounted ? "a 512 KiB tmpfs" : "a file size limit") << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    const std::string driver = reliability::driverProgram(argc, argv, "fqstorefaults");
    ::signal(SIGPIPE, SIG_IGN);
    const fs::path folder = fs::temp_directory_path() / ("fqfaults-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    lockedBySecondCopy(driver, folder);
    readOnlyFolder(driver, folder);
    fullDisk(driver, folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
    std::cout << "fqstorefaults: " << faultsInjected << " faults injected, "
              << reliability::failures << " checks failed\n";
    return reliability::failures == 0 ? 0 : 1;
}
