#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"

namespace fs = std::filesystem;
using engine::SqlitePrefs;

namespace {

struct PrefsFixture : ::testing::Test {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    fs::path folder = fs::temp_directory_path() /
                      ("fqprefs-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string file = (folder / "sub" / "prefs.sqlite").string();
    void SetUp() override { fs::remove_all(folder); }
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
};

TEST_F(PrefsFixture, ValuesSurviveAReopenAndMissingKeysReadEmpty) {
    {
        SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.open());
        EXPECT_FALSE(prefs.hasKey("KeyboardSelect"));
        EXPECT_EQ(prefs.getString("KeyboardSelect"), "");
        EXPECT_TRUE(prefs.setString("KeyboardSelect", "Q"));
        EXPECT_TRUE(prefs.setString("kelimeleriSenBelirlekeep", "ELMA|'; DROP TABLE prefs; --|İı"));
        EXPECT_TRUE(prefs.setString("empty", ""));
    }
    SqlitePrefs again(file);
    EXPECT_EQ(again.getString("KeyboardSelect"), "Q");
    EXPECT_EQ(again.getString("kelimeleriSenBelirlekeep"), "ELMA|'; DROP TABLE prefs; --|İı");
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.getString("empty"), "");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(fs::path(file).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PrefsFixture, ADamagedFileIsSetAsideAndTheUserIsTold) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file) << "this is not a database, but somebody's words";
    SqlitePrefs prefs(file);
    ASSERT_TRUE(prefs.open());
    ASSERT_FALSE(prefs.setAsidePath().empty());
    std::ifstream kept(prefs.setAsidePath());
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "this is not a database, but somebody's words");
    EXPECT_TRUE(prefs.setString("a", "b"));
    const auto notices = rt.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(prefs.setAsidePath()), std::string::npos);
}

TEST_F(PrefsFixture, AFailedWriteIsReportedOnceKeptInMemoryAndSavedByTheNextSuccess) {
    fs::create_directories(fs::path(file).parent_path());
    SqlitePrefs prefs(file);
    ASSERT_TRUE(prefs.setString("k", "1"));
    // A second connection holds the write lock, as a second running copy could.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(prefs.setString("k", "2"));
    EXPECT_FALSE(prefs.setString("w", "x"));
    EXPECT_EQ(prefs.getString("k"), "2");  // reads see what the app holds
    EXPECT_EQ(rt.takeNotices().size(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(prefs.setString("z", "y"));
    EXPECT_EQ(prefs.unsavedCount(), 0u);
    SqlitePrefs reader(file);
    EXPECT_EQ(reader.getString("k"), "2");
    EXPECT_EQ(reader.getString("w"), "x");
}

}  // namespace
