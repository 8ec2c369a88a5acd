#pragma once

// The store and the history in use, for the profile in use: takes the one opened at
// start, and replaces both by those of another profile's file when the profile changes.
// Each store gets what the start's gets: its file made once the first frame is shown,
// what a page kept beside it taken in, and, when it is given up, one more try at what it
// still holds.

#include <functional>
#include <memory>
#include <string>

#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "exam/ExamHistory.h"
#include "progress/History.h"

namespace app {

class ProfileStores {
  public:
    // Opens the store at a path as the program opens its own (a page's hooks included).
    using OpenStore = std::function<std::unique_ptr<engine::Prefs>(const std::string& path)>;

    ProfileStores(engine::Runtime& runtime, OpenStore open);
    ~ProfileStores();
    ProfileStores(const ProfileStores&) = delete;
    ProfileStores& operator=(const ProfileStores&) = delete;

    // Makes prefs the store in use, with its history and its exams: the runtime's prefs,
    // History::Instance and ExamHistory::Instance.
    void use(std::unique_ptr<engine::Prefs> prefs);
    // Gives up the store in use (saved as at exit), opens the one at path in its place
    // and brings the screens to it.
    void change(const std::string& path);
    // What the store in use still holds gets one more try; false when some of it stays
    // unwritten (the user is told).
    bool saveBeforeExit();

    engine::SqlitePrefs* sqliteStore() const;

  private:
    void release();

    engine::Runtime& runtime_;
    OpenStore open_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<progress::History> history_;
    std::unique_ptr<exam::ExamHistory> exams_;
};

}  // namespace app
