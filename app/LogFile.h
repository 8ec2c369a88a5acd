#pragma once

// The app's log kept in a file, so that a run from a terminal stays quiet and the log is
// still there to read afterwards.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Runtime.h"

namespace app {

// A log line as the log file and the terminal show it: "error: " before an error's text.
std::string logText(const engine::LogLine& line);

// $XDG_STATE_HOME/fqtype/fqtype.log, or ~/.local/state/fqtype/fqtype.log where that
// variable is unset or not an absolute path; "" when neither folder is known. Either
// argument may be null.
std::string defaultLogPath(const char* stateHome, const char* home);

// Lines appended to one file across runs, each after the local date and time. The file
// and its folder are made at the first line. Once the file would pass sizeLimit bytes it
// is moved aside to PATH.1, replacing the one before, and a new file begun, so the log
// never takes much more than twice the limit.
class LogFile {
  public:
    static constexpr std::uintmax_t defaultSizeLimit = 256 * 1024;

    explicit LogFile(std::string path, std::uintmax_t sizeLimit = defaultSizeLimit);

    // Appends text as one line. Answers false, with the line lost, when the file cannot
    // be written; after the first failure the file is not tried again.
    bool write(const std::string& text);
    const std::string& path() const { return path_; }

  private:
    bool open();
    void moveAside();

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string path_;
    std::uintmax_t sizeLimit_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::uintmax_t size_ = 0;
    bool failed_ = false;
    // Notices may come from the thread that opens the preference store.
    std::mutex mutex_;
};

}  // namespace app
