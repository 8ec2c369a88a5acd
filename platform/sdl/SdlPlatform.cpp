#include "platform/sdl/SdlPlatform.h"

#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Concurrency.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/sdl/DocumentSaving.h"
#include "platform/sdl/EventTranslation.h"
#include "platform/sdl/FrameSteps.h"
#include "platform/sdl/PlatformClock.h"
#include "platform/sdl/Presenter.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SpeechOutput.h"
#include "platform/sdl/TextInputMode.h"
#include "platform/sdl/WindowIcon.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/SceneDump.h"
#include "platform/sdl/BrowserLoop.h"
#endif

namespace sdl {

// Joins the platform's units: the window, the presenter, the translation of events and
// the frame pacing, run by the desktop's loop here or by the page's (BrowserLoop.h).
struct SdlPlatform::State : WindowEvents, FrameSteps {
    TtfLibrary ttf;  // first in, last out
    // The faces are read while the window and its renderer open. Should either fail,
    // the future's destructor waits for the faces before SDL_ttf stops.
    std::future<std::unique_ptr<SdlFonts>> fontsOpening;
    VideoLibrary video;
    // Closed before SDL stops.
    SdlAudio audio;
    SpeechOutput speech;
    std::unique_ptr<SdlFonts> fonts;
    SdlWindow window;
    Presenter presenter;
    PlatformClock clock;

    engine::Runtime* runtime = nullptr;
    engine::Scene* scene = nullptr;
    EventTranslation events{*this};
    TextInputMode textInputMode = TextInputMode::SystemTextInput;
    bool quit = false;
    bool firstFrameShown = false;
    // The frame loop's own state, kept here rather than on the stack, which the
    // browser's loop leaves between frames.
    std::function<void()> afterFrame;
    engine::DrawList shown;
    FramePacing framePacing;
#ifdef __EMSCRIPTEN__
    BrowserLoop browserLoop{*this};
#endif

    explicit State(const PlatformSettings& settings)
        : fontsOpening(
              std::async(engine::besideMainThread,
                         [path = settings.fontPath] { return std::make_unique<SdlFonts>(path); })),
          window(settings),
          presenter(window.get(), settings.renderer, [this]() -> SdlFonts& {
              fonts = fontsOpening.get();
              return *fonts;
          }) {}

    double elapsed() const override {
        return clock.elapsed();
    }

    // What the window and the renderer tell through their events.
    void quitAsked() override {
        quit = true;
    }
    void backInForeground() override {
        applyTextInputMode(textInputMode);
    }
    void sizeChanged() override {
        followSize();
        window.shapeMayHaveChanged(elapsed());
    }
    void pixelsLost() override {
        presenter.showWholeNext();
    }
    void rendererReset() override {
        presenter.rendererReset();
    }
    void fullScreenToggled() override {
        const std::string error = window.toggleFullScreen(elapsed());
        if (!error.empty()) {
            runtime->logError(error);
            return;
        }
        presenter.showWholeNext();
    }
    engine::Vec2 fromTouch(float x, float y) const override {
        return presenter.units().fromTouch(x, y);
    }

    void followSize() {
        if (presenter.followSize() && scene != nullptr)
            scene->setWindowSize(presenter.units().window);
    }

    // Waits for an event until the given time (seconds on the platform clock; infinite
    // for none), then handles every event that is waiting. Answers whether there was one.
    bool pumpEvents(double until) override {
        SDL_Event event;
        bool got = false;
        if (until == std::numeric_limits<double>::infinity()) {
            got = SDL_WaitEvent(&event) != 0;
        } else {
            const double wait = (until - elapsed()) * 1000;
            if (wait >= 1) {
                got = SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait))) != 0;
            }
        }
        if (got) events.handle(event);
        while (SDL_PollEvent(&event) != 0) {
            events.handle(event);
            got = true;
        }
        return got;
    }

    void start() {
        followSize();
        scene->setWindowSize(presenter.units().window);
        // Timers that creations start count from the clock of the load.
        runtime->now = static_cast<float>(elapsed());
        if (!scene->loaded()) scene->load();
        shown = {};
        framePacing.reset();
    }

    // Runs one frame, presents it if it differs from the one shown, and plans the next.
    // Answers false when the app is to end.
    bool frame() override {
        if (quit || runtime->quitRequested()) return false;

        followSize();
        const double frameStart = elapsed();
        runtime->readClock();
        runtime->input = events.input().take();
        scene->frame();
        runtime->input = {};
        if (afterFrame) afterFrame();
        if (runtime->quitRequested()) return false;

        engine::DrawList list = scene->draw();
        const bool changed = list != shown;
        if (changed || presenter.wholeFrameDue()) {
            presenter.present(list, shown);
            shown = std::move(list);
            if (!firstFrameShown) firstFrameWasShown();
        }
        runAfterShown();
        planNextFrame(frameStart, changed);
        return true;
    }

#ifdef __EMSCRIPTEN__
    // A page shows the frame only once the task that drew it has ended: the work waiting
    // for it runs after that one, each piece in a task of its own so that keys and taps
    // are taken between them, and then wakes the loop so that what the work changed (a
    // notice, say) is drawn.
    bool afterShownAsked = false;
    void runAfterShown() {
        if (afterShownAsked || !runtime->hasAfterShown()) return;
        afterShownAsked = true;
        emscripten_async_call(
            [](void* self) {
                State& state = *static_cast<State*>(self);
                state.afterShownAsked = false;
                if (state.runtime->runNextAfterShown()) {
                    state.runAfterShown();
                    return;
                }
                SDL_Event event{};
                event.type = SDL_USEREVENT;
                SDL_PushEvent(&event);
            },
            this, 0);
    }
#else
    void runAfterShown() {
        runtime->runAfterShown();
    }
#endif

    void firstFrameWasShown() {
        firstFrameShown = true;
        // After the first frame, which it would only delay.
        setWindowIcon(window.get());
#ifdef __EMSCRIPTEN__
        // So does the page's own work that waits for the app (its offline copy).
        EM_ASM({
            if (Module.fqtypeShown) Module.fqtypeShown();
        });
#endif
    }

    // The next frame: at once for a changed frame (its effects may need another), a
    // running fade or a held back key; else at the next deadline, or none.
    void planNextFrame(double frameStart, bool changed) {
        framePacing.beginPlan(frameStart);
        if (events.input().backIsDown()) framePacing.considerSoonest();
        framePacing.consider(runtime->timers.nextDeadline());
        framePacing.consider(runtime->fades.nextDeadline(runtime->now));
        // A notice raised late in a frame reaches the scene's toast in the next.
        if (runtime->hasNotices()) framePacing.considerSoonest();
        framePacing.consider(window.tellSettledShape(elapsed()));
        framePacing.endPlan(changed);
    }

    void finish() override {
        runtime->runAfterShown();
        window.tellPendingShape();
    }

    const FramePacing& pacing() const override {
        return framePacing;
    }

#ifdef __EMSCRIPTEN__
    void run() {
        start();
        browserLoop.run();
    }
#else
    void run() {
        start();
        while (true) {
            pumpEvents(framePacing.wake());
            if (!frame()) break;
        }
        finish();
    }
#endif
};

#ifdef __EMSCRIPTEN__
namespace {
const engine::Scene* runningScene = nullptr;
const engine::Runtime* runningRuntime = nullptr;
}  // namespace

// The page's fqtypeSceneDump(): the scene dump of the latest frame, the browser's
// equivalent of --dump-scene; "null" before the first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fqtypeSceneDump() {
    static std::string text;
    if (runningScene == nullptr) return "null";
    text = engine::sceneDumpJson(*runningScene, runningScene->frameCount(), runningRuntime->now);
    return text.c_str();
}
#endif

SdlPlatform::SdlPlatform(const PlatformSettings& settings)
    : state_(std::make_unique<State>(settings)) {}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::startVideo() {
    initVideo();
}

std::string SdlPlatform::defaultPrefsPath() {
    char* folder = SDL_GetPrefPath("fqtype", "fqtype");
    if (folder == nullptr) return {};
    std::string path = std::string(folder) + "prefs.sqlite";
    SDL_free(folder);
    return path;
}

void SdlPlatform::filesWritten() {
#ifdef __EMSCRIPTEN__
    // The page's script copies the in-memory folder to IndexedDB, one copy at a time.
    EM_ASM({
        if (Module.fqtypeSaveFiles) Module.fqtypeSaveFiles();
    });
#endif
}

bool SdlPlatform::storeHeldElsewhere() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return Module.fqtypeStoreHeldElsewhere ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

bool SdlPlatform::storeInMemory() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

#ifdef __EMSCRIPTEN__
namespace {
// Any event wakes a paused loop for a frame.
void wakeLoop() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}
}  // namespace

// The page's calls: another tab's changes were copied into the preference folder; this
// tab's copies ended; the other tab has closed and this one may write.
extern "C" EMSCRIPTEN_KEEPALIVE void fqtypeStoreChanged() {
    if (SdlPlatform::onStoreChanged) SdlPlatform::onStoreChanged();
    wakeLoop();
}
// A copy of the preference folder to IndexedDB failed (0), or every one asked for so far
// is stored (1).
extern "C" EMSCRIPTEN_KEEPALIVE void fqtypeFilesStored(int stored) {
    if (SdlPlatform::onFilesStored) SdlPlatform::onFilesStored(stored != 0);
    wakeLoop();
}
extern "C" EMSCRIPTEN_KEEPALIVE void fqtypeStoreFree() {
    if (SdlPlatform::onStoreFree) SdlPlatform::onStoreFree();
    wakeLoop();
}
#endif

void SdlPlatform::attach(engine::Runtime& runtime) {
    State& state = *state_;
    state.runtime = &runtime;
    // Read at every frame and at every pointer event in between (Runtime::readClock).
    runtime.clock = [&state] { return state.elapsed(); };
    runtime.fonts = state.fonts.get();
    runtime.android = std::string(SDL_GetPlatform()) == "Android";
    if (auto resolution = state.window.displayResolution()) runtime.displayResolution = *resolution;
    runtime.openUrlHandler = [&runtime](const std::string& address) {
        if (SDL_OpenURL(address.c_str()) != 0) {
            runtime.logError("cannot open " + address + ": " + SDL_GetError());
        }
    };
    runtime.announceHandler = [&state](const std::string& text, bool spoken) {
        state.speech.announce(text, spoken);
    };
    runtime.cueHandler = [&state, &runtime](engine::Cue cue) {
        state.audio.play(cue, [&runtime](const std::string& line) { runtime.logInfo(line); });
    };
    runtime.saveDocumentHandler = [](const std::string& name, const std::string& bytes) {
        return saveDocument(name, bytes);
    };
    runtime.fontFile = [&state](engine::FontFace face) { return state.fonts->fileOf(face); };
    // Physical keys come as committed text (see TextInputMode.h).
    state.textInputMode = textInputModeFor(runtime.android);
    applyTextInputMode(state.textInputMode);
}

void SdlPlatform::run(engine::Scene& scene, const std::function<void()>& afterFrame) {
    if (state_->runtime == nullptr) throw std::logic_error("SdlPlatform::run before attach");
    state_->scene = &scene;
    state_->events.setScene(&scene);
    state_->afterFrame = afterFrame;
#ifdef __EMSCRIPTEN__
    runningScene = &scene;
    runningRuntime = state_->runtime;
#endif
    state_->run();
    state_->events.setScene(nullptr);
    state_->scene = nullptr;
}

std::string SdlPlatform::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(&state_->presenter.renderer(), &info) != 0) return "unknown";
    return info.name;
}

}  // namespace sdl
