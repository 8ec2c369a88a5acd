/*
 * Appends time-stamped lines to a file that is opened at the first write and kept open. A mutex
 * covers the whole of each write, so the size check, the move and the append act as one step. The
 * running byte count starts from the file's existing length, so the limit holds across runs.
 */
#include "app/LogFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace app {
namespace {

std::string localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    // strftime returns the length it wrote, 19 characters for this format, so the string ends
    // before the terminator.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts));
}

bool absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::string logText(const engine::LogLine& line) {
    return (line.level == engine::LogLevel::Error ? "error: " : "") + line.text;
}

std::string defaultLogPath(const char* stateHome, const char* home) {
    if (absolute(stateHome)) return std::string(stateHome) + "/fqtype/fqtype.log";
    if (absolute(home)) return std::string(home) + "/.local/state/fqtype/fqtype.log";
    return {};
}

LogFile::LogFile(std::string path, std::uintmax_t sizeLimit)
    : path_(std::move(path)), sizeLimit_(sizeLimit) {}

bool LogFile::open() {
    std::error_code error;
    const std::filesystem::path file(path_);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    file_.reset(std::fopen(path_.c_str(), "a"));
    if (!file_) return false;
    // Append mode has already created the file, so a new one measures 0.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    size_ = error ? 0 : size;
    return true;
}

void LogFile::moveAside() {
    // Closed before the rename, so that no later line follows the old file to its new name.
    file_.reset();
    std::error_code error;
    std::filesystem::rename(path_, path_ + ".1", error);
    // A file that cannot be moved is emptied instead: the log stays small either way.
    if (error) file_.reset(std::fopen(path_.c_str(), "w"));
    if (!file_) file_.reset(std::fopen(path_.c_str(), "a"));
    size_ = 0;
}

bool LogFile::write(const std::string& text) {
    const std::lock_guard lock(mutex_);
    if (failed_ || path_.empty()) return false;
    if (!file_ && !open()) {
        failed_ = true;
        return false;
    }
    const std::string line = localTime() + " " + text + "\n";
    // An empty file is never moved, so a single line longer than the limit is still written whole.
    // With a limit of 100, 90 bytes held and a line of 20, the file moves first and the count
    // restarts at 20.
    if (size_ > 0 && size_ + line.size() > sizeLimit_) moveAside();
    if (!file_ || std::fputs(line.c_str(), file_.get()) < 0 || std::fflush(file_.get()) != 0) {
        failed_ = true;
        file_.reset();
        return false;
    }
    size_ += line.size();
    return true;
}

}  // namespace app
