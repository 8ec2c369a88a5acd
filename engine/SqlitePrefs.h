#pragma once

// The preference store on SQLite: one file, WAL journal, synchronous FULL, every set a
// committed transaction, keys and values always bound as parameters.
//
// A file that is not a database, or fails its check, is renamed aside with a time
// stamp (never overwritten or deleted) and a fresh store is created. A value that cannot
// be written stays in memory, reads see it, and it is written with the next set that
// succeeds; the user is told once per run of failures through Runtime::notify.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Prefs.h"

struct sqlite3;

namespace engine {

class SqlitePrefs : public Prefs {
  public:
    // Opens (or creates) the store at path. Failure to open is not fatal: the store
    // then keeps values in memory and tries the file again at every set.
    explicit SqlitePrefs(std::string path);
    ~SqlitePrefs() override;

    bool hasKey(const std::string& key) override;
    std::string getString(const std::string& key) override;
    bool setString(const std::string& key, const std::string& value) override;

    const std::string& path() const { return path_; }
    bool open() const { return db_ != nullptr; }
    // Where a damaged file was moved at opening, or "".
    const std::string& setAsidePath() const { return setAside_; }
    // Values not yet written to the file.
    size_t unsavedCount() const { return unsaved_.size(); }

    // Runs after every set whose transaction reached the file: where the file lives in
    // memory (a web page), the platform copies it to lasting storage from here.
    std::function<void()> onCommit;

  private:
    bool openFile();
    bool readOnly();
    // The file's value of key, from the reads remembered or a query.
    const std::optional<std::string>& stored(const std::string& key);
    bool writeUnsaved();
    void reportFailure(const std::string& what);
    void close();

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, std::string> unsaved_;
    // What a file that could only be read held at opening (a read-only folder, say), so
    // that the app starts from the stored values and a later write keeps them.
    std::map<std::string, std::string> readOnly_;
    // What the file held for each key read so far (nullopt: no such key). The app is the
    // file's one writer, so a key is queried once: a level load asks for the layout once
    // per on-screen key.
    std::map<std::string, std::optional<std::string>> read_;
    std::string setAside_;
    std::string lastError_;
    int lastCode_ = 0;
    bool failing_ = false;
};

}  // namespace engine
