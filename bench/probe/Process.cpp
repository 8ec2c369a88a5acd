/*
 * Starts a program, measures it together with its descendants through /proc, and ends them. No
 * list of descendants is kept: each reading scans /proc again, so children started later are
 * counted too. The calls share pid_, filled in by the spawn, and reaped_, set once the exit status
 * has been collected. stop() asks running() first and returns at once for a program that has
 * already ended, so the destructor may follow an explicit stop().
 */
#include "bench/probe/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "bench/probe/XWatch.h"

extern char** environ;

namespace probe {
namespace {

namespace fs = std::filesystem;

// The parent of every process now running.
std::map<pid_t, pid_t> parents() {
    std::map<pid_t, pid_t> result;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // A process can end between the listing and this read; it is then left out.
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...; comm may hold spaces and parentheses.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        result[static_cast<pid_t>(std::stol(name))] = parent;
    }
    return result;
}

}  // namespace

Process::Process(const std::vector<std::string>& arguments, const std::string& logPath) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // Must follow the open of descriptor 1: stderr becomes a copy of it and shares the log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // Taken before the spawn, so start-up times include the cost of creating the process.
    startedAt_ = now();
    const int error = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
    }
}

Process::~Process() {
    stop();
}

bool Process::running() {
    // Once reaped, the pid may be given to another process, so it is not waited for again.
    if (reaped_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
}

std::vector<pid_t> Process::tree() const {
    std::vector<pid_t> found{pid_};
    const std::map<pid_t, pid_t> parentOf = parents();
    // By index, since push_back may reallocate found; children appended here are searched for
    // their own children in turn.
    for (size_t i = 0; i < found.size(); ++i) {
        for (const auto& [child, parent] : parentOf) {
            if (parent == found[i]) found.push_back(child);
        }
    }
    return found;
}

double Process::cpuSeconds() const {
    double total = 0;
    for (pid_t member : tree()) {
        // The process's CPU-time clock counts every thread of it, in nanoseconds.
        clockid_t clock{};
        timespec spent{};
        if (clock_getcpuclockid(member, &clock) != 0 || clock_gettime(clock, &spent) != 0) continue;
        total += static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
    }
    return total;
}

double Process::pssMiB() const {
    return rollupMiB("Pss:");
}

double Process::rollupMiB(const std::string& field) const {
    double kib = 0;
    for (pid_t member : tree()) {
        std::ifstream rollup("/proc/" + std::to_string(member) + "/smaps_rollup");
        std::string line;
        while (std::getline(rollup, line)) {
            // The colon in the field matters: "Pss:" does not match "Pss_Anon:". stod skips the
            // padding and stops before "kB".
            if (line.starts_with(field)) {
                kib += std::stod(line.substr(field.size()));
                break;
            }
        }
    }
    return kib / 1024;
}

void Process::stop() {
    if (!running()) return;
    // Collected before any signal: once a parent dies its children get another parent and could
    // not be found from pid_.
    const std::vector<pid_t> members = tree();
    for (pid_t member : members) kill(member, SIGTERM);
    const double deadline = now() + 5;
    while (running() && now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (pid_t member : members) {
        // An ended child keeps its /proc entry until it is reaped, so pid_ is checked through
        // running() instead.
        if (member == pid_ ? !running() : !fs::exists("/proc/" + std::to_string(member))) continue;
        kill(member, SIGKILL);
    }
    // SIGKILL takes effect asynchronously; the blocking wait collects the status so no zombie
    // stays behind.
    if (running()) {
        int status = 0;
        waitpid(pid_, &status, 0);
        reaped_ = true;
    }
}

}  // namespace probe
