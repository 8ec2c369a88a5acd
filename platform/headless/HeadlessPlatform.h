#pragma once

// The test backend: the engine with no window. A test owns the clock and moves it frame
// by frame, injects typed characters, the back key and pointers on named objects, and
// reads the captured log. The display is a fixed 1280x720.

#include <memory>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace headless {

class HeadlessPlatform {
  public:
    // Uses prefs when given, else a store in memory that the platform owns.
    explicit HeadlessPlatform(engine::Prefs* prefs = nullptr);
    ~HeadlessPlatform();

    engine::Runtime& runtime() { return runtime_; }
    engine::Scene& scene() { return scene_; }
    engine::MemoryPrefs& memoryPrefs() { return memoryPrefs_; }

    // Loads the scene (creations), then runs the first frame.
    void start();
    // Runs one frame at the current clock, with the input injected since the last one.
    void frame();
    // Moves the clock by seconds in frames of at most step seconds.
    void advance(float seconds, float step = 1.0f / 60);
    // Lets seconds pass with no frame, as on a still screen of the real window, where
    // the loop sleeps: the app clock catches up at the next event or frame.
    void wait(float seconds);

    void type(const std::string& characters) { pendingTyped_ += characters; }
    // A focus key; typed is what the same press types ("\r" for Enter, " " for space).
    void navigate(engine::NavigationKey key, const std::string& typed = "") {
        pendingNavigation_.push_back({key, typed});
        pendingTyped_ += typed;
    }
    void holdBack(bool held) { backHeld_ = held; }
    void tapBack() { backTapped_ = true; }
    // F1, the spoken guide's key to say again what is to be typed.
    void speakAgain() { speakAgain_ = true; }

    // Pointer events at the centre of the object found by path from the root; the last
    // name of the path may also sit deeper under the object the rest of it names.
    void pointerDown(const std::string& path, int pointerId = 0);
    void pointerUp(const std::string& path, int pointerId = 0);
    void tap(const std::string& path, int pointerId = 0);
    engine::Object& object(const std::string& path);

    bool quitRequested() const { return runtime_.quitRequested(); }
    // The cues played, in order; the test's audio output.
    const std::vector<engine::Cue>& cues() const { return cues_; }
    // What the app announced, in order, and whether each was to be spoken.
    struct Announcement {
        std::string text;
        bool spoken = false;
    };
    const std::vector<Announcement>& announcements() const { return announcements_; }

    // The documents the app saved, kept in memory under the names it gave them; while
    // failSaves is set, every save is refused as a full disk would.
    struct Document {
        std::string name;
        std::string bytes;
    };
    const std::vector<Document>& documents() const { return documents_; }
    void failSaves(bool fail) { failSaves_ = fail; }

  private:
    engine::MemoryPrefs memoryPrefs_;
    engine::FixedFontSource fonts_;
    engine::Runtime runtime_;
    engine::Runtime::Current current_;
    engine::Scene scene_;
    // The platform's clock, which the runtime reads; the test moves it.
    float clock_ = 0;
    std::string pendingTyped_;
    std::vector<engine::NavigationPress> pendingNavigation_;
    bool backHeld_ = false;
    bool backTapped_ = false;
    bool speakAgain_ = false;
    std::vector<engine::Cue> cues_;
    std::vector<Announcement> announcements_;
    std::vector<Document> documents_;
    bool failSaves_ = false;
};

}  // namespace headless
