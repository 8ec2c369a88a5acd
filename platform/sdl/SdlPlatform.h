#pragma once

// The real backend on SDL2 and SDL2_ttf. It implements:
//  [x] a resizable, high-DPI-aware window with the app's icon and an SDL_Renderer
//      (software by default); F11 toggles full screen; the scene is laid out in
//      window units and painted over the whole drawable
//  [x] painting of the scene's DrawList, with a glyph texture cache
//  [x] the four font faces for the text layout (engine::FontSource)
//  [x] mouse, touch and wheel to the scene's pointers
//  [x] committed text, Enter and Backspace as the frame's typed units (on Android with
//      the system's on-screen keyboard kept away, TextInputMode.h); Escape and
//      Android's back key as the back key
//  [x] opening an address (SDL_OpenURL), SDL's pref path, the platform name, the
//      display resolution
//  [x] the user's notices as toasts over the scene
//  [x] a loop that sleeps until the next event, timer or fade, and presents only
//      frames that differ from the last one shown
//  [ ] the on-screen keyboard of the system (the app draws its own)
// Built with emscripten it runs in a web page, where SDL's pref path is a folder that
// the page keeps in IndexedDB (see filesWritten), SDL_OpenURL opens a new tab, and the
// page's animation frames drive the loop.
//
// This header includes no SDL header, so that the app's main() stays free of SDL.

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace sdl {

struct PlatformSettings {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    // When set, asked on the main thread just before the window opens; it may replace
    // width, height and fullScreen (with the shape kept by the last run).
    std::function<void(int& width, int& height, bool& fullScreen)> windowShape;
    // Told on the main thread of the window's shape, its size when not full screen and
    // whether it is full screen, half a second after a change (so that a resize with the
    // mouse is told once), and at the end of run() if a change was not told yet.
    std::function<void(int width, int height, bool fullScreen)> windowShapeChanged;
    // An SDL render driver name ("software", "opengl", ...) or "auto" for SDL's choice.
    std::string renderer = "software";
    // Replaces the proportional faces when not empty.
    std::string fontPath;
};

class SdlPlatform {
  public:
    // Opens the window, the renderer and the fonts. Throws std::runtime_error with a
    // message for the user when one of them cannot be had.
    explicit SdlPlatform(const PlatformSettings& settings);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Starts SDL's video ahead of the platform, which then finds it started; failing, it
    // is tried again, and reported, by the constructor. To be called before the program
    // starts its first thread: under X11 most of this start is the input method reading
    // its compose table a character at a time through stdio, which locks every read once
    // the process has a second thread and then takes a third longer.
    static void startVideo();

    // The default preference file, prefs.sqlite in SDL's pref path; "" when SDL knows no
    // writable folder. Needs no SdlPlatform.
    static std::string defaultPrefsPath();

    // To be called after a file in the preference folder was written. In a web page the
    // folder lives in memory, and this starts copying it to the page's persistent storage;
    // elsewhere the file system keeps the file and this does nothing.
    static void filesWritten();
    // In a web page, runs once each copy has ended: false for a copy that failed, true
    // once every copy asked for so far is stored.
    static inline std::function<void(bool stored)> onFilesStored;

    // In a web page, whether another tab of the app writes the preference folder, so that
    // this one may only read it; false elsewhere. The page then copies the other tab's
    // changes in and wakes the loop, whose next frame takes them in, and calls
    // onStoreFree once the other tab has closed and this one may write.
    static bool storeHeldElsewhere();
    static inline std::function<void()> onStoreFree;
    // Whether the preference folder lives in memory (a web page), where only the page's
    // copies change it; onStoreChanged then runs after each copy of another tab's save.
    static bool storeInMemory();
    static inline std::function<void()> onStoreChanged;

    // Gives the runtime this platform's fonts, display resolution, platform name and
    // address opener. The runtime must outlive the platform's run().
    void attach(engine::Runtime& runtime);

    // Loads the scene and runs frames until the window is closed or the app quits.
    // afterFrame runs after every frame (for the scene dump). In a web page it never
    // returns: the page's loop takes over, the objects on the caller's stack stay alive,
    // and a quit ends the program; the page's fqtypeSceneDump() then reads the scene.
    void run(engine::Scene& scene, const std::function<void()>& afterFrame = {});

    // The render driver in use, as SDL names it.
    std::string rendererName() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sdl
