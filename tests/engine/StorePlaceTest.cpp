// What the preference store does with the thing at its path before it opens anything:
// a file it makes, a file that was there, a link the user made, and things that are no
// regular file at all.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::SqlitePrefs;

namespace {

struct StorePlace : ::testing::Test {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder{"fqplace"};
    std::string file = (folder / "prefs.sqlite").string();

    static mode_t modeOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
        return info.st_mode;
    }
};

// Broke: the store set 0600 on whatever was at its path, a file a user had made readable
// by others or read-only, and (run as root) a device.
TEST_F(StorePlace, AFileThatWasThereKeepsTheModeItsOwnerGaveIt) {
    for (const mode_t mode : {0644u, 0440u}) {
        SCOPED_TRACE(mode);
        fs::remove_all(folder);
        fs::create_directories(folder);
        {
            SqlitePrefs made(file);
            ASSERT_TRUE(made.setString("KeyboardSelect", "Q"));
        }
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        SqlitePrefs prefs(file);
        EXPECT_EQ(prefs.getString("KeyboardSelect"), "Q");
        prefs.setString("KeyboardSelect", "F");
        EXPECT_EQ(modeOf(file) & 0777, mode);
    }
}

// Broke: a FIFO at the path hung the start for ever (the open waited for a writer), and
// a folder or a broken link gave a message that did not say what was wrong.
TEST_F(StorePlace, WhatIsNoRegularFileIsNeverOpenedAndTheRunKeepsItsValuesInMemory) {
    struct Case {
        const char* what;
        const char* told;  // part of the notice
        void (*make)(const std::string& file);
    };
    const std::vector<Case> cases = {
        {"a FIFO", "FIFO", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a folder", "klasör", [](const std::string& f) { fs::create_directory(f); }},
        {"a link to nothing", "dosya yok",
         [](const std::string& f) { fs::create_symlink(f + ".gone", f); }},
        {"a link to a FIFO", "FIFO",
         [](const std::string& f) {
             ASSERT_EQ(::mkfifo((f + ".fifo").c_str(), 0600), 0);
             fs::create_symlink(f + ".fifo", f);
         }},
        {"a FIFO for the journal", "FIFO",
         [](const std::string& f) {
             { SqlitePrefs made(f); }
             ASSERT_EQ(::mkfifo((f + "-wal").c_str(), 0600), 0);
         }},
    };
    for (const Case& thing : cases) {
        for (const SqlitePrefs::Access access :
             {SqlitePrefs::Access::Write, SqlitePrefs::Access::ReadOnly}) {
            SCOPED_TRACE(std::string(thing.what) +
                         (access == SqlitePrefs::Access::Write ? "" : ", read only"));
            fs::remove_all(folder);
            fs::create_directories(folder);
            thing.make(file);
            rt.takeNotices();
            const mode_t before = modeOf(file);
            SqlitePrefs prefs(file, {}, access, SqlitePrefs::NewFile::MakeWhenAsked);
            EXPECT_FALSE(prefs.open());
            EXPECT_FALSE(prefs.setString("KeyboardSelect", "Q"));
            EXPECT_EQ(prefs.getString("KeyboardSelect"), "Q");
            prefs.refresh();
            EXPECT_FALSE(prefs.makeFile());
            const auto notices = rt.takeNotices();
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_NE(notices[0].find(thing.told), std::string::npos) << notices[0];
            EXPECT_NE(notices[0].find(file), std::string::npos) << notices[0];
            EXPECT_EQ(modeOf(file), before);
        }
    }
}

// Broke: a link to a good file showed no words and saved nothing.
TEST_F(StorePlace, ALinkToAFileIsFollowedAndTheJournalGoesBesideThatFile) {
    const std::string real = (folder / "elsewhere" / "real.sqlite").string();
    {
        SqlitePrefs made(real);
        ASSERT_TRUE(made.setString("kelimeleriSenBelirlekeep", "ELMA"));
    }
    fs::create_symlink(real, file);
    {
        SqlitePrefs prefs(file);
        EXPECT_TRUE(prefs.writable());
        EXPECT_EQ(prefs.getString("kelimeleriSenBelirlekeep"), "ELMA");
        EXPECT_TRUE(prefs.setString("kelimeleriSenBelirlekeep", "ELMA|KALEM"));
        EXPECT_TRUE(fs::exists(real + "-wal"));
        EXPECT_FALSE(fs::exists(file + "-wal"));
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(rt.takeNotices().empty());
    SqlitePrefs again(real);
    EXPECT_EQ(again.getString("kelimeleriSenBelirlekeep"), "ELMA|KALEM");
}

}  // namespace
