#pragma once

// The services the app's classes reach on the main thread: the app clock, random
// numbers, the log, the preference store, typed input of the frame, timers, fades,
// user notices, fonts and the host's facilities. A backend fills one Runtime and makes
// it current for the life of the app (or of a test).

#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Cues.h"
#include "engine/Fades.h"
#include "engine/Geometry.h"
#include "engine/Prefs.h"
#include "engine/TextLayout.h"
#include "engine/Timers.h"

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// A key that moves the keyboard focus over the controls (the arrows, Tab and Shift+Tab)
// or presses the focused one (Enter, the space bar).
enum class NavigationKey { Up, Down, Left, Right, Next, Previous, Activate };

struct NavigationPress {
    NavigationKey key = NavigationKey::Next;
    // The unit that the same press typed ("\r" for Enter, " " for the space bar), or "".
    std::string typed;
    bool operator==(const NavigationPress&) const = default;
};

// What the platform reports for one frame.
struct FrameInput {
    // The characters typed since the previous frame, in typing order, UTF-8, with Enter
    // as "\r" and Backspace as "\b" where they were pressed.
    std::string typed;
    // Whether the back key (Escape, Android's back) is down in this frame, or went down
    // and up again since the previous frame.
    bool backHeld = false;
    // The focus keys pressed since the previous frame, in order.
    std::vector<NavigationPress> navigation;
    // The key that asks the spoken guide to say again what is to be typed (F1) went down.
    bool speakAgain = false;
};

// A document handed to the user (a result sheet, say): where it went, or why it did not.
struct SavedDocument {
    bool ok = false;
    std::string where;  // the file's path on the desktop, the download's name in a page
    std::string error;
};

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The app clock in seconds. The backend moves it at every frame, and readClock()
    // moves it whenever an event is handled between two frames.
    float now = 0;
    // The platform's monotonic clock in seconds, when the backend has one.
    std::function<double()> clock;
    // Brings now up to the platform's clock (it never goes back). Pointer events arrive
    // before the frame that follows them sets the clock, so the scene reads it as it
    // handles each one: a delay or a fade that a tap starts then counts from the tap, not
    // from the last frame, which may be seconds old on a still screen.
    void readClock();
    FrameInput input;
    Timers timers;
    Fades fades;

    Prefs* prefs = nullptr;
    const FontSource* fonts = nullptr;
    Vec2 displayResolution{1920, 1080};
    bool android = false;
    bool development = false;

    // While set, sees each frame's input first; when it answers true the frame's input
    // is taken away from the app (an overlay that holds the keys, for example).
    std::function<bool(const FrameInput&)> inputFilter;

    std::function<void(const std::string&)> openUrlHandler;
    // Saves a document under a new name, never over an existing file: in the documents
    // folder on the desktop, as a download in a page. name is the name it should have.
    std::function<SavedDocument(const std::string& name, const std::string& bytes)>
        saveDocumentHandler;
    // The font file that each face is drawn from, for documents that embed the letters.
    std::function<std::string(FontFace)> fontFile;
    std::function<void()> quitHandler;
    std::function<void(const LogLine&)> logSink;
    std::function<void(const std::string&)> noticeSink;
    // Plays a cue through the host's audio output; unset where there is none.
    std::function<void(Cue)> cueHandler;
    // Says a text for those who cannot see the screen: aloud when spoken (a new text cuts
    // the one being said), and always where a screen reader can read it (the page's live
    // region). Unset where the host has neither.
    std::function<void(const std::string& text, bool spoken)> announceHandler;

    // Work that must not delay the frame being made (a committed write of the store, say):
    // the backend runs it once that frame has been shown, or before the app ends.
    void afterShown(std::function<void()> work) { afterShown_.push_back(std::move(work)); }
    void runAfterShown();
    // One piece of that work, for a backend that gives way to its host between pieces (a
    // page, where a long task blocks input): whether more of the same frame's work is due.
    bool runNextAfterShown();
    bool hasAfterShown() const { return !afterShown_.empty() || !shownDue_.empty(); }

    int randomRange(int count);  // uniform in [0, count); 0 for count < 1
    void seedRandom(unsigned seed) { random_.seed(seed); }

    void logInfo(const std::string& text) { log({LogLevel::Info, text}); }
    void logError(const std::string& text) { log({LogLevel::Error, text}); }
    void log(const LogLine& line);
    const std::vector<LogLine>& logLines() const { return logLines_; }
    void clearLog() { logLines_.clear(); }

    void openUrl(const std::string& address);
    void playCue(Cue cue) {
        if (cueHandler) cueHandler(cue);
    }
    void announce(const std::string& text, bool spoken) {
        if (announceHandler) announceHandler(text, spoken);
    }
    SavedDocument saveDocument(const std::string& name, const std::string& bytes);
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // A message for the user: shown in the window, and passed to the notice sink.
    void notify(const std::string& message);
    std::vector<std::string> takeNotices();
    bool hasNotices() const { return !notices_.empty(); }

    // Timers and fades owned by the caller, on this runtime's clock.
    void startTimer(const void* owner, const std::string& name, float firstDelay, float period,
                    std::function<void()> call) {
        timers.start(owner, name, now, firstDelay, period, std::move(call));
    }
    void cancelTimer(const void* owner, const std::string& name) { timers.cancel(owner, name); }
    void fade(Group& target, float to, float duration, float delay,
              std::function<void()> done = {}) {
        fades.fade(target, to, duration, delay, now, std::move(done));
    }

    // The current runtime; set while a Runtime::Current scope lives.
    static Runtime& current();
    static bool hasCurrent();
    class Current {
      public:
        explicit Current(Runtime& runtime);
        ~Current();
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;

      private:
        Runtime* previous_;
    };

  private:
    std::mt19937 random_{std::random_device{}()};
    std::vector<LogLine> logLines_;
    std::vector<std::function<void()>> afterShown_;
    std::deque<std::function<void()>> shownDue_;  // the shown frame's work not yet run
    std::vector<std::string> notices_;
    bool quitRequested_ = false;
};

// Shorthand for Runtime::current().
inline Runtime& runtime() {
    return Runtime::current();
}

}  // namespace engine
