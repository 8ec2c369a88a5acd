#pragma once

// A running fqdriver in script mode, for the process-level tests of the store: commands
// go to its stdin, its reports come back line by line, and its stderr (the notices) is
// kept in a file and read when it ends.

#include <fcntl.h>
#include <poll.h>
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

namespace reliability {

// Checks that failed so far; each one is written to stderr.
inline int failures = 0;

inline void expect(bool condition, const std::string& what) {
    if (condition) return;
    std::cerr << "FAILED: " << what << '\n';
    ++failures;
}

// The fqdriver program of a test's command line, --driver PATH; exits with a usage
// line when it is missing.
inline std::string driverProgram(int argc, char** argv, const std::string& test) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--driver") return argv[i + 1];
    }
    std::cerr << "usage: " << test << " --driver PATH\n";
    std::exit(2);
}

// One running fqdriver in script mode.
class DriverProcess {
  public:
    DriverProcess(const std::string& program, const std::string& prefs,
                  const std::filesystem::path& errorFile, std::function<void()> inChild = {},
                  const std::vector<std::string>& options = {}) {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) std::exit(2);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(error, STDERR_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1], error}) ::close(fd);
            if (inChild) inChild();
            std::vector<std::string> words = {program, "--prefs", prefs, "--script"};
            words.insert(words.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = in[1];
        from_ = out[0];
        errorFile_ = errorFile;
        for (int i = 0; i < 4; ++i) state_.push_back(line());
    }
    ~DriverProcess() { finish(); }

    // The driver's report of one change: "done ..." or "unsaved ...".
    std::string send(const std::string& command) {
        tell(command);
        line();  // begin
        return line();
    }
    // Sends a command without waiting; line() reads what it reports.
    void tell(const std::string& command) {
        const std::string text = command + "\n";
        if (::write(to_, text.data(), text.size()) < 0) {
        }
    }
    // Ends the driver; answers its stderr.
    std::string finish() {
        if (pid_ <= 0) return stderr_;
        const std::string quit = "quit\n";
        if (::write(to_, quit.data(), quit.size()) < 0) {
        }
        ::close(to_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ::close(from_);
        pid_ = -1;
        reliability::expect(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                            "the driver ended with status " + std::to_string(status));
        std::ifstream file(errorFile_);
        std::stringstream all;
        all << file.rdbuf();
        stderr_ = all.str();
        return stderr_;
    }
    const std::vector<std::string>& startState() const { return state_; }

    // The next line the driver reports, "" when none comes within 20 s.
    std::string line() {
        std::string result;
        char c = 0;
        pollfd ready{from_, POLLIN, 0};
        while (true) {
            if (::poll(&ready, 1, 20000) <= 0 || ::read(from_, &c, 1) != 1) return result;
            if (c == '\n') return result;
            result += c;
        }
    }

  private:
    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
    std::filesystem::path errorFile_;
    std::string stderr_;
    std::vector<std::string> state_;
};

}  // namespace reliability
