// Faults of the preference store, with the whole app on a real SqlitePrefs file: a disk
// that fills up in the middle of a transaction (a VFS that fails writes past a budget),
// a file that can only be read, and the modes of the files that hold the user's words.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/ExitSave.h"
#include "content/Categories.h"
#include "content/StoredKeys.h"
#include "content/StoredWordList.h"
#include "engine/SqlitePrefs.h"
#include "engine/Ui.h"
#include "exercise/GameLoop.h"
#include "progress/History.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "tests/reliability/FaultyDisk.h"
#include "tests/reliability/ReliabilityApp.h"
#include "tests/support/QuickStoreWaits.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct StoreFaults : ::testing::Test {
    engine::Runtime opening;
    engine::Runtime::Current current{opening};
    TempFolder folder{"fqstore"};
    std::string file = (folder / "prefs" / "prefs.sqlite").string();

    // The stored value of key and the integrity check, read by a connection of our own.
    std::string stored(const std::string& key, bool* healthy = nullptr) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        const auto one = [&](const std::string& sql) {
            sqlite3_stmt* statement = nullptr;
            std::string value = "<none>";
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
            if (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
            sqlite3_finalize(statement);
            return value;
        };
        if (healthy != nullptr) *healthy = one("PRAGMA integrity_check") == "ok";
        const std::string value = one("SELECT value FROM prefs WHERE key = '" + key + "'");
        sqlite3_close(db);
        return value;
    }
};

const std::string kWords = storedKeys::ownWords;

TEST_F(StoreFaults, AFullDiskIsToldOnceKeepsEverythingAndTheFirstWriteWithRoomSavesItAll) {
    // No room at all, room for part of a journal frame, room for a few frames.
    for (const long room : {0L, 700L, 9000L}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        fs::remove_all(folder);
        reliability::FaultyDisk disk;
        {
            engine::SqlitePrefs prefs(file);
            reliability::HeadlessApp app(prefs);
            app.choose(categories::kelimeleriSenBelirle);
            app.saveWord("ELMA");
            ASSERT_EQ(prefs.unsavedCount(), 0u);

            std::string lastSaved = "ELMA";
            disk.budget = room;
            for (const char* word : {"KALEM", "ARABA", "DEFTER", "KİTAP"}) {
                app.saveWord(word);
                app.step(0.1f);
                if (prefs.unsavedCount() == 0) lastSaved = prefs.getString(kWords);
            }
            GameMenu::Instance->OnClickKeyboardSelect("Q");
            app.step(0.1f);
            ASSERT_GT(prefs.unsavedCount(), 0u);
            ASSERT_EQ(app.noticeLines.size(), 1u);
            engine::Object& toast = app.platform().object("TopMenu/noticeToast");
            EXPECT_TRUE(toast.activeInScene());
            EXPECT_EQ(toast.findChild("noticeText")->get<engine::Label>()->text(),
                      app.noticeLines[0]);
            EXPECT_EQ(LevelMenu::Instance->cells().size(), 5u);
            EXPECT_EQ(prefs.getString(kWords), "ELMA|KALEM|ARABA|DEFTER|KİTAP");
            bool healthy = false;
            EXPECT_EQ(stored(kWords, &healthy), lastSaved);  // what was reported saved, whole
            EXPECT_TRUE(healthy);

            disk.budget = -1;
            app.saveWord("OKUL");
            app.step(0.1f);
            EXPECT_EQ(prefs.unsavedCount(), 0u);
            ASSERT_EQ(app.noticeLines.size(), 2u);
            EXPECT_NE(app.noticeLines[1].find("hepsi kaydedildi"), std::string::npos);
            EXPECT_EQ(stored(kWords), "ELMA|KALEM|ARABA|DEFTER|KİTAP|OKUL");
            EXPECT_EQ(stored(storedKeys::keyboardSelect), "Q");

            // Full again, and the app ends before any write succeeds.
            disk.budget = 0;
            app.saveWord("SİLGİ");
        }
        disk.budget = -1;
        engine::SqlitePrefs reopened(file);
        EXPECT_TRUE(reopened.setAsidePath().empty());  // a failed write damages nothing
        EXPECT_EQ(reopened.getString(kWords), "ELMA|KALEM|ARABA|DEFTER|KİTAP|OKUL");
    }
}

// Broke: once reads failed for good a key not read before answered "" ("KeyboardSelect"
// lost its "Q"), and every read and every frame asked the file again, three tries each.
TEST_F(StoreFaults, OnceReadsFailForGoodTheStoreAnswersFromWhatItReadAndStopsAsking) {
    {
        engine::SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.setString(storedKeys::keyboardSelect, "Q"));
        ASSERT_TRUE(prefs.setString(kWords, "ELMA"));
    }
    reliability::FaultyDisk disk;
    engine::SqlitePrefs prefs(file, {}, engine::SqlitePrefs::Access::Write,
                              engine::SqlitePrefs::NewFile::MakeNow, kQuickStoreWaits);
    // Another copy writes, so that the next read goes to the disk, which fails from then on.
    sqlite3* other = nullptr;
    sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, "unix");
    sqlite3_exec(other, "INSERT INTO prefs VALUES ('other', 'x')", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    disk.readsLeft = 0;
    EXPECT_EQ(prefs.getString(storedKeys::keyboardSelect), "Q");
    const long failed = disk.failedReads;
    EXPECT_GT(failed, 0);
    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_EQ(prefs.getString(kWords), "ELMA");
        prefs.refresh();
    }
    EXPECT_EQ(disk.failedReads, failed);
}

// Broke: what was held in memory at quit was never tried again, and went without a word.
TEST_F(StoreFaults, WhatIsHeldAtExitIsWrittenWhenItCanBeAndToldWhenItCannot) {
    for (const bool roomAtExit : {true, false}) {
        SCOPED_TRACE(roomAtExit ? "room at exit" : "still full at exit");
        fs::remove_all(folder);
        reliability::FaultyDisk disk;
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        disk.budget = 0;
        prefs.setString(storedKeys::keyboardSelect, "Q");
        progress::PlayedLevel level;
        level.category = "orta";
        level.total = level.right = 1;
        level.keys.push_back({"A", "A", 0});
        EXPECT_FALSE(history.record(level));
        opening.takeNotices();
        if (roomAtExit) disk.budget = -1;
        EXPECT_EQ(app::saveBeforeExit(prefs), roomAtExit);
        const auto notices = opening.takeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(roomAtExit ? "hepsi kaydedildi" : "kaybolacak"),
                  std::string::npos);
        disk.budget = -1;
        EXPECT_EQ(stored(storedKeys::keyboardSelect), roomAtExit ? "Q" : "<none>");
        EXPECT_EQ(history.unsavedLevels(), roomAtExit ? 0u : 1u);
    }
}

// Broke: in a page, closed at any moment, what could not be written was gone with the tab.
TEST_F(StoreFaults, WhereTheEndCannotBeWaitedForWhatIsHeldIsKeptForTheNextStart) {
    const auto open =
        [&](const std::function<void(engine::SqlitePrefs&, progress::History&)>& run) {
            engine::SqlitePrefs prefs(file, progress::History::migrations());
            prefs.keepHeldBeside();
            progress::History history(prefs);
            run(prefs, history);
        };
    {
        reliability::FaultyDisk disk;
        open([&](engine::SqlitePrefs& prefs, progress::History& history) {
            disk.budget = 0;
            prefs.setString(storedKeys::keyboardSelect, "Q");
            progress::PlayedLevel level;
            level.category = "orta";
            level.total = level.right = 2;
            level.keys = {{"A", "A", 0}, {"ı", "ı", 0.5f}};
            EXPECT_FALSE(history.record(level));
            EXPECT_TRUE(fs::exists(prefs.heldBesidePath()));
        });
    }
    open([&](engine::SqlitePrefs& prefs, progress::History& history) {
        EXPECT_EQ(prefs.getString(storedKeys::keyboardSelect), "Q");
        EXPECT_EQ(history.unsavedLevels(), 1u);
        EXPECT_TRUE(prefs.saveHeld());
        EXPECT_FALSE(fs::exists(prefs.heldBesidePath()));
    });
    EXPECT_EQ(stored(storedKeys::keyboardSelect), "Q");
    engine::SqlitePrefs prefs(file, progress::History::migrations());
    progress::History history(prefs);
    EXPECT_EQ(history.judgedKeys(), 2);
    ASSERT_EQ(history.keyStats('F').size(), 2u);
}

// Broke: a read that failed was taken for a missing key, so the list loaded empty and the
// first word added replaced every stored word.
TEST_F(StoreFaults, AFailedReadIsTriedAgainAndThenLeavesTheStoredWordsAsTheyAre) {
    {
        engine::SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.setString(kWords, "ELMA|KALEM"));
    }
    // Every read from the n-th on fails for good, or only the n-th fails once; from the
    // opening on, or once the store is open and another copy has written.
    for (const bool fromOpening : {true, false})
        for (const long failing : {-1L, 1L}) {
            bool reached = true;
            for (long served = 0; reached; ++served) {
                SCOPED_TRACE("reads served " + std::to_string(served) + ", then failing " +
                             std::to_string(failing) + (fromOpening ? " from the opening" : ""));
                std::string loaded;
                std::vector<std::string> notices;
                {
                    reliability::FaultyDisk disk;
                    disk.readsLeft = fromOpening ? served : -1;
                    disk.readsToFail = failing;
                    engine::SqlitePrefs prefs(file, {}, engine::SqlitePrefs::Access::Write,
                                              engine::SqlitePrefs::NewFile::MakeNow,
                                              kQuickStoreWaits);
                    if (!fromOpening) {
                        // What the store read at its opening is then no longer the file's.
                        sqlite3* other = nullptr;
                        sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, "unix");
                        sqlite3_exec(
                            other,
                            "INSERT OR REPLACE INTO prefs VALUES ('other', hex(randomblob(8)))",
                            nullptr, nullptr, nullptr);
                        sqlite3_close(other);
                        disk.readsLeft = served;
                    }
                    reliability::HeadlessApp app(prefs);
                    app.choose(categories::kelimeleriSenBelirle);
                    loaded = joinStoredWords(
                        GameLoop::Instance->levelDictionary.at(categories::kelimeleriSenBelirle));
                    app.saveWord("SU");
                    app.step(0.1f);
                    // Those of the opening come first, as main() shows them.
                    notices = opening.takeNotices();
                    notices.insert(notices.end(), app.noticeLines.begin(), app.noticeLines.end());
                    reached = disk.failedReads > 0;
                }
                const std::string words = stored(kWords);
                if (failing == 1) {
                    // Tried again, as if nothing had failed.
                    EXPECT_EQ(loaded, "ELMA|KALEM");
                    EXPECT_EQ(words, "ELMA|KALEM|SU");
                    EXPECT_TRUE(notices.empty()) << ::testing::PrintToString(notices);
                } else {
                    EXPECT_TRUE(words == "ELMA|KALEM" ||
                                (words == "ELMA|KALEM|SU" && loaded == "ELMA|KALEM"))
                        << words;
                    // Told once why the words may be missing and will not be saved.
                    if (reached) {
                        ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(notices);
                        EXPECT_NE(notices[0].find("okunamadı"), std::string::npos);
                    }
                }
                // Put the file back for the next round.
                engine::SqlitePrefs prefs(file);
                ASSERT_TRUE(prefs.setString(kWords, "ELMA|KALEM"));
                ASSERT_TRUE(prefs.setAsidePath().empty());
            }
        }
}

// Broke: the app kept what it had read, so two copies on one file (two windows) each
// saved their own list and the last save won: a word added in one was gone.
TEST_F(StoreFaults, AChangeMadeRightAfterAnotherCopyWroteKeepsThatCopysWords) {
    {
        engine::SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.setString(kWords, "ELMA|KALEM"));
    }
    engine::SqlitePrefs prefs(file);
    reliability::HeadlessApp app(prefs);
    app.choose(categories::kelimeleriSenBelirle);
    // The other copy writes between the frame that showed the list and the click.
    const auto otherCopy = [&](const std::string& key, const std::string& value) {
        sqlite3* other = nullptr;
        sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
        const std::string sql =
            "UPDATE prefs SET value = '" + value + "' WHERE key = '" + key + "'";
        EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    };
    otherCopy(kWords, "ELMA|SU|KALEM");
    LevelMenu::Instance->deleteWord(1);  // KALEM on this copy's screen, third in the file
    EXPECT_EQ(stored(kWords), "ELMA|SU");
    otherCopy(kWords, "SU");
    app.saveWord("EV");
    EXPECT_EQ(stored(kWords), "SU|EV");
    otherCopy(kWords, "EV");
    LevelMenu::Instance->deleteWord(0);  // SU, deleted there already
    EXPECT_EQ(stored(kWords), "EV");

    // Without a change of its own, the screen follows at the next frame.
    otherCopy(kWords, "EV|OKUL");
    otherCopy(storedKeys::keyboardSelect, "Q");
    app.step(0.1f);
    EXPECT_EQ(
        joinStoredWords(GameLoop::Instance->levelDictionary.at(categories::kelimeleriSenBelirle)),
        "EV|OKUL");
    EXPECT_EQ(LevelMenu::Instance->cells().size(), 2u);
    EXPECT_EQ(GameMenu::Instance->keyboardSelectImageList[1]->color.r, 1.0f);
    EXPECT_TRUE(app.noticeLines.empty());
}

// Broke: a file that another program held locked at the start took seconds to open and
// was said to be unwritable, not in use.
TEST_F(StoreFaults, AFileLockedByAnotherProgramIsToldAsInUseAndSavedOnceItIsFree) {
    {
        engine::SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.setString(kWords, "ELMA"));
    }
    // Holding its lock until it ends, as a program that opens the file exclusively does.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "INSERT INTO prefs VALUES ('other', 'x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    engine::SqlitePrefs prefs(file, {}, engine::SqlitePrefs::Access::Write,
                              engine::SqlitePrefs::NewFile::MakeWhenAsked, kQuickStoreWaits);
    const auto notices = opening.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("başka bir program kullanıyor"), std::string::npos) << notices[0];
    EXPECT_EQ(prefs.getString(kWords), "ELMA");
    EXPECT_FALSE(prefs.setString(kWords, "ELMA|KALEM"));
    EXPECT_EQ(prefs.getString(kWords), "ELMA|KALEM");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(prefs.setString(storedKeys::keyboardSelect, "Q"));
    EXPECT_EQ(stored(kWords), "ELMA|KALEM");
    EXPECT_EQ(stored(storedKeys::keyboardSelect), "Q");
}

// Broke: a file that could be read but not written (a read-only folder) gave the app no
// words at all, and the first save that succeeded later replaced the stored words.
TEST_F(StoreFaults, AReadOnlyFolderStillGivesTheStoredWordsAndTheNextSaveKeepsThem) {
    {
        engine::SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.setString(kWords, "ELMA|KALEM"));
    }
    const fs::path place = fs::path(file).parent_path();
    // Root passes every permission check, so the store is used by nobody in a child.
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const fs::path& path : {folder.path(), place, fs::path(file)})
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        ::chmod(place.c_str(), 0500);
        engine::Runtime rt;
        engine::Runtime::Current scope(rt);
        engine::SqlitePrefs prefs(file);
        if (prefs.getString(kWords) != "ELMA|KALEM" || !prefs.hasKey(kWords)) ::_exit(11);
        if (prefs.setString(kWords, "ELMA|KALEM|ARABA")) ::_exit(12);
        ::chmod(place.c_str(), 0700);
        if (!prefs.setString(storedKeys::keyboardSelect, "F")) ::_exit(13);
        if (rt.takeNotices().size() != 2) ::_exit(14);
        ::_exit(0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "11: words not loaded, 12: a failed save reported done, "
           "13: no save once writable, 14: not told once and then again";
    EXPECT_EQ(stored(kWords), "ELMA|KALEM|ARABA");
}

// Broke: a connection that came up read-only (SQLite could not create its shared-memory
// file) failed every later save of the run, even once the folder could be written.
TEST_F(StoreFaults, AStoreThatCameUpReadOnlySavesOnceItCanWriteAgain) {
    {
        engine::SqlitePrefs prefs(file);
        ASSERT_TRUE(prefs.setString(kWords, "ELMA"));
        ASSERT_TRUE(prefs.setString(storedKeys::keyboardSelect, "Q"));
    }
    // A folder where the shared-memory file must go: SQLite then reads with memory of its
    // own and refuses every write.
    fs::create_directory(file + "-shm");
    engine::SqlitePrefs prefs(file);
    EXPECT_EQ(prefs.getString(kWords), "ELMA");
    EXPECT_EQ(prefs.getString(storedKeys::keyboardSelect), "Q");
    EXPECT_FALSE(prefs.setString(kWords, "ELMA|KALEM"));
    // Broke: once the connection was closed, what it had read read as missing.
    EXPECT_EQ(prefs.getString(storedKeys::keyboardSelect), "Q");
    fs::remove(file + "-shm");
    EXPECT_TRUE(prefs.setString(storedKeys::keyboardSelect, "F"));
    EXPECT_EQ(stored(kWords), "ELMA|KALEM");
}

// Broke: the journal files, which hold the latest words until a checkpoint, were
// created readable by every user.
TEST_F(StoreFaults, TheFolderAndEveryFileOfTheStoreAreTheUsersAlone) {
    const mode_t mask = ::umask(022);
    engine::SqlitePrefs prefs(file);
    ASSERT_TRUE(prefs.setString(kWords, "ELMA"));
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(fs::path(file).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        ASSERT_EQ(::stat((file + suffix).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

}  // namespace
