#include "engine/SqlitePrefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/Runtime.h"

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

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

// Moves a damaged store and its journal files to a free name beside it.
std::string setAside(const std::string& path) {
    std::string target = path + ".damaged-" + timeStamp();
    for (int n = 2; fs::exists(target); ++n)
        target = path + ".damaged-" + timeStamp() + "-" + std::to_string(n);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) return "";
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix)) fs::rename(path + suffix, target + suffix, error);
    }
    return target;
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::string path) : path_(std::move(path)) {
    if (openFile()) return;
    if (readOnly()) {
        reportFailure("Tercih dosyasına yazılamıyor (" + path_ +
                      "). Değişiklikler bellekte tutulacak ve yazılabildiğinde kaydedilecek.");
        return;
    }
    reportFailure("Tercih dosyası açılamadı (" + path_ +
                  "). Ayarlar ve kelimeler bu oturumda bellekte tutulacak.");
}

bool SqlitePrefs::readOnly() {
    std::error_code error;
    if (!fs::exists(path_, error)) return false;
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
            while (read && (step = sqlite3_step(query.handle)) == SQLITE_ROW) {
                const auto* key =
                    reinterpret_cast<const char*>(sqlite3_column_text(query.handle, 0));
                const auto* value =
                    reinterpret_cast<const char*>(sqlite3_column_text(query.handle, 1));
                values[key == nullptr ? "" : key] =
                    value == nullptr
                        ? std::string()
                        : std::string(value,
                                      static_cast<size_t>(sqlite3_column_bytes(query.handle, 1)));
            }
            read = read && step == SQLITE_DONE;
        }
        sqlite3_close(db);
        if (read) {
            readOnly_ = std::move(values);
            return true;
        }
    }
    return false;
}

SqlitePrefs::~SqlitePrefs() {
    close();
}

void SqlitePrefs::close() {
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePrefs::openFile() {
    const fs::path file(path_);
    std::error_code error;
    if (file.has_parent_path() && !fs::exists(file.parent_path(), error)) {
        fs::create_directories(file.parent_path(), error);
        if (!error) fs::permissions(file.parent_path(), fs::perms::owner_all, error);
    }
    const bool existed = fs::exists(file, error);
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
        if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        // Before the first write: SQLite gives the journal files the mode of the database.
        for (const char* suffix : {"", "-wal", "-shm"})
            ::chmod((path_ + suffix).c_str(), S_IRUSR | S_IWUSR);
        sqlite3_busy_timeout(db, 1000);
        // The check reads the whole (small) file; a damaged one fails here or at a pragma.
        bool healthy = exec(db, "PRAGMA journal_mode=WAL") && exec(db, "PRAGMA synchronous=FULL");
        if (healthy) {
            Statement check(db, "PRAGMA quick_check");
            healthy =
                check.handle != nullptr && sqlite3_step(check.handle) == SQLITE_ROW &&
                std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0))) ==
                    "ok";
        }
        healthy = healthy && exec(db,
                                  "CREATE TABLE IF NOT EXISTS prefs ("
                                  "key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        if (healthy) {
            Statement probe(db, "SELECT key, value FROM prefs LIMIT 1");
            healthy = probe.handle != nullptr;
        }
        if (healthy) {
            db_ = db;
            read_.clear();
            return true;
        }
        const int code = sqlite3_errcode(db);
        sqlite3_close(db);
        // A busy or read-only file is not damaged: leave it alone.
        if (!existed || attempt > 0 || code == SQLITE_BUSY || code == SQLITE_LOCKED ||
            code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_IOERR ||
            code == SQLITE_FULL) {
            return false;
        }
        setAside_ = setAside(path_);
        if (setAside_.empty()) return false;
        if (Runtime::hasCurrent())
            runtime().notify("Tercih dosyası bozuk olduğu için kenara alındı: " + setAside_ +
                             ". Yeni bir dosya ile devam ediliyor.");
    }
    return false;
}

bool SqlitePrefs::hasKey(const std::string& key) {
    if (unsaved_.count(key) != 0) return true;
    if (db_ == nullptr) return readOnly_.count(key) != 0;
    return stored(key).has_value();
}

std::string SqlitePrefs::getString(const std::string& key) {
    if (auto found = unsaved_.find(key); found != unsaved_.end()) return found->second;
    if (db_ == nullptr) {
        auto found = readOnly_.find(key);
        return found == readOnly_.end() ? std::string() : found->second;
    }
    return stored(key).value_or("");
}

const std::optional<std::string>& SqlitePrefs::stored(const std::string& key) {
    if (auto found = read_.find(key); found != read_.end()) return found->second;
    std::optional<std::string> value;
    Statement query(db_, "SELECT value FROM prefs WHERE key = ?1");
    query.bind(1, key);
    const int step = query.handle == nullptr ? SQLITE_ERROR : sqlite3_step(query.handle);
    if (step == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.handle, 0));
        const int bytes = sqlite3_column_bytes(query.handle, 0);
        value = text == nullptr ? std::string() : std::string(text, static_cast<size_t>(bytes));
    } else if (step != SQLITE_DONE) {
        // Not remembered: the next read asks the file again.
        static const std::optional<std::string> unknown;
        return unknown;
    }
    return read_.emplace(key, std::move(value)).first->second;
}

bool SqlitePrefs::setString(const std::string& key, const std::string& value) {
    unsaved_[key] = value;
    read_[key] = value;
    if (db_ == nullptr && !openFile()) {
        reportFailure("Değişiklikler kaydedilemedi: tercih dosyası açılamıyor (" + path_ +
                      "). Bir sonraki değişiklikte yeniden denenecek.");
        return false;
    }
    if (!writeUnsaved()) {
        // A connection that came up read-only (its folder could not be written) stays so;
        // the next set opens the file again instead.
        const int code = lastCode_ & 0xff;
        if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_IOERR) close();
        reportFailure("Değişiklikler kaydedilemedi: " + lastError_ +
                      ". Bir sonraki değişiklikte yeniden denenecek.");
        return false;
    }
    if (onCommit) onCommit();
    if (failing_) {
        failing_ = false;
        runtime().notify("Değişiklikler yeniden kaydediliyor; hepsi kaydedildi.");
    }
    return true;
}

bool SqlitePrefs::writeUnsaved() {
    // Everything not yet on disk goes in one transaction, so a kill leaves either the old
    // values or all of the new ones.
    if (!exec(db_, "BEGIN IMMEDIATE")) {
        lastError_ = sqlite3_errmsg(db_);
        lastCode_ = sqlite3_errcode(db_);
        return false;
    }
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
        unsaved_.clear();
        return true;
    }
    lastError_ = sqlite3_errmsg(db_);
    lastCode_ = sqlite3_errcode(db_);
    exec(db_, "ROLLBACK");
    return false;
}

void SqlitePrefs::reportFailure(const std::string& what) {
    if (failing_) return;
    failing_ = true;
    if (Runtime::hasCurrent()) runtime().notify(what);
}

}  // namespace engine
