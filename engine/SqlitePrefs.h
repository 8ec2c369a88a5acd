#pragma once

// The preference store on SQLite: one file, WAL journal, synchronous FULL, every set a
// committed transaction, keys and values always bound as parameters.
//
// The file's schema has a version (PRAGMA user_version) and ordered migrations, each
// run in one transaction with the version it reaches. A file of a newer version of the
// app is read but never written (nor downgraded). A prefs table of another shape (made
// by hand, say) is rebuilt in one transaction with every row kept. A file that is not a
// database, or fails its check, is renamed aside with a time stamp (never overwritten
// or deleted), a fresh store is created, and every row that can still be read is copied
// into it. The opening checks the prefs table; the whole file is checked beside the main
// thread after the first frame (checkBeside).
//
// A value that cannot be written stays in memory, reads see it, and it is written with
// the next set that succeeds; the user is told once per run of failures through
// Runtime::notify. A read that fails even when tried again (an I/O error, a lock held
// too long) is never taken for a missing key's answer alone: the store then writes
// nothing more for the rest of the run, so that what the file holds stays as it is.
//
// Other copies of the app may share the file: a read sees their changes (the values
// remembered are checked against PRAGMA data_version, at most every few milliseconds),
// refresh() tells the app of them, and transaction() runs a change inside one write
// transaction after the app has caught up with them.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One step of the file's schema, run in one transaction that also sets user_version.
struct Migration {
    int version;
    std::string sql;
    // Rows the step makes from what the file holds, written right after its statements
    // wherever they run (the step taken, or its tables rebuilt), in the same transaction;
    // false when a write failed. None where the statements make every row themselves.
    std::function<bool(sqlite3*)> fill = {};
};

// How long the store waits on a file that is busy or failed a read. Tests give shorter
// waits so that a locked or failing file costs them no real seconds.
// Changes of another part of the file (the history's tables) that are held in memory while
// they cannot be written. Every commit of the store tries them again, each in a savepoint
// of its own, so that a part that cannot take them never stops the settings' writes.
struct HeldWrites {
    // Whether anything is held.
    std::function<bool()> holds;
    // Writes what is held inside the commit's transaction; false when it cannot.
    std::function<bool(sqlite3*)> write;
    // After the commit that wrote it: what was held is now in the file.
    std::function<void()> written;
    // For a store that keeps what is held beside its file (keepHeldBeside): the part's
    // name, what it holds as text, and taking such a text in at the next start.
    std::string name;
    std::function<std::string()> save;
    std::function<void(const std::string&)> restore;
};

struct StoreWaits {
    // SQLite's busy timeout: how long a statement waits for another connection's lock.
    std::chrono::milliseconds busy{1000};
    // The pause before the n-th new try of a failed read is n times this.
    std::chrono::milliseconds readPause{15};
    // The busy timeout while the file is opened: a lock that another program holds for
    // longer is told to the user, and the values are kept in memory meanwhile.
    std::chrono::milliseconds atOpening{200};
};

class SqlitePrefs : public Prefs {
  public:
    // ReadOnly: the file is read and followed, never written, until resumeWriting(); for a
    // second copy of the app where only one may write (two tabs of a web page).
    enum class Access { Write, ReadOnly };
    // MakeWhenAsked: a file that does not exist yet is made by makeFile(), or by the first
    // transaction, and not at opening; the values set until then are held and written
    // into it. A first start then shows its first screen without making a database first.
    enum class NewFile { MakeNow, MakeWhenAsked };

    // Opens (or creates) the store at path. migrations: steps beyond the store's own
    // (version 1 is the prefs table), ascending, each version > 1. Files without a
    // version that hold a prefs table are taken as version 1 and migrated forward.
    // Failure to open is not fatal: the store then keeps values in memory and tries the
    // file again at every set.
    explicit SqlitePrefs(std::string path, std::vector<Migration> migrations = {},
                         Access access = Access::Write, NewFile newFile = NewFile::MakeNow,
                         StoreWaits waits = {});
    ~SqlitePrefs() override;

    bool hasKey(const std::string& key) override;
    std::string getString(const std::string& key) override;
    // Inside transaction(), answers whether the value joined the transaction.
    bool setString(const std::string& key, const std::string& value) override;
    bool transaction(const std::function<void()>& change) override;
    void refresh() override;

    // Runs body inside one write transaction (BEGIN IMMEDIATE ... COMMIT), with any
    // value not yet written, then onCommit. False, and nothing written, when the store
    // cannot write (read-only, a newer file's schema, failing) or body returns false
    // (rolled back and told as a failed write).
    bool writeTransaction(const std::function<bool(sqlite3*)>& body);
    // The connection for reads (prepared statements of the caller's own); where the file
    // could only be read at opening, a read-only one; nullptr when the file is not open.
    sqlite3* connection() { return db_ != nullptr ? db_ : reader_; }
    // Tries again every write held in memory (values and held writes) in one commit;
    // answers whether nothing is held any more.
    bool saveHeld();
    // Whether anything of any kind waits in memory to be written.
    bool holdsAny() const;
    // Where the end of a run cannot be waited for (a web page closes at any moment), what
    // is held is kept in a file beside the store's (path + "-held") after every commit
    // that leaves anything held, and removed once nothing is. This takes in what an
    // earlier run kept there: values at once, a part's text when it registers.
    void keepHeldBeside();
    std::string heldBesidePath() const { return path_ + "-held"; }
    // Registers held writes of another part of the file; the id returned takes them off.
    int addHeldWrites(HeldWrites held);
    void removeHeldWrites(int id);
    // Adds held writes and answers what takes them back (their owner calls it when it goes).
    std::function<void()> holdWrites(HeldWrites held) {
        const int id = addHeldWrites(std::move(held));
        return [this, id] { removeHeldWrites(id); };
    }

    // Whether another program can change the file between this store's reads (a file on
    // a disk), so that the store looks at every frame and before reads. In a web page the
    // file lives in the tab's own memory and changes only when the page copies another
    // tab's save in, and says so with otherCopySaved(): the store then looks once.
    bool fileSharedLive = true;
    void otherCopySaved() { otherCopySaved_ = true; }
    // Whether the file is open and may be written in this run.
    bool writable() const { return db_ != nullptr && !readOnlyForRun_; }
    // A store opened ReadOnly starts writing: the file is opened (and migrated) again,
    // and the values held in memory only are dropped for the file's; the app takes
    // them in at the next refresh. False when the file could not be opened.
    bool resumeWriting();
    bool followsAnotherCopy() const override { return access_ == Access::ReadOnly; }

    // Checks the whole file (PRAGMA quick_check, which reads every page of it) on a
    // connection of its own beside the main thread; the opening checks only the prefs
    // table, so that a long history does not delay the first frame. refresh() takes the
    // verdict: a damaged file is then set aside as at opening, and what can be read of it
    // is copied into a fresh one.
    void checkBeside();
    // Whether the whole file's check is still running.
    bool checking() const { return check_.valid(); }

    // Whether the file is still to be made (NewFile::MakeWhenAsked).
    bool fileWaiting() const { return fileWaiting_; }
    // Makes the file that was waiting, with the values held so far; when another copy of
    // the app made it meanwhile, the values that copy saved stand (the ones held here
    // were set without them) and refresh() tells of them. Answers whether everything held
    // is now in the file; a failure is reported and tried again as any failed set.
    bool makeFile();
    // The first half of makeFile(), for a host that gives way to its page between pieces
    // of work: makes and opens the new file (its tables and steps) while the values set
    // meanwhile are still held; makeFile() then writes them. Does nothing when the file
    // is not waiting or is there already (another copy made it: makeFile() reads it).
    void openWaitingFile();

    const std::string& path() const { return path_; }
    bool open() const { return db_ != nullptr; }
    // The schema version of the open file (that of a newer file too); 0 when not open.
    int schemaVersion() const { return schemaVersion_; }
    // Set for the rest of the run by a newer file or a read that kept failing.
    bool readOnlyForRun() const { return readOnlyForRun_; }
    // Where a damaged file was moved at opening, or "".
    const std::string& setAsidePath() const { return setAside_; }
    // Values not yet written to the file.
    size_t unsavedCount() const { return unsaved_.size(); }

    // Runs after every transaction that reached the file: where the file lives in
    // memory (a web page), the platform copies it to lasting storage from here.
    std::function<void()> onCommit;
    // Where onCommit starts a copy that ends later (a web page), a change counts as saved
    // only once the copy says so with copyEnded: "all saved" waits for it, and a copy
    // that failed is told as a failed write, tried again with the next commit.
    bool copiedAfterCommit = false;
    // stored: every copy asked for so far has ended well; false for one that failed.
    void copyEnded(bool stored);

  private:
    enum class Opened { Ready, Failed, Damaged };
    // A statement that failed: damaged when SQLite says so, else out of reach for now.
    static Opened failureOf(sqlite3* db);
    // The verdict of a quick_check pragma run on db.
    static Opened checkWith(sqlite3* db, const char* pragma);
    static Opened checkWhole(const std::string& path, const std::atomic<bool>& stop);
    // Takes the whole file's verdict once it is there.
    void takeCheck();
    // Copies what can be read of the file set aside into the fresh db, and tells the user.
    void salvage(sqlite3* fresh);
    bool openFile();
    bool openToRead();
    // Whether path_ is still a regular file (or nothing yet), never a link or a FIFO.
    bool regularFile();
    // Makes db the store's connection, with nothing of an earlier one remembered.
    void use(sqlite3* db);
    Opened prepare(sqlite3* db);
    bool migrate(sqlite3* db);
    bool readOnly();
    // The value of key: one not yet written, else the file's.
    std::optional<std::string> held(const std::string& key);
    // What the file was last known to hold for key.
    std::optional<std::string> known(const std::string& key) const;
    // Reads every row into known_.
    void learnAll();
    // The file's value of key, from the reads remembered or a query; nullopt for a
    // missing key and for a read that failed.
    std::optional<std::string> stored(const std::string& key);
    // Forgets the values remembered when another connection changed the file since.
    bool checkChanges();
    int stepRead(sqlite3_stmt* statement);
    void readFailed();
    // Writes the values not yet saved, after body, in one transaction; then onCommit.
    bool commit(const std::function<bool(sqlite3*)>& body);
    bool writeFailed();
    // Tries every held write in a savepoint of the open transaction; the ones written are
    // added to done. False, with lastError_ set, when any could not be written.
    bool writeHeld(std::vector<const HeldWrites*>& done);
    bool commitNow(const std::function<bool(sqlite3*)>& body);
    // Writes what is held beside the file, or removes that file once nothing is.
    void updateHeldBeside();
    void endRun(const std::string& notice);
    void reportFailure(const std::string& what);
    // lastError_ told as a failed write, to be tried again with the next change.
    void reportWriteFailure();
    // After a failure, says that all is saved once nothing waits to be written.
    void sayAllSaved();
    void close();
    void closeReader();

    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };

    std::string path_;
    std::vector<Migration> migrations_;
    int latestVersion_ = 1;
    Access access_ = Access::Write;
    StoreWaits waits_;
    int schemaVersion_ = 0;
    sqlite3* db_ = nullptr;
    std::unique_ptr<sqlite3_stmt, StatementDeleter> dataVersionQuery_;
    int64_t dataVersion_ = -1;
    std::chrono::steady_clock::time_point checkedAt_;
    bool changedElsewhere_ = false;
    bool otherCopySaved_ = false;
    bool inTransaction_ = false;
    std::map<std::string, std::string> unsaved_;
    std::map<int, HeldWrites> heldWrites_;
    int nextHeldId_ = 1;
    bool keepsHeldBeside_ = false;
    // Texts of parts kept beside the file by an earlier run, until their part registers.
    std::map<std::string, std::string> heldBeside_;
    // A read-only connection to a file that could not be opened for writing at start, so
    // that its other parts (the history) can be read.
    sqlite3* reader_ = nullptr;
    // What the file held for each key read so far (nullopt: no such key), as of
    // dataVersion_: a level load asks for the layout once per on-screen key.
    std::map<std::string, std::optional<std::string>> read_;
    // The last value known to be in the file for each key: every row at opening (of a
    // file that could only be read too), then each key read or written. The answer once
    // the file cannot be asked (closed after a failed write, or failing reads), so that
    // the app keeps the stored values and a later write keeps them.
    std::map<std::string, std::string> known_;
    std::string setAside_;
    // A damaged file set aside whose rows the next opening copies into the fresh one.
    std::string salvageFrom_;
    std::future<Opened> check_;
    std::shared_ptr<std::atomic<bool>> stopCheck_ = std::make_shared<std::atomic<bool>>(false);
    std::string lastError_;
    int lastCode_ = 0;
    bool failing_ = false;
    bool readOnlyForRun_ = false;
    // Reads failed even when tried again: the file is not asked again in this run.
    bool readsFailed_ = false;
    bool fileWaiting_ = false;
    // The last opening found the file locked by another program.
    bool inUseElsewhere_ = false;
};

}  // namespace engine
