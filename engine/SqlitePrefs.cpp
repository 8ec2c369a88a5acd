#include "engine/SqlitePrefs.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Concurrency.h"
#include "engine/Runtime.h"
#include "engine/SceneDump.h"
#include "engine/StorePath.h"
#include "engine/StoreSalvage.h"
#include "engine/StoreSchema.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void bind(int index, const std::string& text) {
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
};

using store::exec;

// How often a read that fails is tried, with a longer pause before each new try
// (StoreWaits::readPause). A busy file has already been waited for by SQLite's busy
// timeout at every try.
constexpr int kReadTries = 3;
// How long a look at whether another copy changed the file holds for the reads after it.
constexpr auto kCheckHolds = std::chrono::milliseconds(20);

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::string path, std::vector<Migration> migrations, Access access,
                         NewFile newFile, StoreWaits waits)
    : path_(std::move(path)), migrations_(std::move(migrations)), access_(access), waits_(waits) {
    for (const Migration& migration : migrations_)
        latestVersion_ = std::max(latestVersion_, migration.version);
    // Before any open: a link the user made is followed to its file, and what is no
    // regular file is never opened, so the run keeps its values in memory.
    const store::StorePlace place = store::placeOfStore(path_);
    path_ = place.file;
    if (!place.problem.empty()) {
        endRun(place.problem);
        return;
    }
    if (access_ == Access::ReadOnly) {
        readOnlyForRun_ = true;
        openToRead();
        changedElsewhere_ = false;
        return;
    }
    std::error_code error;
    const bool existed = fs::exists(path_, error);
    if (!existed && !error && newFile == NewFile::MakeWhenAsked) {
        fileWaiting_ = true;
        return;
    }
    if (openFile()) return;
    if (readOnly()) {
        reportFailure(inUseElsewhere_
                          ? "Tercih dosyasını şu an başka bir program kullanıyor (" + path_ +
                                "). Değişikliklerin bellekte tutulacak; dosya serbest kalınca "
                                "kaydedilecek."
                          : "Tercih dosyasına yazılamıyor (" + path_ +
                                "). Değişiklikler bellekte tutulacak ve yazılabildiğinde "
                                "kaydedilecek.");
        return;
    }
    if (existed && setAside_.empty()) {
        // A file that is there but cannot be read now may hold the user's words: a later
        // write would put this run's empty list in their place.
        readFailed();
        return;
    }
    reportFailure("Tercih dosyası açılamadı (" + path_ +
                  "). Ayarlar ve kelimeler bu oturumda bellekte tutulacak.");
}

bool SqlitePrefs::readOnly() {
    std::error_code error;
    if (!fs::exists(path_, error) || !regularFile()) return false;
    // A WAL file in a folder that cannot be written may lack the shared-memory file that
    // a reader needs; then the file alone is read, as it stands after a clean close.
    std::string uri = "file:";
    for (const unsigned char c : path_) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += {'%', hex[c >> 4], hex[c & 15]};
        }
    }
    for (const char* mode : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;
        bool read = sqlite3_open_v2((uri + mode).c_str(), &db, flags, nullptr) == SQLITE_OK;
        std::map<std::string, std::string> values;
        if (read) {
            Statement query(db, "SELECT key, value FROM prefs");
            read = query.handle != nullptr;
            int step = SQLITE_DONE;
            // Of several rows of one key (a table made elsewhere) the last wins.
            while (read && (step = sqlite3_step(query.handle)) == SQLITE_ROW)
                values[columnText(query.handle, 0)] = columnText(query.handle, 1);
            read = read && step == SQLITE_DONE;
            if (!read) lastError_ = sqlite3_errmsg(db);
        }
        if (read) {
            // Kept open, so that the other parts of the file (the history) can be read.
            closeReader();
            reader_ = db;
            known_ = std::move(values);
            return true;
        }
        sqlite3_close(db);
    }
    return false;
}

bool SqlitePrefs::regularFile() {
    const store::StorePlace place = store::placeOfStore(path_);
    if (place.problem.empty() && place.file == path_) return true;
    lastError_ = place.problem;
    return false;
}

SqlitePrefs::~SqlitePrefs() {
    // A check still running is stopped; one never started (no threads) is not run.
    stopCheck_->store(true);
    if (check_.valid() && check_.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        check_.wait();
    close();
    closeReader();
}

void SqlitePrefs::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void SqlitePrefs::close() {
    dataVersionQuery_.reset();
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

void SqlitePrefs::closeReader() {
    if (reader_ != nullptr) sqlite3_close(reader_);
    reader_ = nullptr;
}

bool SqlitePrefs::openToRead() {
    std::error_code error;
    if (!fs::exists(path_, error) || !regularFile()) return false;
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // Nothing to read yet: the values start empty, as on a first run.
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, static_cast<int>(waits_.busy.count()));
    schemaVersion_ = store::userVersion(db).value_or(0);
    use(db);
    changedElsewhere_ = true;
    return true;
}

void SqlitePrefs::use(sqlite3* db) {
    closeReader();
    db_ = db;
    read_.clear();
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &query, nullptr);
    dataVersionQuery_.reset(query);
    dataVersion_ = -1;
    checkChanges();
    learnAll();
}

bool SqlitePrefs::resumeWriting() {
    if (access_ != Access::ReadOnly) return writable();
    close();
    access_ = Access::Write;
    readOnlyForRun_ = false;
    readsFailed_ = false;
    unsaved_.clear();
    read_.clear();
    if (!openFile()) return false;
    changedElsewhere_ = true;
    return true;
}

void SqlitePrefs::openWaitingFile() {
    std::error_code error;
    if (!fileWaiting_ || db_ != nullptr || fs::exists(path_, error) || error) return;
    // Still waiting, so that what is set until makeFile() is held as before; a file that
    // cannot be made is tried and told by makeFile().
    openFile();
    fileWaiting_ = true;
}

bool SqlitePrefs::makeFile() {
    if (!fileWaiting_) return writable() && unsaved_.empty();
    if (db_ != nullptr) {
        fileWaiting_ = false;
        return commit({});
    }
    std::error_code error;
    if (fs::exists(path_, error)) {
        std::map<std::string, std::string> held = std::move(unsaved_);
        unsaved_.clear();
        read_.clear();
        if (openFile()) {
            for (auto& [key, value] : held) {
                if (!stored(key)) unsaved_.emplace(key, std::move(value));
            }
            changedElsewhere_ = true;
            if (unsaved_.empty()) return true;
        } else {
            unsaved_ = std::move(held);
        }
    }
    return commit({});
}

bool SqlitePrefs::openFile() {
    fileWaiting_ = false;
    const fs::path file(path_);
    std::error_code error;
    if (file.has_parent_path() && !fs::exists(file.parent_path(), error)) {
        fs::create_directories(file.parent_path(), error);
        if (!error) fs::permissions(file.parent_path(), fs::perms::owner_all, error);
    }
    const bool existed = fs::exists(file, error);
    if (existed && !regularFile()) return false;
    // A file the app makes is the user's alone from the start; SQLite gives its journal
    // files the same mode. A file that was there keeps the mode its owner gave it.
    if (!existed) store::makeOwnFile(path_);
    inUseElsewhere_ = false;
    int failedTries = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            lastError_ = sqlite3_errmsg(db);
            const bool readError = (sqlite3_errcode(db) & 0xff) == SQLITE_IOERR;
            sqlite3_close(db);
            // An existing file that failed a read is tried again, as any failed read.
            if (!existed || !readError || ++failedTries >= kReadTries) return false;
            std::this_thread::sleep_for(waits_.readPause * failedTries);
            --attempt;
            continue;
        }
        // Another program holding the file's lock is waited for only briefly: its lock
        // may last as long as that program runs.
        sqlite3_busy_timeout(db, static_cast<int>(waits_.atOpening.count()));
        const Opened opened = prepare(db);
        if (opened == Opened::Ready) {
            sqlite3_busy_timeout(db, static_cast<int>(waits_.busy.count()));
            if (!salvageFrom_.empty()) salvage(db);
            use(db);
            changedElsewhere_ = false;
            return true;
        }
        lastError_ = sqlite3_errmsg(db);
        const int code = sqlite3_errcode(db) & 0xff;
        sqlite3_close(db);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            // Trying again would only wait for the lock once more.
            inUseElsewhere_ = true;
            return false;
        }
        if (opened == Opened::Failed) {
            // Tried again, as a failed read is, before the file is given up for this run.
            if (++failedTries >= kReadTries) return false;
            std::this_thread::sleep_for(waits_.readPause * failedTries);
            --attempt;
            continue;
        }
        if (!existed || attempt > 0) return false;
        setAside_ = store::setAside(path_, "damaged");
        if (setAside_.empty()) return false;
        // The fresh file in its place is one the app makes; what can be read of the
        // damaged one is copied into it once it is ready.
        store::makeOwnFile(path_);
        salvageFrom_ = setAside_;
    }
    return false;
}

void SqlitePrefs::salvage(sqlite3* fresh) {
    const store::Salvaged salvaged = store::salvageInto(fresh, salvageFrom_);
    if (Runtime::hasCurrent())
        runtime().notify("Tercih dosyası bozuk olduğu için kenara alındı: " + salvageFrom_ + ". " +
                         store::salvagedText(salvaged));
    salvageFrom_.clear();
}

void SqlitePrefs::checkBeside() {
    if (!writable() || schemaVersion_ > latestVersion_ || check_.valid()) return;
    check_ = std::async(besideMainThread,
                        [path = path_, stop = stopCheck_] { return checkWhole(path, *stop); });
}

SqlitePrefs::Opened SqlitePrefs::checkWhole(const std::string& path,
                                            const std::atomic<bool>& stop) {
#if defined(__linux__) && !defined(FQ_SINGLE_THREADED)
    // The check yields to the app's own threads, on a slow computer most of all.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
#endif
    sqlite3* db = nullptr;
    Opened verdict = Opened::Failed;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) ==
        SQLITE_OK) {
        // The pages it reads are read once; the end of the run stops it.
        exec(db, "PRAGMA cache_size = -256");
        sqlite3_progress_handler(
            db, 1000,
            [](void* flag) { return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0; },
            const_cast<std::atomic<bool>*>(&stop));
        verdict = checkWith(db, "PRAGMA quick_check");
    }
    sqlite3_close(db);
    return verdict;
}

void SqlitePrefs::takeCheck() {
    if (!check_.valid() || check_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        return;
    if (check_.get() != Opened::Damaged || !writable()) return;
    // Found damaged while the app runs: the file is set aside as at opening, what can be
    // read of it goes into a fresh one, and the app reads everything anew.
    close();
    closeReader();
    setAside_ = store::setAside(path_, "damaged");
    if (!setAside_.empty()) {
        store::makeOwnFile(path_);
        salvageFrom_ = setAside_;
    }
    readsFailed_ = false;
    if (!openFile()) {
        reportFailure("Tercih dosyası açılamadı (" + path_ +
                      "). Değişiklikler bellekte tutulacak ve yazılabildiğinde kaydedilecek.");
        return;
    }
    changedElsewhere_ = true;
}

SqlitePrefs::Opened SqlitePrefs::failureOf(sqlite3* db) {
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Opened::Damaged : Opened::Failed;
}

SqlitePrefs::Opened SqlitePrefs::prepare(sqlite3* db) {
    // Only a file that SQLite finds damaged is set aside; one that cannot be read now (an
    // I/O error, a lock) may be whole and is left as it is.
    const auto failure = [db] { return failureOf(db); };
    // What the app reads (settings, the history's sums and levels) needs less than
    // SQLite's default cache of 2 MiB.
    exec(db, "PRAGMA cache_size = -512");
    const std::optional<int> version = store::userVersion(db);
    if (!version) return failure();
    if (*version > latestVersion_) {
        // Written by a newer app: read as it stands, never changed by this one.
        exec(db, "PRAGMA query_only = 1");
        schemaVersion_ = *version;
        endRun("Tercih dosyası uygulamanın daha yeni bir sürümüyle yazılmış (" + path_ +
               "). Ayarlar ve kelimeler okundu; bu oturumdaki değişiklikler kaydedilmeyecek.");
        return Opened::Ready;
    }
    if (!exec(db, "PRAGMA journal_mode=WAL") || !exec(db, "PRAGMA synchronous=FULL"))
        return failure();
    switch (store::prefsShape(db)) {
        case store::PrefsShape::Unreadable:
            return Opened::Damaged;
        case store::PrefsShape::Failed:
            return failure();
        case store::PrefsShape::Missing:
            break;
        default:
            // Only the prefs table is checked before the first frame: the rest of the file
            // (the history, which grows with every level) is checked beside it (checkBeside).
            if (const Opened checked = checkWith(db, "PRAGMA quick_check(prefs)");
                checked != Opened::Ready)
                return checked;
            break;
    }
    return migrate(db) ? Opened::Ready : Opened::Failed;
}

SqlitePrefs::Opened SqlitePrefs::checkWith(sqlite3* db, const char* pragma) {
    // The check also reports a page that it could not read ("... error code=266"): such a
    // file is out of reach, not damaged.
    const auto failure = [db] { return failureOf(db); };
    Statement check(db, pragma);
    int step = check.handle == nullptr ? SQLITE_ERROR : sqlite3_step(check.handle);
    if (step != SQLITE_ROW) return failure();
    if (columnText(check.handle, 0) == "ok") return Opened::Ready;
    for (; step == SQLITE_ROW; step = sqlite3_step(check.handle)) {
        const std::string problem = columnText(check.handle, 0);
        const size_t at = problem.find("error code=");
        if (at == std::string::npos) continue;
        const int found = std::atoi(problem.c_str() + at + 11) & 0xff;
        if (found != SQLITE_CORRUPT && found != SQLITE_NOTADB) return Opened::Failed;
    }
    return step == SQLITE_DONE ? Opened::Damaged : failure();
}

bool SqlitePrefs::migrate(sqlite3* db) {
    // Version 1 is the prefs table: made for a new file, rebuilt when made elsewhere, and
    // taken as it is from a file of an app before versions. Each step checks again
    // inside its transaction, since a second copy of the app may be opening the file too.
    const auto needsFirst = [db] {
        const std::optional<int> version = store::userVersion(db);
        return !version || *version < 1 || store::prefsShape(db) != store::PrefsShape::Right;
    };
    // A file that holds nothing yet (one just made) has no steps' tables to recognise.
    bool holdsNothing = false;
    {
        Statement objects(db, "SELECT count(*) FROM sqlite_schema");
        holdsNothing = objects.handle != nullptr && sqlite3_step(objects.handle) == SQLITE_ROW &&
                       sqlite3_column_int(objects.handle, 0) == 0;
    }
    if (needsFirst()) {
        if (!exec(db, "BEGIN IMMEDIATE")) return false;
        bool ok = true;
        if (needsFirst()) {
            switch (store::prefsShape(db)) {
                case store::PrefsShape::Missing:
                    ok = exec(db, store::kPrefsTable);
                    break;
                case store::PrefsShape::Rebuildable:
                    ok = store::rebuildPrefs(db);
                    break;
                case store::PrefsShape::Right:
                    break;
                case store::PrefsShape::Unreadable:
                case store::PrefsShape::Failed:
                    ok = false;
                    break;
            }
            const std::optional<int> version = store::userVersion(db);
            if (ok && (!version || *version < 1)) ok = store::setUserVersion(db, 1);
        }
        if (!ok || !exec(db, "COMMIT")) {
            exec(db, "ROLLBACK");
            return false;
        }
    }
    schemaVersion_ = store::userVersion(db).value_or(1);
    // Checking the steps costs each start a few milliseconds (their statements run on an
    // empty database); a file whose tables have not changed since a start found every step
    // right, with the same steps, is right still.
    std::string allSql;
    for (const Migration& migration : migrations_) allSql += migration.sql + ";\n";
    if (!migrations_.empty() && schemaVersion_ == latestVersion_) {
        const std::optional<int32_t> mark = store::schemaMark(db, allSql);
        if (mark && store::keptSchemaMark(db) == mark) return true;
    }
    bool allRight = true;
    const auto tell = [this, db, &allRight] {
        allRight = false;
        // The file stays at the last version reached, whole; the next start tries again.
        lastError_ = sqlite3_errmsg(db);
        if (Runtime::hasCurrent())
            runtime().notify("Tercih dosyası yeni sürüme geçirilemedi: " + lastError_ +
                             ". Ayarlar ve kelimeler kullanılabilir; bir sonraki açılışta "
                             "yeniden denenecek.");
    };
    // A file whose version was lost (0, 1 or -1 while it holds the steps' tables) is at
    // the latest step whose tables, with those of the steps before it, it holds exactly.
    if (!holdsNothing && !migrations_.empty() && schemaVersion_ < migrations_.back().version) {
        std::string stepsSql;
        int held = schemaVersion_;
        for (const Migration& migration : migrations_) {
            stepsSql += migration.sql + ";\n";
            if (migration.version > schemaVersion_ &&
                store::stepShape(db, stepsSql) == store::StepShape::Right)
                held = migration.version;
        }
        if (held > schemaVersion_ && exec(db, "BEGIN IMMEDIATE")) {
            if (store::setUserVersion(db, held) && exec(db, "COMMIT")) {
                schemaVersion_ = held;
            } else {
                exec(db, "ROLLBACK");
            }
        }
    }
    // The steps reached already are trusted only while their tables are as they made them;
    // tables changed by hand are rebuilt with their rows.
    std::string reachedSql;
    std::vector<const Migration*> reached;
    for (const Migration& migration : migrations_) {
        if (migration.version > schemaVersion_) continue;
        reachedSql += migration.sql + ";\n";
        reached.push_back(&migration);
    }
    // The steps' fills read only what earlier steps' statements made, so they all run
    // after all the statements.
    const auto fillReached = [&reached](sqlite3* file) {
        for (const Migration* migration : reached) {
            if (migration->fill && !migration->fill(file)) return false;
        }
        return true;
    };
    if (!reachedSql.empty() && store::stepShape(db, reachedSql) == store::StepShape::Differs) {
        const bool begun = exec(db, "BEGIN IMMEDIATE");
        const bool ok = begun &&
                        (store::stepShape(db, reachedSql) != store::StepShape::Differs ||
                         store::rebuildStep(db, reachedSql, fillReached)) &&
                        exec(db, "COMMIT");
        if (!ok) {
            tell();
            if (begun) exec(db, "ROLLBACK");
        }
    }
    for (const Migration& migration : migrations_) {
        if (migration.version <= schemaVersion_) continue;
        if (!exec(db, "BEGIN IMMEDIATE")) {
            tell();
            break;
        }
        const int reached = store::userVersion(db).value_or(0);
        bool ok = true;
        if (reached < migration.version) {
            // Tables there already (a file whose version was lost) are taken, or rebuilt
            // with their rows, instead of made again.
            switch (store::stepShape(db, migration.sql)) {
                case store::StepShape::Missing:
                case store::StepShape::Unknown:
                    ok = exec(db, migration.sql) && (!migration.fill || migration.fill(db));
                    break;
                case store::StepShape::Differs:
                    ok = store::rebuildStep(db, migration.sql, migration.fill);
                    break;
                case store::StepShape::Right:
                    break;
                case store::StepShape::Failed:
                    ok = false;
                    break;
            }
            ok = ok && store::setUserVersion(db, migration.version);
        }
        if (!ok || !exec(db, "COMMIT")) {
            tell();
            exec(db, "ROLLBACK");
            break;
        }
        schemaVersion_ = std::max(reached, migration.version);
    }
    // Every step right now: the next start need not check them again. A file that cannot
    // be written is simply checked again then.
    if (allRight && !migrations_.empty() && schemaVersion_ == latestVersion_) {
        if (const std::optional<int32_t> mark = store::schemaMark(db, allSql))
            store::keepSchemaMark(db, *mark);
    }
    return true;
}

int SqlitePrefs::stepRead(sqlite3_stmt* statement) {
    int step = SQLITE_ERROR;
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
        if (attempt > 0) {
            sqlite3_reset(statement);
            std::this_thread::sleep_for(waits_.readPause * attempt);
        }
        step = sqlite3_step(statement);
        if (step == SQLITE_ROW || step == SQLITE_DONE) return step;
    }
    lastError_ = sqlite3_errmsg(sqlite3_db_handle(statement));
    return step;
}

void SqlitePrefs::readFailed() {
    // From now on every read is answered from what was read, and no frame asks the file.
    readsFailed_ = true;
    endRun("Tercih dosyası okunamadı (" + path_ + (lastError_.empty() ? "" : ": ") + lastError_ +
           "). Dosyadaki ayarlar ve kelimeler olduğu gibi duruyor; bu oturumdaki değişiklikler "
           "kaydedilmeyecek.");
}

void SqlitePrefs::endRun(const std::string& notice) {
    if (readOnlyForRun_) return;
    readOnlyForRun_ = true;
    if (db_ != nullptr) exec(db_, "PRAGMA query_only = 1");
    if (Runtime::hasCurrent()) runtime().notify(notice);
}

bool SqlitePrefs::checkChanges() {
    if (!dataVersionQuery_) return false;
    sqlite3_stmt* query = dataVersionQuery_.get();
    sqlite3_reset(query);
    if (stepRead(query) != SQLITE_ROW) {
        sqlite3_reset(query);
        readFailed();
        return false;
    }
    const int64_t version = sqlite3_column_int64(query, 0);
    sqlite3_reset(query);
    checkedAt_ = std::chrono::steady_clock::now();
    if (version != dataVersion_) {
        if (dataVersion_ != -1) changedElsewhere_ = true;
        dataVersion_ = version;
        read_.clear();
    }
    return true;
}

bool SqlitePrefs::hasKey(const std::string& key) {
    return held(key).has_value();
}

std::string SqlitePrefs::getString(const std::string& key) {
    return held(key).value_or("");
}

std::optional<std::string> SqlitePrefs::held(const std::string& key) {
    if (auto found = unsaved_.find(key); found != unsaved_.end()) return found->second;
    // Without a connection (closed after a failed write, or a file that could only be
    // read at opening), or once reads fail for good, the file is not asked again.
    if (db_ != nullptr && !readsFailed_) return stored(key);
    return known(key);
}

std::optional<std::string> SqlitePrefs::known(const std::string& key) const {
    if (auto found = known_.find(key); found != known_.end()) return found->second;
    return std::nullopt;
}

void SqlitePrefs::learnAll() {
    Statement query(db_, "SELECT key, value FROM prefs");
    std::map<std::string, std::string> values;
    int step = query.handle == nullptr ? SQLITE_ERROR : SQLITE_DONE;
    // Of several rows of one key (a table made elsewhere) the last wins.
    while (query.handle != nullptr && (step = sqlite3_step(query.handle)) == SQLITE_ROW)
        values[columnText(query.handle, 0)] = columnText(query.handle, 1);
    if (step == SQLITE_DONE) known_ = std::move(values);
}

std::optional<std::string> SqlitePrefs::stored(const std::string& key) {
    // Inside a write transaction nobody else can change the file. Otherwise a check
    // made moments ago holds: a level load reads the layout once per on-screen key, and
    // every write checks again inside its transaction.
    const bool checkedJustNow = (!fileSharedLive && !otherCopySaved_) ||
                                std::chrono::steady_clock::now() - checkedAt_ < kCheckHolds;
    if (!inTransaction_ && !checkedJustNow && !checkChanges()) return known(key);
    if (auto found = read_.find(key); found != read_.end()) return found->second;
    std::optional<std::string> value;
    Statement query(db_, "SELECT value FROM prefs WHERE key = ?1");
    query.bind(1, key);
    const int step = query.handle == nullptr ? SQLITE_ERROR : stepRead(query.handle);
    if (step == SQLITE_ROW) {
        value = columnText(query.handle, 0);
    } else if (step != SQLITE_DONE) {
        // Not remembered: the next read asks the file again.
        if (query.handle == nullptr) lastError_ = sqlite3_errmsg(db_);
        readFailed();
        return known(key);
    }
    if (value) {
        known_[key] = *value;
    } else {
        known_.erase(key);
    }
    return read_.emplace(key, std::move(value)).first->second;
}

bool SqlitePrefs::setString(const std::string& key, const std::string& value) {
    unsaved_[key] = value;
    read_[key] = value;
    if (readOnlyForRun_) return false;
    if (inTransaction_ || fileWaiting_) return true;
    return commit({});
}

bool SqlitePrefs::transaction(const std::function<void()>& change) {
    if (readOnlyForRun_ || inTransaction_ || (db_ == nullptr && !openFile()) ||
        !exec(db_, "BEGIN IMMEDIATE")) {
        // The change is made in memory all the same, and told as any failed set.
        change();
        if (readOnlyForRun_ || inTransaction_) return false;
        if (db_ != nullptr) {
            lastError_ = sqlite3_errmsg(db_);
            lastCode_ = sqlite3_errcode(db_);
            return writeFailed();
        }
        reportFailure("Değişiklikler kaydedilemedi: tercih dosyası açılamıyor (" + path_ +
                      "). Bir sonraki değişiklikte yeniden denenecek.");
        return false;
    }
    inTransaction_ = true;
    if (checkChanges() && changedElsewhere_) {
        changedElsewhere_ = false;
        if (onChangedElsewhere) onChangedElsewhere();
    }
    change();
    inTransaction_ = false;
    if (readOnlyForRun_) {
        exec(db_, "ROLLBACK");
        return false;
    }
    return commit({});
}

bool SqlitePrefs::writeTransaction(const std::function<bool(sqlite3*)>& body) {
    if (readOnlyForRun_ || inTransaction_) return false;
    return commit(body);
}

void SqlitePrefs::refresh() {
    if (inTransaction_) return;
    takeCheck();
    if (readsFailed_) return;
    // A copy that only reads may have started before the file existed.
    if (db_ == nullptr && (access_ != Access::ReadOnly || !openToRead())) return;
    if (!fileSharedLive) {
        if (!otherCopySaved_) return;
        otherCopySaved_ = false;
    }
    checkChanges();
    if (!changedElsewhere_) return;
    changedElsewhere_ = false;
    if (onChangedElsewhere) onChangedElsewhere();
}

bool SqlitePrefs::commit(const std::function<bool(sqlite3*)>& body) {
    const bool committed = commitNow(body);
    if (keepsHeldBeside_) updateHeldBeside();
    return committed;
}

bool SqlitePrefs::commitNow(const std::function<bool(sqlite3*)>& body) {
    if (db_ == nullptr && !openFile()) {
        reportFailure("Değişiklikler kaydedilemedi: tercih dosyası açılamıyor (" + path_ +
                      "). Bir sonraki değişiklikte yeniden denenecek.");
        return false;
    }
    // transaction() has begun already; everything not yet on disk goes in one
    // transaction, so a kill leaves either the old values or all of the new ones.
    const bool begun = sqlite3_get_autocommit(db_) == 0;
    if (!begun && !exec(db_, "BEGIN IMMEDIATE")) {
        lastError_ = sqlite3_errmsg(db_);
        lastCode_ = sqlite3_errcode(db_);
        return writeFailed();
    }
    // Values remembered may be stale once another copy has written; the lock is ours now.
    if (!checkChanges()) {
        exec(db_, "ROLLBACK");
        return false;
    }
    if (body && !body(db_)) {
        // The body's change is a write like any other: it failed, and is told so.
        lastError_ = sqlite3_errmsg(db_);
        lastCode_ = sqlite3_errcode(db_);
        exec(db_, "ROLLBACK");
        return writeFailed();
    }
    std::vector<const HeldWrites*> heldDone;
    const bool allHeld = writeHeld(heldDone);
    const std::string heldError = lastError_;
    Statement upsert(db_,
                     "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    bool ok = upsert.handle != nullptr;
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) {
        sqlite3_reset(upsert.handle);
        upsert.bind(1, it->first);
        upsert.bind(2, it->second);
        ok = sqlite3_step(upsert.handle) == SQLITE_DONE;
    }
    if (ok && exec(db_, "COMMIT")) {
        // What was just written is what the file holds now, whatever was read before.
        for (const auto& [key, value] : unsaved_) {
            known_[key] = value;
            read_[key] = value;
        }
        unsaved_.clear();
        for (const HeldWrites* held : heldDone) held->written();
        if (onCommit) onCommit();
        if (!allHeld) {
            lastError_ = heldError;
            reportWriteFailure();
            return true;
        }
        if (!copiedAfterCommit) sayAllSaved();
        return true;
    }
    lastError_ = sqlite3_errmsg(db_);
    lastCode_ = sqlite3_errcode(db_);
    exec(db_, "ROLLBACK");
    return writeFailed();
}

bool SqlitePrefs::writeHeld(std::vector<const HeldWrites*>& done) {
    bool all = true;
    for (const auto& [id, held] : heldWrites_) {
        if (!held.holds()) continue;
        if (!exec(db_, "SAVEPOINT heldWrite")) {
            lastError_ = sqlite3_errmsg(db_);
            all = false;
            continue;
        }
        if (held.write(db_)) {
            exec(db_, "RELEASE heldWrite");
            done.push_back(&held);
        } else {
            lastError_ = sqlite3_errmsg(db_);
            exec(db_, "ROLLBACK TO heldWrite");
            exec(db_, "RELEASE heldWrite");
            all = false;
        }
    }
    return all;
}

bool SqlitePrefs::saveHeld() {
    if (!holdsAny()) return true;
    if (readOnlyForRun_ || inTransaction_) return false;
    return commit({}) && !holdsAny();
}

bool SqlitePrefs::holdsAny() const {
    if (!unsaved_.empty()) return true;
    for (const auto& [id, held] : heldWrites_) {
        if (held.holds()) return true;
    }
    return false;
}

void SqlitePrefs::keepHeldBeside() {
    keepsHeldBeside_ = true;
    std::ifstream file(heldBesidePath(), std::ios::binary);
    if (!file) return;
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // A text that is not what this writes is left out; the file is rewritten or removed
    // with the next commit.
    const nlohmann::json kept = nlohmann::json::parse(text, nullptr, false);
    if (!kept.is_object()) return;
    const auto strings = [&kept](const char* name, std::map<std::string, std::string>& into,
                                 bool over) {
        const auto found = kept.find(name);
        if (found == kept.end() || !found->is_object()) return;
        for (const auto& [key, value] : found->items()) {
            if (!value.is_string()) continue;
            if (over || into.count(key) == 0) into[key] = value.get<std::string>();
        }
    };
    // Values set in this run before (none, at opening) stand over the kept ones.
    strings("values", unsaved_, false);
    strings("parts", heldBeside_, true);
}

void SqlitePrefs::updateHeldBeside() {
    const std::string beside = heldBesidePath();
    std::error_code error;
    if (!holdsAny() && heldBeside_.empty()) {
        if (fs::remove(beside, error) && onCommit) onCommit();
        return;
    }
    nlohmann::json parts = heldBeside_;
    for (const auto& [id, held] : heldWrites_) {
        if (!held.name.empty() && held.save && held.holds()) parts[held.name] = held.save();
    }
    const nlohmann::json kept = {{"values", unsaved_}, {"parts", parts}};
    // A value that is not whole UTF-8 is kept with its broken bytes replaced.
    const std::string text = kept.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!writeFileAtomically(beside, text)) return;
    ::chmod(beside.c_str(), S_IRUSR | S_IWUSR);
    // Where the folder lives in memory, the platform copies it to lasting storage.
    if (onCommit) onCommit();
}

int SqlitePrefs::addHeldWrites(HeldWrites held) {
    if (auto kept = heldBeside_.find(held.name); kept != heldBeside_.end() && held.restore) {
        held.restore(kept->second);
        heldBeside_.erase(kept);
    }
    heldWrites_.emplace(nextHeldId_, std::move(held));
    return nextHeldId_++;
}

void SqlitePrefs::removeHeldWrites(int id) {
    heldWrites_.erase(id);
}

bool SqlitePrefs::writeFailed() {
    // A connection that came up read-only (its folder could not be written) stays so;
    // the next set opens the file again instead.
    const int code = lastCode_ & 0xff;
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_IOERR) close();
    reportWriteFailure();
    return false;
}

void SqlitePrefs::copyEnded(bool stored) {
    if (!stored) {
        lastError_ = "tarayıcı depolaması yazılamadı";
        reportWriteFailure();
        return;
    }
    sayAllSaved();
}

void SqlitePrefs::reportWriteFailure() {
    reportFailure("Değişiklikler kaydedilemedi: " + lastError_ +
                  ". Bir sonraki değişiklikte yeniden denenecek.");
}

// "All saved" is said only once nothing of any kind waits in memory.
void SqlitePrefs::sayAllSaved() {
    if (!failing_ || holdsAny()) return;
    failing_ = false;
    if (Runtime::hasCurrent())
        runtime().notify("Değişiklikler yeniden kaydediliyor; hepsi kaydedildi.");
}

void SqlitePrefs::reportFailure(const std::string& what) {
    if (failing_) return;
    failing_ = true;
    if (Runtime::hasCurrent()) runtime().notify(what);
}

}  // namespace engine
