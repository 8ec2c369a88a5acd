#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/Concurrency.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/sdl/CanvasSurface.h"
#include "platform/sdl/DrawListPainter.h"
#include "platform/sdl/GlxSubBuffer.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextInputMode.h"
#include "platform/sdl/TypedInput.h"
#include "platform/sdl/WindowIcon.h"
#include "platform/sdl/WindowUnits.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/SceneDump.h"
#endif

namespace sdl {
namespace {

// Frames that are due at once (a running fade, a held back key, a frame that changed
// something) are spaced this far apart.
constexpr double frameSeconds = 1.0 / 60;
// A change of the window's shape is told once it has been still this long.
constexpr double shapeSettleSeconds = 0.5;

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

// SDL_ttf and SDL's video are started for the life of the platform, and stopped after
// every handle has been freed.
struct TtfLibrary {
    TtfLibrary() {
        if (TTF_Init() != 0) {
            throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        }
    }
    ~TtfLibrary() { TTF_Quit(); }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
};

int initVideo() {
    // The app draws its own keyboard and reads Android's back key itself.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    return SDL_Init(SDL_INIT_VIDEO);
}

// Stops all of SDL, a video started ahead by SdlPlatform::startVideo included.
struct VideoLibrary {
    VideoLibrary() {
        if (initVideo() != 0) throw std::runtime_error(sdlError("cannot start SDL"));
    }
    ~VideoLibrary() { SDL_Quit(); }
    VideoLibrary(const VideoLibrary&) = delete;
    VideoLibrary& operator=(const VideoLibrary&) = delete;
};

RendererPtr createRenderer(SDL_Window* window, const std::string& name) {
    // SDL queues a chosen driver's commands only when asked; the painter's few geometry
    // batches then reach the GPU at the present. The software renderer paints at once,
    // so that the first frame's clearing runs while its glyphs are being rendered.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, name == "software" ? "0" : "1");
    if (name == "auto") {
        RendererPtr renderer(SDL_CreateRenderer(window, -1, 0));
        if (!renderer) throw std::runtime_error(sdlError("cannot create a renderer"));
        return renderer;
    }
    std::string available;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        if (name == info.name) {
            const Uint32 flags = name == "software" ? SDL_RENDERER_SOFTWARE : 0;
            RendererPtr renderer(SDL_CreateRenderer(window, i, flags));
            if (!renderer)
                throw std::runtime_error(sdlError("cannot create the " + name + " renderer"));
            return renderer;
        }
        available += (available.empty() ? "" : ", ") + std::string(info.name);
    }
    throw std::runtime_error("the renderer \"" + name +
                             "\" is not available here; available: " + available);
}

}  // namespace

struct SdlPlatform::State {
    TtfLibrary ttf;  // first in, last out
    // The faces are read while the window and its renderer open. Should either fail,
    // the future's destructor waits for the faces before SDL_ttf stops.
    std::future<std::unique_ptr<SdlFonts>> fontsOpening;
    VideoLibrary video;
    std::unique_ptr<SdlFonts> fonts;
    WindowPtr window;
    RendererPtr windowRenderer;
#ifdef __EMSCRIPTEN__
    // The software renderer in a page draws into the canvas's pixels of its own.
    std::unique_ptr<CanvasSurface> canvas;
#endif
    // An OpenGL window under X11 that sends only what changed.
    std::unique_ptr<GlxSubBuffer> subBuffer;
    std::unique_ptr<DrawListPainter> painter;
    // The scene is laid out in window units and painted over the whole drawable.
    WindowUnits units;

    engine::Runtime* runtime = nullptr;
    engine::Scene* scene = nullptr;
    TypedInput input;
    TextInputMode textInputMode = TextInputMode::SystemTextInput;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    Uint64 startCounter = SDL_GetPerformanceCounter();
    bool quit = false;
    bool mustPresent = true;
    bool drawsOnWindowSurface = false;
    bool firstFrameShown = false;
    // The frame loop's own state, kept here rather than on the stack, which the
    // browser's loop leaves between frames.
    std::function<void()> afterFrame;
    engine::DrawList shown;
    double wake = 0;  // platform clock time of the next frame; infinite for none
    // The wake that the last frame would have had if it had shown no change, and whether
    // it changed what is shown after a frame that did not.
    double wakeUnlessChanged = 0;
    bool loneChange = false;
    bool previousChanged = false;

    // The window's size out of full screen, and full screen, as last told or to be told.
    std::function<void(int, int, bool)> shapeChanged;
    int windowedWidth = 0;
    int windowedHeight = 0;
    bool fullScreen = false;
    std::optional<double> shapeToTell;  // platform clock time at which to tell it

    State(const PlatformSettings& settings)
        : fontsOpening(
              std::async(engine::besideMainThread,
                         [path = settings.fontPath] { return std::make_unique<SdlFonts>(path); })),
          shapeChanged(settings.windowShapeChanged),
          windowedWidth(settings.width),
          windowedHeight(settings.height),
          fullScreen(settings.fullScreen) {
#ifndef __EMSCRIPTEN__
        // In a page the canvas has the page's size, whatever the last run had.
        if (settings.windowShape) settings.windowShape(windowedWidth, windowedHeight, fullScreen);
#endif
        window.reset(SDL_CreateWindow("fqtype", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      windowedWidth, windowedHeight,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                          (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
        if (!window) throw std::runtime_error(sdlError("cannot open the window"));
        SDL_SetWindowMinimumSize(window.get(), 320, 240);
        if (settings.renderer == "software") {
            // Without this SDL opens a hidden OpenGL window to ask the driver's vendor
            // before it settles on the plain framebuffer, which loads the whole GL stack.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
#ifdef __EMSCRIPTEN__
        if (settings.renderer == "software") {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(window.get(), &w, &h);
            canvas = std::make_unique<CanvasSurface>(w, h);
        }
        if (!canvas) windowRenderer = createRenderer(window.get(), settings.renderer);
#else
        windowRenderer = createRenderer(window.get(), settings.renderer);
#endif
        fonts = fontsOpening.get();
        painter = std::make_unique<DrawListPainter>(renderer(), *fonts);
        if (windowRenderer && painter->batches()) subBuffer = GlxSubBuffer::forWindow(*window);
        SDL_RendererInfo info;
        drawsOnWindowSurface = windowRenderer &&
                               SDL_GetRendererInfo(windowRenderer.get(), &info) == 0 &&
                               std::string(info.name) == "software";
    }

    SDL_Renderer& renderer() {
#ifdef __EMSCRIPTEN__
        if (canvas) return canvas->renderer();
#endif
        return *windowRenderer;
    }

    // The renderer's target keeps its pixels from one frame to the next.
    bool keepsPixels() const {
#ifdef __EMSCRIPTEN__
        if (canvas) return true;
#endif
        return drawsOnWindowSurface || subBuffer != nullptr;
    }

    // Sends what was painted to the screen: the whole frame, or only the given
    // rectangles of a target that keeps its pixels.
    void show(const std::vector<SDL_Rect>* rectangles) {
#ifdef __EMSCRIPTEN__
        if (canvas) {
            SDL_RenderFlush(&renderer());
            canvas->show(rectangles != nullptr
                             ? *rectangles
                             : std::vector<SDL_Rect>{{0, 0, canvas->width(), canvas->height()}});
            return;
        }
#endif
        if (subBuffer && rectangles != nullptr) {
            // Not swapped, the back buffer keeps the frame for the next one.
            SDL_RenderFlush(&renderer());
            subBuffer->send(*rectangles, static_cast<int>(units.drawable.y));
            return;
        }
        if (rectangles == nullptr) {
            SDL_RenderPresent(&renderer());
            return;
        }
        SDL_RenderFlush(&renderer());
        if (!rectangles->empty()) {
            SDL_UpdateWindowSurfaceRects(window.get(), rectangles->data(),
                                         static_cast<int>(rectangles->size()));
        }
    }

    // Follows the window's size and its drawable's: a resize, a move to a screen of
    // another density, a page zoomed. Cheap enough for every frame.
    void followSize() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        WindowUnits now;
        now.window = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
#ifdef __EMSCRIPTEN__
        if (canvas) {
            SDL_GetWindowSizeInPixels(window.get(), &w, &h);
            w = std::max(w, 1);
            h = std::max(h, 1);
            if (w != canvas->width() || h != canvas->height()) {
                // The painter's textures belong to the old surface's renderer.
                painter.reset();
                canvas.reset();
                canvas = std::make_unique<CanvasSurface>(w, h);
                painter = std::make_unique<DrawListPainter>(renderer(), *fonts);
                painter->setPixelRatio(units.pixelRatio());
                mustPresent = true;
            }
        } else
#endif
            if (SDL_GetRendererOutputSize(&renderer(), &w, &h) != 0) {
            SDL_GetWindowSize(window.get(), &w, &h);
        }
        now.drawable = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
        if (now == units) return;
        units = now;
        if (scene != nullptr) scene->setWindowSize(units.window);
        painter->setPixelRatio(units.pixelRatio());
        mustPresent = true;
    }

    // The software renderer paints into the window's own surface, which keeps its pixels
    // from one frame to the next: a changed frame repaints, and sends to the screen, only
    // the rectangles that changed. Other renderers paint and present whole frames.
    void present(const engine::DrawList& list) {
        if (!keepsPixels() || mustPresent) {
            painter->paint(list);
            show(nullptr);
            if (subBuffer) {
                // A whole frame is swapped, the quicker way to send it all, which leaves the
                // back buffer undefined: the frame is painted into it again, after it is
                // on the screen, for the next frames to repaint only what changes.
                painter->paint(list);
                SDL_RenderFlush(&renderer());
            }
            return;
        }
        const SDL_Rect bounds{0, 0, static_cast<int>(units.drawable.x),
                              static_cast<int>(units.drawable.y)};
        const std::vector<SDL_Rect> changed = painter->paintChanges(list, shown, bounds);
        show(&changed);
    }

    // Seconds since the platform started, from the monotonic performance counter.
    double elapsed() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - startCounter) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    int fingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool create) {
        const auto key = std::make_pair(touch, finger);
        auto found = fingers.find(key);
        if (found != fingers.end()) return found->second;
        if (!create) return -1;
        // The lowest free number, so that ids stay small however many touches there were.
        int id = engine::firstTouchPointer;
        while (std::any_of(fingers.begin(), fingers.end(),
                           [&](const auto& entry) { return entry.second == id; })) {
            ++id;
        }
        fingers.emplace(key, id);
        return id;
    }

    // A new size out of full screen, or a change of full screen, is told once it settles.
    void shapeMayHaveChanged() {
#ifdef __EMSCRIPTEN__
        return;  // the page gives the canvas its size
#endif
        const bool nowFullScreen =
            (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        int w = windowedWidth, h = windowedHeight;
        if (!nowFullScreen) SDL_GetWindowSize(window.get(), &w, &h);
        if (nowFullScreen == fullScreen && w == windowedWidth && h == windowedHeight) return;
        fullScreen = nowFullScreen;
        windowedWidth = w;
        windowedHeight = h;
        shapeToTell = elapsed() + shapeSettleSeconds;
    }

    void tellShape() {
        shapeToTell.reset();
        if (shapeChanged) shapeChanged(windowedWidth, windowedHeight, fullScreen);
    }

    void toggleFullScreen() {
        const bool wanted = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        if (SDL_SetWindowFullscreen(window.get(), wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
            0) {
            runtime->logError(sdlError("cannot change full screen"));
            return;
        }
        shapeMayHaveChanged();
        mustPresent = true;
    }

    bool isBackKey(const SDL_Keysym& key) const {
        return key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK ||
               key.scancode == SDL_SCANCODE_AC_BACK;
    }

    static std::optional<engine::NavigationKey> navigationKey(const SDL_Keysym& key) {
        switch (key.sym) {
            case SDLK_UP:
                return engine::NavigationKey::Up;
            case SDLK_DOWN:
                return engine::NavigationKey::Down;
            case SDLK_LEFT:
                return engine::NavigationKey::Left;
            case SDLK_RIGHT:
                return engine::NavigationKey::Right;
            case SDLK_TAB:
                return (key.mod & KMOD_SHIFT) != 0 ? engine::NavigationKey::Previous
                                                   : engine::NavigationKey::Next;
            case SDLK_SPACE:
                return engine::NavigationKey::Activate;
            default:
                return std::nullopt;
        }
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                applyTextInputMode(textInputMode);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED ||
                    event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    followSize();
                    shapeMayHaveChanged();
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    mustPresent = true;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // The key's release may go to another window.
                    input.backUp();
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                painter = std::make_unique<DrawListPainter>(renderer(), *fonts);
                painter->setPixelRatio(units.pixelRatio());
                mustPresent = true;
                break;
            case SDL_KEYDOWN:
                if (isBackKey(event.key.keysym)) {
                    if (!event.key.repeat) input.backDown();
                } else if (event.key.keysym.sym == SDLK_RETURN ||
                           event.key.keysym.sym == SDLK_KP_ENTER) {
                    input.enter();
                    input.navigate(engine::NavigationKey::Activate, "\r");
                } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
                    input.backspace();
                } else if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
#ifndef __EMSCRIPTEN__
                    // In a page the browser's own F11 makes the page full screen.
                    toggleFullScreen();
#endif
                } else if (auto key = navigationKey(event.key.keysym)) {
                    // The space bar's character comes as committed text.
                    input.navigate(*key, *key == engine::NavigationKey::Activate ? " " : "");
                }
                break;
            case SDL_KEYUP:
                if (isBackKey(event.key.keysym)) input.backUp();
                break;
            case SDL_TEXTINPUT:
                input.text(event.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; SDL's copies of them as mouse events
                // are left out. Each mouse button is a pointer of its own, so that one
                // button can hold "shift" while another clicks a letter, as two fingers do.
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                {
                    const int pointer = event.button.button == SDL_BUTTON_LEFT
                                            ? engine::mousePointer
                                            : -event.button.button;
                    // Mouse positions are in window units already.
                    const engine::Vec2 at{static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y)};
                    if (event.type == SDL_MOUSEBUTTONDOWN) {
                        scene->pointerDown(pointer, at);
                    } else {
                        scene->pointerUp(pointer, at);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID ||
                    (event.motion.state & SDL_BUTTON_LMASK) == 0)
                    break;
                scene->pointerMove(engine::mousePointer, {static_cast<float>(event.motion.x),
                                                          static_cast<float>(event.motion.y)});
                break;
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                float steps = event.wheel.preciseY;
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                scene->wheel({static_cast<float>(x), static_cast<float>(y)}, steps);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Mouse events that SDL copies as touches are already handled as the mouse.
                if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                const engine::Vec2 position = units.fromTouch(event.tfinger.x, event.tfinger.y);
                const int id = fingerPointer(event.tfinger.touchId, event.tfinger.fingerId,
                                             event.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (event.type == SDL_FINGERDOWN) scene->pointerDown(id, position);
                if (event.type == SDL_FINGERMOTION) scene->pointerMove(id, position);
                if (event.type == SDL_FINGERUP) {
                    scene->pointerUp(id, position);
                    fingers.erase({event.tfinger.touchId, event.tfinger.fingerId});
                }
                break;
            }
            default:
                break;
        }
    }

    // Waits for an event until the given time (seconds on the platform clock; infinite for none),
    // then handles every event that is waiting. Answers whether there was one.
    bool pumpEvents(double until) {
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
        if (got) handle(event);
        while (SDL_PollEvent(&event) != 0) {
            handle(event);
            got = true;
        }
        return got;
    }

    void start() {
        followSize();
        scene->setWindowSize(units.window);
        // Timers that creations start count from the clock of the load.
        runtime->now = static_cast<float>(elapsed());
        if (!scene->loaded()) scene->load();
        shown = {};
        wake = 0;
    }

    // Runs one frame, presents it if it differs from the one shown, and sets wake.
    // Answers false when the app is to end.
    bool frame() {
        if (quit || runtime->quitRequested()) return false;

        followSize();
        const double frameStart = elapsed();
        runtime->readClock();
        runtime->input = input.take();
        scene->frame();
        runtime->input = {};
        if (afterFrame) afterFrame();
        if (runtime->quitRequested()) return false;

        engine::DrawList list = scene->draw();
        const bool changed = list != shown;
        if (changed || mustPresent) {
            present(list);
            shown = std::move(list);
            mustPresent = false;
            // Rendering reads far more of the font files than the glyphs it keeps: their
            // pages go back to the system's file cache once the frame is shown.
            if (painter->takeRenderedGlyphs()) fonts->releaseFilePages();
            if (!firstFrameShown) {
                firstFrameShown = true;
                // After the first frame, which it would only delay.
                setWindowIcon(*window);
#ifdef __EMSCRIPTEN__
                // So does the page's own work that waits for the app (its offline copy).
                EM_ASM({
                    if (Module.fqtypeShown) Module.fqtypeShown();
                });
#endif
            }
        }
        runtime->runAfterShown();

        // The next frame: at once for a changed frame (its effects may need another),
        // a running fade or a held back key; else at the next deadline, or none.
        const double soonest = frameStart + frameSeconds;
        wake = std::numeric_limits<double>::infinity();
        const auto consider = [&](std::optional<double> deadline) {
            if (deadline) wake = std::min(wake, std::max(*deadline, soonest));
        };
        if (input.backIsDown()) consider(soonest);
        consider(runtime->timers.nextDeadline());
        consider(runtime->fades.nextDeadline(runtime->now));
        // A notice raised late in a frame reaches the scene's toast in the next.
        if (runtime->hasNotices()) consider(soonest);
        if (shapeToTell && elapsed() >= *shapeToTell) tellShape();
        consider(shapeToTell);
        wakeUnlessChanged = wake;
        loneChange = changed && !previousChanged;
        previousChanged = changed;
        if (changed) consider(soonest);
        return true;
    }

#ifndef __EMSCRIPTEN__
    void run() {
        start();
        while (true) {
            pumpEvents(wake);
            if (!frame()) break;
        }
        runtime->runAfterShown();
        if (shapeToTell) tellShape();
    }
#else
    // In the browser the page's animation frames drive the loop: each one handles the
    // events that came since the last and runs a frame when one is due. While none is
    // due the loop is paused, so an idle page costs nothing; the next event resumes it,
    // and a timeout runs the frame due at the next deadline (a blink, a timer) in its
    // own task. Each animation frame that the page asks for makes the browser run its
    // whole rendering pipeline, and keeps it making frames for a while after, which
    // costs far more than the app's own frame: the lone frames of an idle screen, and
    // the follow-up that a lone changed frame asks for (which mostly finds nothing to
    // do), are run from timeouts. A second changed frame in a row, a running fade, a
    // held back key or a waiting event go back to animation frames.
    bool paused = false;

    void run() {
        start();
        SDL_AddEventWatch(&State::eventArrived, this);
        // Never returns: the page's loop takes over, and main's objects stay as they are.
        emscripten_set_main_loop_arg(&State::animationFrame, this, 0, 1);
    }

    static void animationFrame(void* self) {
        static_cast<State*>(self)->tick();
    }

    void tick() {
        const bool events = pumpEvents(0);
        bool ran = false;
        // An animation frame may come a little before the time asked for.
        if (events || elapsed() >= wake - frameSeconds / 2) {
            if (!frame()) {
                runtime->runAfterShown();
                // A web page cannot close itself: the loop ends and the page says so.
                emscripten_cancel_main_loop();
                EM_ASM({
                    if (Module.onExit) Module.onExit(0);
                });
                return;
            }
            ran = true;
        }
        const double now = elapsed();
        const double idle = wake - now;
        // An event that SDL queued during the frame itself would not wake the loop.
        const bool eventWaiting = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        const bool followUpOnly = ran && loneChange && wakeUnlessChanged - now > frameSeconds * 1.5;
        if (eventWaiting || (idle <= frameSeconds * 1.5 && !followUpOnly)) {
            resume();
            return;
        }
        if (!paused) {
            emscripten_pause_main_loop();
            paused = true;
        }
        if (idle != std::numeric_limits<double>::infinity()) {
            emscripten_async_call(&State::deadlineReached, this,
                                  static_cast<int>(std::ceil(std::max(idle, 0.0) * 1000)));
        }
    }

    void resume() {
        if (!paused) return;
        paused = false;
        emscripten_resume_main_loop();
    }

    // SDL marks the end of each round of polling with an event of its own, which is not
    // one to wake for: a frame run from a timeout polls while the loop is paused.
    static int eventArrived(void* self, SDL_Event* event) {
        if (event->type != SDL_POLLSENTINEL) static_cast<State*>(self)->resume();
        return 0;
    }

    // A timeout set by an earlier pause that an event has cut short finds the loop
    // running, or its deadline moved, and leaves the loop as it is. A hidden page runs
    // no frames: its loop waits for animation frames, which come once it is shown.
    static void deadlineReached(void* self) {
        State& state = *static_cast<State*>(self);
        if (!state.paused || state.elapsed() < state.wake - frameSeconds / 2) return;
        if (EM_ASM_INT({ return document.hidden ? 1 : 0; }) != 0) {
            state.resume();
            return;
        }
        state.tick();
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

// The page's calls: another tab's changes were copied into the preference folder; the
// other tab has closed and this one may write.
extern "C" EMSCRIPTEN_KEEPALIVE void fqtypeStoreChanged() {
    if (SdlPlatform::onStoreChanged) SdlPlatform::onStoreChanged();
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
    SDL_DisplayMode mode;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(state.window.get()));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0) {
        runtime.displayResolution = {static_cast<float>(mode.w), static_cast<float>(mode.h)};
    }
    runtime.openUrlHandler = [&runtime](const std::string& address) {
        if (SDL_OpenURL(address.c_str()) != 0) {
            runtime.logError("cannot open " + address + ": " + SDL_GetError());
        }
    };
    // Physical keys come as committed text (see TextInputMode.h).
    state.textInputMode = textInputModeFor(runtime.android);
    applyTextInputMode(state.textInputMode);
}

void SdlPlatform::run(engine::Scene& scene, const std::function<void()>& afterFrame) {
    if (state_->runtime == nullptr) throw std::logic_error("SdlPlatform::run before attach");
    state_->scene = &scene;
    state_->afterFrame = afterFrame;
#ifdef __EMSCRIPTEN__
    runningScene = &scene;
    runningRuntime = state_->runtime;
#endif
    state_->run();
    state_->scene = nullptr;
}

std::string SdlPlatform::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(&state_->renderer(), &info) != 0) return "unknown";
    return info.name;
}

}  // namespace sdl
