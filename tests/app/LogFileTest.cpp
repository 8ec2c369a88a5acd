/*
 * These tests write through app::LogFile into a temporary folder and read the files back to check
 * the line format, the size limit and the handling of a path that cannot be written. The last test
 * needs no files: it checks how the log's path is chosen and how an entry becomes text.
 */
#include "app/LogFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct LogFileTest : ::testing::Test {
    // The process id and the test's name keep parallel runs and neighbouring tests out of each
    // other's folders.
    fs::path folder = fs::temp_directory_path() /
                      ("fqlog-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers and does not create the folder, so a test that finds it there knows the log
    // made it.
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // A file that cannot be opened gives an empty list, not an error.
    static std::vector<std::string> linesOf(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(LogFileTest, MakesItsFolderAppendsAcrossRunsAndMovesAFullFileAside) {
    const fs::path path = folder / "state" / "fqtype" / "fqtype.log";
    {
        // The inner block destroys this log before the file is read, which ends the first run.
        app::LogFile log(path.string(), 200);
        EXPECT_TRUE(log.write("InterstitialShow: False"));
    }
    const std::vector<std::string> first = linesOf(path);
    ASSERT_EQ(first.size(), 1u);
    // "2027-01-01 17:16:08 InterstitialShow: False"
    EXPECT_EQ(first[0].size(), 20 + std::string("InterstitialShow: False").size()) << first[0];
    EXPECT_TRUE(first[0].ends_with(" InterstitialShow: False")) << first[0];

    // A second run appends; past the limit the file moves aside and a new one begins,
    // and the one moved aside before is dropped.
    app::LogFile log(path.string(), 200);
    // With their newlines the 13 lines take 44 + 9 * 27 + 3 * 28 = 371 bytes, more than one file
    // of 200 may hold.
    for (int i = 1; i <= 12; ++i) EXPECT_TRUE(log.write("line " + std::to_string(i)));
    EXPECT_LE(fs::file_size(path), 200u);
    // This file_size throws when the file is missing, so the line also proves that a file was
    // moved aside.
    EXPECT_LE(fs::file_size(path.string() + ".1"), 200u);
    const std::vector<std::string> current = linesOf(path);
    const std::vector<std::string> before = linesOf(path.string() + ".1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(current.back().ends_with(" line 12"));
    // The two files hold the latest lines without a gap between them.
    const std::string lastBefore = before.back().substr(20);
    const std::string firstNow = current.front().substr(20);
    EXPECT_EQ(std::stoi(firstNow.substr(5)), std::stoi(lastBefore.substr(5)) + 1);
}

TEST_F(LogFileTest, AFileThatCannotBeWrittenLosesItsLinesAndNothingElse) {
    fs::create_directories(folder);
    std::ofstream(folder / "plain") << "a file where the log's folder should be";
    // A regular file stands where a folder is needed, so the path fails whatever rights the user
    // has.
    app::LogFile log((folder / "plain" / "fqtype.log").string());
    EXPECT_FALSE(log.write("InterstitialShow: True"));
    // The second write shows that a failure is answered the same way again, without a throw.
    EXPECT_FALSE(log.write("InterstitialShow: True"));
    EXPECT_FALSE(app::LogFile("").write("InterstitialShow: True"));
}

TEST(LogPlace, TheStateFolderThenTheHomeFolderAndErrorLinesAreMarked) {
    EXPECT_EQ(app::defaultLogPath("/s", "/h"), "/s/fqtype/fqtype.log");
    EXPECT_EQ(app::defaultLogPath(nullptr, "/h"), "/h/.local/state/fqtype/fqtype.log");
    // A relative or empty state folder is to be ignored.
    EXPECT_EQ(app::defaultLogPath("", "/h"), "/h/.local/state/fqtype/fqtype.log");
    EXPECT_EQ(app::defaultLogPath("state", "/h"), "/h/.local/state/fqtype/fqtype.log");
    // With neither folder the path is empty, the case in which write answered false above.
    EXPECT_EQ(app::defaultLogPath(nullptr, nullptr), "");
    EXPECT_EQ(app::logText({engine::LogLevel::Error, "Out of text bound"}),
              "error: Out of text bound");
    EXPECT_EQ(app::logText({engine::LogLevel::Info, "InterstitialShow: True"}),
              "InterstitialShow: True");
}

}  // namespace
