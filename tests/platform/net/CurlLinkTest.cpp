// The desktop's HTTP client against a real local server (a Python stand-in), driven
// through the class sync as the app drives it.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "classroom/ClassSync.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "platform/net/HttpLink.h"
#include "progress/History.h"
#include "tests/support/ClassSyncFixture.h"

namespace {

using classroom::ClassSync;

// Binding to port 0, which the zeroed address holds, makes the kernel choose an unused port, and
// getsockname reads the choice back. The socket is closed before returning so that the server can
// bind the same number.
int freePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(socket);
    // The kernel gives the port in network byte order; callers put it in a command line and a URL
    // as a plain number.
    return ntohs(address.sin_port);
}

// The stand-in server as a child process, stopped when this goes.
class StandInServer {
  public:
    // Forks, runs the script in the child, and holds the parent until the port accepts a
    // connection, so that a test can send requests straight after construction. 200 tries 20 ms
    // apart make the wait about 4 seconds at the longest.
    StandInServer(int port, const std::string& countFile, const std::vector<std::string>& flags) {
        const std::string script =
            (std::filesystem::path(__FILE__).parent_path() / "class_stand_in.py").string();
        std::vector<std::string> words = {"python3", script, std::to_string(port), countFile};
        words.insert(words.end(), flags.begin(), flags.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            // The pointers lead into the strings of words, which therefore has to stay alive and
            // unchanged until execvp. The list ends with a null pointer, as execvp requires.
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execvp("python3", argv.data());
            ::_exit(127);
        }
        // Ready once it takes a connection.
        for (int tries = 0; tries < 200; ++tries) {
            // A new socket for each try, since one whose connect has failed cannot be counted on
            // to connect later.
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool up =
                ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(socket);
            if (up) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Waiting after the signal reaps the child, so the process is gone and its port unserved once
    // the destructor returns. The test of a server that is down depends on this.
    ~StandInServer() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }

  private:
    pid_t pid_ = -1;
};

class CurlLinkTest : public ClassSyncFixture {
  protected:
    // The real HTTP link goes to the fixture in place of a fake, so requests leave through actual
    // sockets.
    CurlLinkTest() : ClassSyncFixture(net::makeHttpLink()) {}
    ~CurlLinkTest() override { std::filesystem::remove(countFile); }

    // Runs the app clock on while real time passes, until done or seconds have passed on
    // the app clock.
    void runUntil(const std::function<bool()>& done, float seconds) {
        advance(seconds, std::chrono::milliseconds(2), done);
    }
    // Puts finished levels straight into the history without playing them on screen. Each has its
    // own levelI and finishedAt: play(3) records levels 0 to 2, finished at 1700000000 to
    // 1700000002.
    void play(int levels) {
        for (int i = 0; i < levels; ++i) {
            progress::PlayedLevel level;
            level.category = "orta";
            level.levelI = i;
            level.finishedAt = 1700000000 + i;
            level.right = level.total = 1;
            level.keys = {{"ğ", "ğ", 0}};
            history.record(level);
        }
    }
    // What the server has kept: {"stored": results, "posts": batches}.
    nlohmann::json onServer() const {
        // Parsing with exceptions off turns a half-written file into a discarded value instead of
        // a throw; a file not yet there reads as an empty object.
        std::ifstream file(countFile);
        return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json::object();
    }
    // The callback's text replaces "no answer", which marks that nothing has come back yet. An
    // empty text means the class was joined.
    void joinClass() {
        std::string problem = "no answer";
        sync.join(address, "ABCD2345", "Ayşe", [&](const std::string& why) { problem = why; });
        runUntil([&] { return problem != "no answer"; }, 60);
        ASSERT_EQ(problem, "");
    }

    // Declared ahead of countFile and address because both are built from it, and members are
    // initialised in order of declaration.
    const int port = freePort();
    const std::string countFile =
        (std::filesystem::temp_directory_path() /
         ("fqclass-" + std::to_string(::getpid()) + "-" + std::to_string(port) + ".json"))
            .string();
    const std::string address = "http://127.0.0.1:" + std::to_string(port);
};

TEST_F(CurlLinkTest, LevelsPlayedWhileTheServerIsDownAreSentOnceItIsUp) {
    {
        // The inner block ends the server's life right after joining, before any level is
        // recorded.
        StandInServer server(port, countFile, {});
        joinClass();
    }
    // The server is gone: the levels wait, and the tries are spaced out.
    play(3);
    // A condition that is never true lets the full 6 seconds pass, time enough for failed tries to
    // lengthen the wait.
    runUntil([] { return false; }, 6);
    EXPECT_GE(sync.currentWait(), 2);
    EXPECT_EQ(history.outboxCount(), 3u);
    // The same port and count file as before, since sync goes on using the address it joined with.
    StandInServer server(port, countFile, {});
    // The next try may be as much as longestWait away, so the limit is that plus 30 seconds for
    // the sending itself.
    runUntil([&] { return history.outboxCount() == 0; }, ClassSync::longestWait + 30);
    EXPECT_EQ(history.outboxCount(), 0u);
    EXPECT_EQ(onServer()["stored"], 3);
    EXPECT_GT(sync.lastSent(), 0);
    // An unreachable server is not reported to the user; a refusal is, as the test of a refused
    // batch shows.
    EXPECT_TRUE(notices.empty());
}

TEST_F(CurlLinkTest, ABatchWhoseAnswerIsLostIsSentAgainAndCountedOnce) {
    StandInServer server(port, countFile, {"--drop-first-results"});
    joinClass();
    play(60);
    runUntil([&] { return history.outboxCount() == 0; }, 120);
    EXPECT_EQ(history.outboxCount(), 0u);
    const nlohmann::json kept = onServer();
    EXPECT_EQ(kept["stored"], 60);
    // The lost answer's batch of 50 went twice, then the other 10.
    EXPECT_EQ(kept["posts"], 3);
}

TEST_F(CurlLinkTest, ARefusedBatchIsNotSentAgainAndAgain) {
    StandInServer server(port, countFile, {"--refuse-results"});
    joinClass();
    play(1);
    // The whole minute is run, so that repeated sending would have time to show up as further
    // notices.
    runUntil([] { return false; }, 60);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("levelI out of range"), std::string::npos);
    // The refused level stays in the outbox, and the wait goes to its longest instead of growing
    // step by step.
    EXPECT_EQ(history.outboxCount(), 1u);
    EXPECT_FLOAT_EQ(sync.currentWait(), ClassSync::longestWait);
}

// Without its HTTP library the app goes on: joining says the service cannot be reached,
// and the log names the library that is missing.
class MissingCurlTest : public ClassSyncFixture {
  protected:
    MissingCurlTest() : ClassSyncFixture(net::makeHttpLink("libfqtype-absent-curl.so.4")) {}
};

TEST_F(MissingCurlTest, JoiningAnswersUnreachableAndTheLogNamesTheLibrary) {
    std::string problem = "no answer";
    sync.join("http://127.0.0.1:9", "ABCD2345", "Ayşe",
              [&](const std::string& why) { problem = why; });
    advance(5, std::chrono::milliseconds(2), [&] { return problem != "no answer"; });
    EXPECT_EQ(problem, "Sınıfın sunucusuna ulaşılamadı.");
    // One line naming the library is enough, wherever it stands in the log.
    bool named = false;
    for (const engine::LogLine& line : runtime.logLines())
        named = named || line.text.find("libfqtype-absent-curl.so.4") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
