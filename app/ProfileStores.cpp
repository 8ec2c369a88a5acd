#include "app/ProfileStores.h"

#include <utility>

#include "app/ExitSave.h"
#include "classroom/ClassSync.h"
#include "screens/StoreFollower.h"

namespace app {

ProfileStores::ProfileStores(engine::Runtime& runtime, OpenStore open)
    : runtime_(runtime), open_(std::move(open)) {}

ProfileStores::~ProfileStores() {
    release();
}

engine::SqlitePrefs* ProfileStores::sqliteStore() const {
    return dynamic_cast<engine::SqlitePrefs*>(prefs_.get());
}

void ProfileStores::use(std::unique_ptr<engine::Prefs> prefs) {
    prefs_ = std::move(prefs);
    runtime_.prefs = prefs_.get();
    // The levels played are kept in the preference file's own tables; without a file, in
    // memory for this run.
    engine::SqlitePrefs* store = sqliteStore();
    history_ = store != nullptr ? std::make_unique<progress::History>(*store)
                                : std::make_unique<progress::History>();
    progress::History::Instance = history_.get();
    exams_ = store != nullptr ? std::make_unique<exam::ExamHistory>(*store)
                              : std::make_unique<exam::ExamHistory>();
    exam::ExamHistory::Instance = exams_.get();
    if (classroom::ClassSync::Instance != nullptr) {
        classroom::ClassSync::Instance->serve(*history_);
        classroom::ClassSync::Instance->serve(exams_->sendsToClass, exams_->onChange);
    }
    if (store == nullptr) return;
    // A new file is made once the frame is on screen, in two pieces (its tables, then the
    // values held meanwhile); what an earlier run kept beside the file goes in then too.
    // Each runs only while this store is still in use.
    if (store->fileWaiting()) {
        runtime_.afterShown([this, store] {
            if (store == sqliteStore()) store->openWaitingFile();
        });
        runtime_.afterShown([this, store] {
            if (store == sqliteStore()) store->makeFile();
        });
    }
    if (store->holdsAny()) {
        runtime_.afterShown([this, store] {
            if (store == sqliteStore()) store->saveHeld();
        });
    }
    // The whole file, which holds the history too, is checked once the frame is shown,
    // beside the main thread.
    runtime_.afterShown([this, store] {
        if (store == sqliteStore()) store->checkBeside();
    });
}

void ProfileStores::change(const std::string& path) {
    saveBeforeExit();
    release();
    use(open_(path));
    screens::followNewStore();
}

bool ProfileStores::saveBeforeExit() {
    engine::SqlitePrefs* store = sqliteStore();
    return store == nullptr || app::saveBeforeExit(*store);
}

void ProfileStores::release() {
    // The history and the exams read and write the store's file, so they go first.
    if (exam::ExamHistory::Instance == exams_.get()) exam::ExamHistory::Instance = nullptr;
    exams_.reset();
    if (progress::History::Instance == history_.get()) progress::History::Instance = nullptr;
    history_.reset();
    if (runtime_.prefs == prefs_.get()) runtime_.prefs = nullptr;
    prefs_.reset();
}

}  // namespace app
