#pragma once

// A program under measurement: started with its output sent to a log file, read through
// /proc while it runs (CPU time and proportional memory of it and every process it
// started), and ended by its own process ids only.

#include <sys/types.h>

#include <string>
#include <vector>

namespace probe {

class Process {
  public:
    // Starts arguments[0] (looked up on PATH) with the caller's environment. Throws
    // std::runtime_error when it cannot be started.
    Process(const std::vector<std::string>& arguments, const std::string& logPath);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // The monotonic time just before the program was started.
    double startedAt() const { return startedAt_; }
    bool running();

    // CPU time in seconds spent so far by the process and its descendants, from the
    // scheduler's nanosecond counters.
    double cpuSeconds() const;
    // Proportional set size in MiB of the process and its descendants.
    double pssMiB() const;
    // One field of the tree's memory rollup ("Pss_Anon:", ...), in MiB.
    double rollupMiB(const std::string& field) const;

    // SIGTERM to the process and each descendant, then SIGKILL to any left after a grace.
    void stop();

  private:
    std::vector<pid_t> tree() const;
    pid_t pid_ = -1;
    double startedAt_ = 0;
    bool reaped_ = false;
};

}  // namespace probe
