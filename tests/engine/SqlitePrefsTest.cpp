#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "engine/StoreSchema.h"
#include "tests/support/QuickStoreWaits.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::SqlitePrefs;

namespace {

struct PrefsFixture : ::testing::Test {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder{"fqprefs"};
    std::string file = (folder / "sub" / "prefs.sqlite").string();
};

TEST_F(PrefsFixture, ValuesSurviveAReopenAndMissingKeysReadEmpty) {
    {
        SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.open());
        EXPECT_FALSE(prefs.hasKey("KeyboardSelect"));
        // A missing key reads the same as a stored empty value; only hasKey tells them apart.
        EXPECT_EQ(prefs.getString("KeyboardSelect"), "");
        EXPECT_TRUE(prefs.setString("KeyboardSelect", "Q"));
        // The quote and the SQL in the value must be stored as plain text, and the letters beyond
        // ASCII must come back unchanged.
        EXPECT_TRUE(prefs.setString("kelimeleriSenBelirlekeep", "ELMA|'; DROP TABLE prefs; --|İı"));
        EXPECT_TRUE(prefs.setString("empty", ""));
    }
    // Read without calling open() first: the store is usable as soon as it is constructed.
    SqlitePrefs again(file);
    EXPECT_EQ(again.getString("KeyboardSelect"), "Q");
    EXPECT_EQ(again.getString("kelimeleriSenBelirlekeep"), "ELMA|'; DROP TABLE prefs; --|İı");
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.getString("empty"), "");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits. What is left lets only the owner read and write the file
    // and, below, enter its folder.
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
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the fresh file in its place is the user's alone
    EXPECT_TRUE(prefs.setString("a", "b"));
    const auto notices = rt.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(prefs.setAsidePath()), std::string::npos);
}

TEST_F(PrefsFixture, AFailedWriteIsReportedOnceKeptInMemoryAndSavedByTheNextSuccess) {
    fs::create_directories(fs::path(file).parent_path());
    SqlitePrefs prefs(file, {}, SqlitePrefs::Access::Write, SqlitePrefs::NewFile::MakeNow,
                      kQuickStoreWaits);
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

// Where each commit is copied on to lasting storage, "all saved" came with the commit in
// memory, before the copy had ended, and a failed copy was never told as a failed write.
TEST_F(PrefsFixture, WhereCommitsAreCopiedOnAChangeIsSavedOnlyOnceItsCopyHasEnded) {
    SqlitePrefs prefs(file, {}, SqlitePrefs::Access::Write, SqlitePrefs::NewFile::MakeNow,
                      kQuickStoreWaits);
    prefs.copiedAfterCommit = true;
    int copies = 0;
    prefs.onCommit = [&] { ++copies; };
    ASSERT_TRUE(prefs.setString("k", "1"));
    prefs.copyEnded(false);
    prefs.copyEnded(false);
    auto notices = rt.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("kaydedilemedi"), std::string::npos) << notices[0];

    // The next change is committed and copied again; it is saved once that copy ends.
    ASSERT_TRUE(prefs.setString("k", "2"));
    EXPECT_EQ(copies, 2);
    EXPECT_TRUE(rt.takeNotices().empty());
    prefs.copyEnded(true);
    notices = rt.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("hepsi kaydedildi"), std::string::npos) << notices[0];
    prefs.copyEnded(true);
    EXPECT_TRUE(rt.takeNotices().empty());

    // So is a change the file itself could not take at first.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(prefs.setString("k", "3"));
    EXPECT_EQ(rt.takeNotices().size(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(prefs.setString("z", "y"));
    EXPECT_TRUE(rt.takeNotices().empty());
    prefs.copyEnded(true);
    EXPECT_EQ(rt.takeNotices().size(), 1u);
}

}  // namespace

namespace {

// Runs sql on the file with a connection of the test's own; answers the rows of the
// last statement, their columns joined by "|".
std::vector<std::string> onFile(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    std::vector<std::string> rows;
    // SQLite takes a plain function pointer, so the lambda captures nothing and gets the rows
    // through the void pointer. A null column is written as NULL: the values 'a' and null give
    // "a|NULL".
    const auto collect = [](void* out, int columns, char** values, char**) {
        std::string row;
        for (int i = 0; i < columns; ++i) {
            if (i != 0) row += '|';
            row += values[i] != nullptr ? values[i] : "NULL";
        }
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        // Any other value would make SQLite abort the query.
        return 0;
    };
    char* error = nullptr;
    // The callback runs for the rows of every statement in sql. The callers pass at most one that
    // returns rows, so the result is never a mixture.
    sqlite3_exec(db, sql.c_str(), collect, &rows, &error);
    EXPECT_EQ(error, nullptr) << error;
    // The message belongs to SQLite and is released with its own function, which accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

using Rows = std::vector<std::string>;

// Each number is the version the file has after that step. They begin at 2 because a file with
// only the prefs table counts as version 1. The last step holds two statements that must succeed
// together.
const std::vector<engine::Migration> kTwoSteps = {
    {2, "CREATE TABLE played (id INTEGER PRIMARY KEY, category TEXT NOT NULL)"},
    {3,
     "ALTER TABLE played ADD COLUMN seconds REAL NOT NULL DEFAULT 0;"
     "CREATE INDEX playedByCategory ON played (category)"},
};

TEST_F(PrefsFixture, AFileWithoutAVersionKeepsEveryKeyAndIsMigratedStepByStep) {
    fs::create_directories(fs::path(file).parent_path());
    // A file as the app wrote it before the schema had a version.
    onFile(file,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
           "INSERT INTO prefs VALUES ('kelimeleriSenBelirlekeep', 'ELMA||KALEM'),"
           "('KeyboardSelect', 'Q'), ('KeyboardSelectOTG', '')");
    {
        // Given the first step alone, the store stops at version 2. The later open with both steps
        // runs only the second; repeating the first would fail, as its table exists by then.
        SqlitePrefs prefs(file, {kTwoSteps[0]});
        EXPECT_EQ(prefs.schemaVersion(), 2);
        EXPECT_TRUE(prefs.writable());
        EXPECT_EQ(prefs.getString("kelimeleriSenBelirlekeep"), "ELMA||KALEM");
    }
    EXPECT_EQ(onFile(file, "PRAGMA user_version"), Rows{"2"});
    SqlitePrefs prefs(file, kTwoSteps);
    EXPECT_EQ(prefs.schemaVersion(), 3);
    // The empty value and the doubled separator must come through unchanged, since a migration may
    // not tidy up the user's data.
    EXPECT_EQ(
        onFile(file, "SELECT key, value FROM prefs ORDER BY key"),
        (Rows{"KeyboardSelect|Q", "KeyboardSelectOTG|", "kelimeleriSenBelirlekeep|ELMA||KALEM"}));
    EXPECT_EQ(onFile(file, "SELECT name FROM pragma_table_info('played')"),
              (Rows{"id", "category", "seconds"}));
    EXPECT_TRUE(prefs.setString("KeyboardSelect", "F"));
    EXPECT_TRUE(rt.takeNotices().empty());
}

// A start that finds every step right marks the file, and the next start trusts the mark
// instead of checking the steps; any change to the tables since, by hand or by another
// version of the app, is still found and mended.
TEST_F(PrefsFixture, AStartTrustsTheTablesOnlyWhileNothingChangedThemSinceTheLastCheck) {
    { SqlitePrefs prefs(file, kTwoSteps); }
    const Rows marked = onFile(file, "PRAGMA application_id");
    EXPECT_NE(marked, Rows{"0"});
    { SqlitePrefs prefs(file, kTwoSteps); }
    EXPECT_EQ(onFile(file, "PRAGMA application_id"), marked);
    const char* changes[] = {
        "CREATE TRIGGER refuse BEFORE INSERT ON played BEGIN SELECT RAISE(ABORT, 'no'); END",
        "DROP INDEX playedByCategory",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        onFile(file, change);
        { SqlitePrefs prefs(file, kTwoSteps); }
        EXPECT_EQ(
            onFile(file, "SELECT name FROM sqlite_schema WHERE type <> 'table' ORDER BY name"),
            (Rows{"playedByCategory", "sqlite_autoindex_prefs_1"}));
        EXPECT_NE(onFile(file, "PRAGMA application_id"), Rows{"0"});
    }
    // A mark that is not the file's (set by hand, or by a tool) is no mark.
    onFile(file, "PRAGMA application_id = 7; DROP INDEX playedByCategory");
    { SqlitePrefs prefs(file, kTwoSteps); }
    EXPECT_EQ(onFile(file, "SELECT count(*) FROM sqlite_schema WHERE name = 'playedByCategory'"),
              Rows{"1"});
    EXPECT_TRUE(rt.takeNotices().empty());
}

TEST_F(PrefsFixture, AMigrationThatFailsLeavesTheLastVersionWholeAndIsTriedAgainAtTheNextStart) {
    {
        SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.setString("KeyboardSelect", "Q"));
    }
    // The second statement fails: the first one's table must not stay behind.
    const engine::Migration broken{
        2, "CREATE TABLE played (id INTEGER); INSERT INTO nowhere VALUES (1)"};
    {
        SqlitePrefs prefs(file, {broken});
        EXPECT_EQ(prefs.schemaVersion(), 1);
        // Taking the notices also empties them, so the check after the next write sees only what
        // that write reports.
        EXPECT_EQ(rt.takeNotices().size(), 1u);
        // A failed migration does not stop the store from saving; it goes on at the old version.
        EXPECT_TRUE(prefs.setString("KeyboardSelect", "F"));
        EXPECT_TRUE(rt.takeNotices().empty());
    }
    EXPECT_EQ(onFile(file, "PRAGMA user_version"), Rows{"1"});
    EXPECT_TRUE(onFile(file, "SELECT name FROM sqlite_schema WHERE name = 'played'").empty());
    // Works only if the failed attempt left nothing behind: a leftover table named played would
    // make this first step fail as well.
    SqlitePrefs prefs(file, kTwoSteps);
    EXPECT_EQ(prefs.schemaVersion(), 3);
    EXPECT_EQ(prefs.getString("KeyboardSelect"), "F");
}

// Broke: a step whose transaction could not start (another copy writing) was skipped
// without a word.
TEST_F(PrefsFixture, AMigrationThatCannotBeginIsToldAndTriedAtTheNextStart) {
    { SqlitePrefs prefs(file); }
    sqlite3* writer = nullptr;
    sqlite3_open(file.c_str(), &writer);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqlitePrefs prefs(file, kTwoSteps, SqlitePrefs::Access::Write,
                          SqlitePrefs::NewFile::MakeNow, kQuickStoreWaits);
        EXPECT_EQ(prefs.schemaVersion(), 1);
        const auto notices = rt.takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("geçirilemedi"), std::string::npos);
    }
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    SqlitePrefs prefs(file, kTwoSteps);
    EXPECT_EQ(prefs.schemaVersion(), 3);
}

TEST_F(PrefsFixture, AFileOfANewerAppIsReadButNeverWrittenOrDowngraded) {
    {
        SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.setString("kelimeleriSenBelirlekeep", "ELMA|KALEM"));
    }
    // Version 7 is above the highest known step, 3, which marks the file as written by a newer
    // app.
    onFile(file, "PRAGMA user_version = 7; CREATE TABLE fromTheFuture (x)");
    SqlitePrefs prefs(file, kTwoSteps);
    EXPECT_TRUE(prefs.open());
    EXPECT_FALSE(prefs.writable());
    EXPECT_EQ(prefs.schemaVersion(), 7);
    EXPECT_EQ(prefs.getString("kelimeleriSenBelirlekeep"), "ELMA|KALEM");
    // Reports failure because nothing reaches the file, though the value is held for this session.
    EXPECT_FALSE(prefs.setString("kelimeleriSenBelirlekeep", "ELMA|KALEM|SU"));
    EXPECT_EQ(prefs.getString("kelimeleriSenBelirlekeep"), "ELMA|KALEM|SU");  // held in memory
    EXPECT_FALSE(prefs.writeTransaction([](sqlite3*) { return true; }));
    EXPECT_FALSE(prefs.transaction([&] { prefs.setString("KeyboardSelect", "Q"); }));
    const auto notices = rt.takeNotices();
    // One notice for the whole session, although several writes were refused.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("daha yeni"), std::string::npos);
    EXPECT_EQ(onFile(file, "PRAGMA user_version"), Rows{"7"});
    // The file still has the two words it had before, so the third exists only in memory.
    EXPECT_EQ(onFile(file, "SELECT value FROM prefs WHERE key = 'kelimeleriSenBelirlekeep'"),
              Rows{"ELMA|KALEM"});
    // A newer file is not a damaged one, so it stays where it is.
    EXPECT_TRUE(prefs.setAsidePath().empty());
}

TEST_F(PrefsFixture, AWriteTransactionCommitsTheBodyWithHeldValuesOrRollsItAllBack) {
    SqlitePrefs prefs(file, kTwoSteps);
    int commits = 0;
    prefs.onCommit = [&] { ++commits; };
    const auto insert = [](sqlite3* db) {
        return sqlite3_exec(db, "INSERT INTO played (category) VALUES ('orta')", nullptr, nullptr,
                            nullptr) == SQLITE_OK;
    };
    EXPECT_TRUE(prefs.writeTransaction(insert));
    // The insert itself succeeds and then the body answers false, so the row has to be undone. The
    // insert must stand on the left, or && would skip it.
    EXPECT_FALSE(prefs.writeTransaction([&](sqlite3* db) { return insert(db) && false; }));
    // The rolled back transaction does not call onCommit.
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(onFile(file, "SELECT count(*) FROM played"), Rows{"1"});
    ASSERT_NE(prefs.connection(), nullptr);
}

// Broke: a prefs table made elsewhere without a unique key passed the open check, and
// every later write failed, so the session's changes were gone at exit.
TEST_F(PrefsFixture, APrefsTableOfAnotherShapeIsRebuiltWithEveryRowTheLastOfAKeyWinning) {
    struct Case {
        const char* what;
        const char* table;
    };
    const Case cases[] = {
        {"no unique key", "CREATE TABLE prefs (key TEXT, value TEXT)"},
        {"other types and an extra column",
         "CREATE TABLE prefs (key, value BLOB, note TEXT DEFAULT 'x')"},
        {"a unique value", "CREATE TABLE prefs (key TEXT, value TEXT UNIQUE)"},
        {"no rowid", "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new file; the store of the case before was closed at the end of its
        // block.
        fs::remove_all(folder);
        fs::create_directories(fs::path(file).parent_path());
        // The last table has a primary key, so a second row for the same key would be refused.
        // That case changes the row by UPDATE instead and ends with the same value.
        const bool duplicates = std::string(c.what) != "no rowid";
        onFile(file,
               std::string(c.table) + ";" +
                   "INSERT INTO prefs (key, value) VALUES ('KeyboardSelect', 'F');" +
                   "INSERT INTO prefs (key, value) VALUES ('kelimeleriSenBelirlekeep', 'ELMA');" +
                   (duplicates ? "INSERT INTO prefs (key, value) VALUES ('KeyboardSelect', 'Q');"
                               : "UPDATE prefs SET value = 'Q' WHERE key = 'KeyboardSelect';") +
                   "INSERT INTO prefs (key, value) VALUES ('empty', NULL)");
        {
            SqlitePrefs prefs(file);
            EXPECT_TRUE(prefs.setAsidePath().empty());
            // The key was inserted with 'F' and then with 'Q', and the later row wins.
            EXPECT_EQ(prefs.getString("KeyboardSelect"), "Q");
            EXPECT_TRUE(prefs.setString("kelimeleriSenBelirlekeep", "ELMA|SU"));
            EXPECT_TRUE(prefs.setString("KeyboardSelect", "F"));
        }
        // SQLite keeps the text of the CREATE statement, so this compares the rebuilt table with
        // the expected definition word for word. The null value of "empty" has become an empty
        // string, as the rows below show.
        EXPECT_EQ(onFile(file, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
                  Rows{engine::store::kPrefsTable});
        EXPECT_EQ(onFile(file, "SELECT key, value FROM prefs ORDER BY key"),
                  (Rows{"KeyboardSelect|F", "empty|", "kelimeleriSenBelirlekeep|ELMA|SU"}));
        // No helper table or index may remain from the rebuild. The automatic index that SQLite
        // makes for the key is left out of the search.
        EXPECT_TRUE(onFile(file,
                           "SELECT name FROM sqlite_schema WHERE name <> 'prefs' AND "
                           "name NOT LIKE 'sqlite_autoindex%'")
                        .empty());
        EXPECT_TRUE(rt.takeNotices().empty());
    }
}

// The file is a sound database, but its table has no key and value columns to take rows from, so
// it is moved away whole and a new file is begun.
TEST_F(PrefsFixture, APrefsTableWithoutKeysAndValuesIsSetAside) {
    fs::create_directories(fs::path(file).parent_path());
    onFile(file,
           "CREATE TABLE prefs (name TEXT, setting TEXT); INSERT INTO prefs VALUES ('a', 'b')");
    SqlitePrefs prefs(file);
    ASSERT_FALSE(prefs.setAsidePath().empty());
    EXPECT_EQ(onFile(prefs.setAsidePath(), "SELECT name, setting FROM prefs"), Rows{"a|b"});
    EXPECT_TRUE(prefs.setString("KeyboardSelect", "F"));
}

}  // namespace

// In a page the file changes only when the page copies another tab's save in: the store
// then looks once, and not at every frame before that.
TEST_F(PrefsFixture, AStoreToldWhenTheFileChangesLooksOnlyWhenTold) {
    SqlitePrefs reader(file);
    SqlitePrefs writer(file);
    ASSERT_TRUE(reader.open() && writer.open());
    // With this off, refresh() does not look at the file unless otherCopySaved() was called before
    // it.
    reader.fileSharedLive = false;
    int followed = 0;
    reader.onChangedElsewhere = [&] { ++followed; };
    EXPECT_EQ(reader.getString("KeyboardSelect"), "");

    ASSERT_TRUE(writer.setString("KeyboardSelect", "Q"));
    reader.refresh();
    EXPECT_EQ(followed, 0);
    // The file holds "Q" by now, but the reader was not told and still answers as before.
    EXPECT_EQ(reader.getString("KeyboardSelect"), "");

    // Allows one look: the refresh after it finds the change and calls onChangedElsewhere, and the
    // second refresh finds nothing more to do.
    reader.otherCopySaved();
    reader.refresh();
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(reader.getString("KeyboardSelect"), "Q");
    reader.refresh();
    EXPECT_EQ(followed, 1);
}

TEST_F(PrefsFixture, ANewFileMadeWhenAskedHoldsTheValuesSetBeforeItAndLetsAnotherCopysStand) {
    const auto waiting = [&] {
        return SqlitePrefs(file, kTwoSteps, SqlitePrefs::Access::Write,
                           SqlitePrefs::NewFile::MakeWhenAsked);
    };
    {
        SqlitePrefs prefs = waiting();
        int commits = 0;
        prefs.onCommit = [&] { ++commits; };
        EXPECT_TRUE(prefs.fileWaiting());
        EXPECT_TRUE(prefs.setString("KeyboardSelect", "F"));
        EXPECT_EQ(prefs.getString("KeyboardSelect"), "F");
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(prefs.makeFile());
        EXPECT_FALSE(prefs.fileWaiting());
        EXPECT_EQ(commits, 1);
        EXPECT_EQ(onFile(file, "SELECT value FROM prefs WHERE key = 'KeyboardSelect'"), Rows{"F"});
        EXPECT_EQ(prefs.schemaVersion(), 3);
    }
    {
        // A file that exists is opened at once, whatever was asked.
        SqlitePrefs prefs = waiting();
        EXPECT_FALSE(prefs.fileWaiting());
        EXPECT_EQ(prefs.getString("KeyboardSelect"), "F");
    }
    fs::remove_all(folder);
    {
        // A transaction needs the file: it is made then, with what was held.
        SqlitePrefs prefs = waiting();
        prefs.setString("KeyboardSecondSelect", "Q");
        EXPECT_TRUE(
            prefs.transaction([&] { prefs.setString("kelimeleriSenBelirlekeep", "ELMA"); }));
        EXPECT_FALSE(prefs.fileWaiting());
        EXPECT_EQ(onFile(file, "SELECT key FROM prefs ORDER BY key"),
                  (Rows{"KeyboardSecondSelect", "kelimeleriSenBelirlekeep"}));
    }
    fs::remove_all(folder);
    {
        // Another copy made the file and saved its choice while this one waited.
        SqlitePrefs prefs = waiting();
        int followed = 0;
        prefs.onChangedElsewhere = [&] { ++followed; };
        prefs.setString("KeyboardSelect", "F");
        prefs.setString("KeyboardSecondSelect", "Q");
        {
            SqlitePrefs other(file);
            ASSERT_TRUE(other.setString("KeyboardSelect", "Q"));
        }
        EXPECT_TRUE(prefs.makeFile());
        EXPECT_EQ(prefs.getString("KeyboardSelect"), "Q");
        EXPECT_EQ(onFile(file, "SELECT key, value FROM prefs ORDER BY key"),
                  (Rows{"KeyboardSecondSelect|Q", "KeyboardSelect|Q"}));
        prefs.refresh();
        EXPECT_EQ(followed, 1);
    }
    fs::remove_all(folder);
    {
        // Broke: an empty file that another program made meanwhile (a reader that
        // creates what it opens) was opened, and the values held read as missing after
        // they were written: the level showed keys without letters.
        fs::create_directories(fs::path(file).parent_path());
        SqlitePrefs prefs = waiting();
        prefs.setString("KeyboardSelect", "F");
        std::ofstream{file};
        ASSERT_TRUE(fs::exists(file));
        prefs.openWaitingFile();
        EXPECT_TRUE(prefs.makeFile());
        EXPECT_EQ(prefs.getString("KeyboardSelect"), "F");
        EXPECT_EQ(onFile(file, "SELECT key, value FROM prefs"), Rows{"KeyboardSelect|F"});
    }
    fs::remove_all(folder);
    {
        // Made in two pieces: the tables first, while what is set is still held, then the
        // values held before and between them, in one commit.
        SqlitePrefs prefs = waiting();
        int commits = 0;
        prefs.onCommit = [&] { ++commits; };
        prefs.setString("KeyboardSelect", "F");
        prefs.openWaitingFile();
        EXPECT_TRUE(prefs.fileWaiting());
        EXPECT_EQ(prefs.schemaVersion(), 3);
        EXPECT_TRUE(prefs.setString("KeyboardSecondSelect", "Q"));
        EXPECT_EQ(prefs.getString("KeyboardSelect"), "F");
        EXPECT_EQ(onFile(file, "SELECT key FROM prefs"), Rows{});
        EXPECT_EQ(commits, 0);
        EXPECT_TRUE(prefs.makeFile());
        EXPECT_FALSE(prefs.fileWaiting());
        EXPECT_EQ(commits, 1);
        EXPECT_EQ(onFile(file, "SELECT key, value FROM prefs ORDER BY key"),
                  (Rows{"KeyboardSecondSelect|Q", "KeyboardSelect|F"}));
    }
}

// What the store does with the thing at its path before it opens anything.
namespace {

// The mode of what is at path, a link's own.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

// Broke: the store set 0600 on whatever was at its path, a file a user had made readable
// by others or read-only, and (run as root) a device.
TEST_F(PrefsFixture, AFileThatWasThereKeepsTheModeItsOwnerGaveIt) {
    for (const mode_t mode : {0644u, 0440u}) {
        SCOPED_TRACE(mode);
        fs::remove_all(folder);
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
TEST_F(PrefsFixture, WhatIsNoRegularFileIsNeverOpenedAndTheRunKeepsItsValuesInMemory) {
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
            fs::create_directories(fs::path(file).parent_path());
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
TEST_F(PrefsFixture, ALinkToAFileIsFollowedAndTheJournalGoesBesideThatFile) {
    const std::string real = (folder / "elsewhere" / "real.sqlite").string();
    {
        SqlitePrefs made(real);
        ASSERT_TRUE(made.setString("kelimeleriSenBelirlekeep", "ELMA"));
    }
    fs::create_directories(fs::path(file).parent_path());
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
