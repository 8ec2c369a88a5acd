// fqtype: parses the command line, opens the preference store and the window, builds
// the scene and runs it.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/InterstitialAds.h"
#include "ads/LocalAdvertService.h"
#include "app/ExitSave.h"
#include "app/LogFile.h"
#include "app/Options.h"
#include "app/ProfileStores.h"
#include "app/Scene.h"
#include "app/WindowHabits.h"
#include "classroom/ClassSync.h"
#include "engine/Concurrency.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/SqlitePrefs.h"
#include "exam/ExamHistory.h"
#include "exam/StoreSteps.h"
#include "platform/net/HttpLink.h"
#include "platform/sdl/BrowserConsole.h"
#include "platform/sdl/ComposeCache.h"
#include "platform/sdl/EntryPoint.h"
#include "platform/sdl/SdlPlatform.h"
#include "profiles/Profiles.h"
#include "progress/History.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Rewrites the dump file after every frame whose objects differ from the last written.
class SceneDumpWriter {
  public:
    explicit SceneDumpWriter(std::string path) : path_(std::move(path)) {}

    void afterFrame(const engine::Scene& scene, engine::Runtime& runtime) {
        std::string objects = engine::sceneObjectsJson(scene);
        if (written_ && objects == lastObjects_) return;
        if (!engine::writeFileAtomically(
                path_, engine::sceneDumpJson(scene, scene.frameCount(), runtime.now))) {
            // Said once; the next changed frame tries again.
            if (!failed_) runtime.logError("cannot write the scene dump " + path_);
            failed_ = true;
            return;
        }
        failed_ = false;
        written_ = true;
        lastObjects_ = std::move(objects);
    }

  private:
    std::string path_;
    std::string lastObjects_;
    bool written_ = false;
    bool failed_ = false;
};

// The preference store at path, as this program opens it: beside another tab of a page
// that writes, it only follows; in a page, it hands each commit to the page to keep.
std::unique_ptr<engine::Prefs> openStore(const std::string& path, engine::Runtime& runtime) {
    if (path.empty()) {
        runtime.notify("Tercih klasörü bulunamadı; ayarlar bu oturumun sonunda kaybolacak.");
        return std::make_unique<engine::MemoryPrefs>();
    }
    // Where only one copy may write (tabs of a page), a second one reads.
    const bool follower = sdl::SdlPlatform::storeHeldElsewhere();
    // On a first start the file is made once the first frame is on screen, which then
    // needs no database work at all.
    auto store = std::make_unique<engine::SqlitePrefs>(
        path, exam::storeSteps(),
        follower ? engine::SqlitePrefs::Access::ReadOnly : engine::SqlitePrefs::Access::Write,
        engine::SqlitePrefs::NewFile::MakeWhenAsked);
    store->onCommit = &sdl::SdlPlatform::filesWritten;
    if (sdl::SdlPlatform::storeInMemory()) {
        store->fileSharedLive = false;
        store->copiedAfterCommit = true;
        sdl::SdlPlatform::onFilesStored = [copied = store.get()](bool stored) {
            copied->copyEnded(stored);
        };
        // A page closes at any moment: what cannot be written is kept beside the file for
        // the next start.
        if (!follower) store->keepHeldBeside();
        sdl::SdlPlatform::onStoreChanged = [reader = store.get()] { reader->otherCopySaved(); };
    }
    // Said once a run, though each profile's store is opened so.
    static bool followerTold = false;
    if (follower && !std::exchange(followerTold, true)) {
        runtime.notify(
            "fqtype başka bir sekmede de açık. Bu sekme oradaki kelimeleri ve ayarları "
            "gösterir; onları o sekme kapanınca burada da değiştirebilirsin.");
    }
    if (follower) {
        sdl::SdlPlatform::onStoreFree = [&runtime, writer = store.get()] {
            if (writer->resumeWriting())
                runtime.notify("Bu sekme artık değişiklikleri kaydediyor.");
        };
    }
    return store;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParsedOptions parsed = app::parseOptions(arguments);
    if (!parsed.ok()) {
        std::cerr << "fqtype: " << parsed.error << "\n\n" << app::usageText();
        return 2;
    }
    const app::Options& options = parsed.options;
    const std::string renderer = app::effectiveRenderer(options, std::getenv("SDL_RENDER_DRIVER"));
    if (options.help) {
        std::cout << app::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << app::versionText(renderer);
        return 0;
    }

    // Before any thread starts: the first sets a variable of the environment, and SDL's
    // video starts quicker in a process of one thread.
    sdl::useComposeCache();
    sdl::SdlPlatform::startVideo();
#ifdef __GLIBC__
    // Start-up work runs on a few short-lived threads; one heap for all of them keeps
    // each from holding memory of its own for the rest of the run.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::string prefsPath = options.prefsPath;
    if (prefsPath.empty()) prefsPath = sdl::SdlPlatform::defaultPrefsPath();
    // The profile's file is the one opened: the one used last, or the one named.
    std::optional<profiles::ProfileList> profileList;
    std::string openPath = prefsPath;
    if (!prefsPath.empty()) {
        profileList = profiles::ProfileList::load(prefsPath);
        profileList->onWritten = &sdl::SdlPlatform::filesWritten;
        if (!options.profile.empty()) {
            const profiles::NameProblem wrong = profileList->useNamed(options.profile);
            if (wrong != profiles::NameProblem::none) {
                std::cerr << "fqtype: --profile \"" << options.profile
                          << "\": " << profiles::describe(wrong) << '\n';
                return 2;
            }
        }
        openPath = profileList->pathOf(profileList->current());
    }
    // The log is kept in the log file, and shown on the terminal too with --verbose; in a
    // web page the browser's console is the log. Notices and failures are for the user
    // and reach the terminal as well.
    std::string logPath = app::defaultLogPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (logPath.empty() && !prefsPath.empty())
        logPath = (std::filesystem::path(prefsPath).parent_path() / "fqtype.log").string();
    app::LogFile logFile(logPath);
    std::atomic<bool> logFileWarned = false;
    const auto keep = [&](const std::string& text) {
        if (sdl::logsToBrowserConsole || logFile.write(text) || logFileWarned.exchange(true))
            return;
        std::cerr << "fqtype: the log is not kept: cannot write "
                  << (logPath.empty() ? "a log file (no folder for it)" : logPath)
                  << (options.verbose ? "\n" : "; --verbose shows it here\n");
    };
    const bool logToTerminal = options.verbose || sdl::logsToBrowserConsole;

    engine::Runtime runtime;
    engine::Runtime::Current current(runtime);
    runtime.development = options.development;
    runtime.logSink = [&](const engine::LogLine& line) {
        const std::string text = app::logText(line);
        keep(text);
        if (logToTerminal) std::cerr << text << '\n';
    };
    runtime.noticeSink = [&](const std::string& message) {
        keep("notice: " + message);
        std::cerr << "notice: " << message << '\n';
    };

    try {
        // The preference store is opened, and the scene built, while the platform opens
        // the window and its renderer; neither touches the platform.
        std::unique_ptr<engine::Prefs> prefs;
        engine::Scene scene;
        // The window's shape, kept in the store, is read as soon as the store is open,
        // while the scene is still being built.
        std::promise<void> storeOpening;
        std::future<void> storeOpened = storeOpening.get_future();
        std::future<void> preparing = std::async(engine::besideMainThread, [&] {
            try {
                prefs = openStore(openPath, runtime);
            } catch (...) {
                storeOpening.set_exception(std::current_exception());
                throw;
            }
            storeOpening.set_value();
            buildScene(scene);
        });
        sdl::PlatformSettings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.renderer = renderer;
        settings.fontPath = options.fontPath;
        if (!options.sizeGiven) {
            settings.windowShape = [&](int& width, int& height, bool& fullScreen) {
                storeOpened.get();
                const app::WindowShape shape =
                    app::storedWindowShape(*prefs, {width, height, fullScreen});
                width = shape.width;
                height = shape.height;
                fullScreen = shape.fullScreen;
            };
        }
        settings.windowShapeChanged = [&](int width, int height, bool fullScreen) {
            app::storeWindowShape(runtime.prefs != nullptr ? *runtime.prefs : *prefs,
                                  {width, height, fullScreen});
        };
        sdl::SdlPlatform platform(settings);
        preparing.get();
        // The class's server, reached beside the main thread; in no class it is never asked.
        const std::unique_ptr<classroom::ClassLink> classLink = net::makeHttpLink();
        classroom::ClassSync classSync(runtime, *classLink);
        classroom::ClassSync::Instance = &classSync;
        app::ProfileStores stores(
            runtime, [&runtime](const std::string& path) { return openStore(path, runtime); });
        stores.use(std::move(prefs));
        if (!options.classCode.empty())
            classSync.joinAtStart(options.classServer, options.classCode, options.studentName);
        std::optional<profiles::Profiles> profileService;
        if (profileList) {
            if (!profileList->problem.empty()) runtime.notify(profileList->problem);
            profileService.emplace(std::move(*profileList),
                                   [&stores](const std::string& path) { stores.change(path); });
            profileService->askAtStart = options.profile.empty();
            profileService->changesAllowed = !sdl::SdlPlatform::storeHeldElsewhere();
            profiles::Profiles::Instance = &*profileService;
        }
        platform.attach(runtime);

        // The advert service outlives the scene that uses it.
        ads::LocalAdvertService adverts;
        adverts.settings.noFill = options.noAds;
        InterstitialAds::service = &adverts;
        adverts.overlayParent = scene.root().find("TopMenu");

        SceneDumpWriter dump(options.dumpScenePath);
        platform.run(scene, [&] {
            if (!options.dumpScenePath.empty()) dump.afterFrame(scene, runtime);
        });
        // The window is closing: what is still held in memory gets one more try, and
        // what still cannot be written is said on the terminal and in the log.
        stores.saveBeforeExit();
        InterstitialAds::service = nullptr;
        profiles::Profiles::Instance = nullptr;
    } catch (const std::exception& failure) {
        keep(std::string("error: ") + failure.what());
        std::cerr << "error: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
