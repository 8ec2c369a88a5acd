#pragma once

// The whole app on the headless backend, put together as main() puts it: the real scene,
// the local advert service, and a preference store that the caller owns (a real
// SqlitePrefs file or one in memory). Shared by the monkey test, the driver of the kill
// test and the fuzz targets, with the checks of what must hold after every event.

#include <memory>
#include <string>
#include <vector>

#include "ads/LocalAdvertService.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

namespace reliability {

class HeadlessApp {
  public:
    // Builds the scene and runs its first frame. Notices go to noticeLines, as main()
    // writes them to stderr, and to stderr itself when echoNotices is set.
    explicit HeadlessApp(engine::Prefs& prefs, bool development = true, bool echoNotices = false);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    headless::HeadlessPlatform& platform() { return *platform_; }
    engine::Runtime& runtime() { return platform_->runtime(); }
    engine::Scene& scene() { return platform_->scene(); }
    ads::LocalAdvertService& adverts() { return adverts_; }

    // One frame, dt seconds after the last.
    void step(float dt);

    // Chooses a category on the main menu and waits until its list (or, for practice
    // words, the typing screen) is in view.
    void choose(const std::string& category);
    // The word entry of the own-words list: types word into the field and saves it.
    void saveWord(const std::string& word);

    std::vector<std::string> noticeLines;

  private:
    ads::LocalAdvertService adverts_;  // outlives the scene, as in main()
    std::unique_ptr<headless::HeadlessPlatform> platform_;
};

// What must hold after every event, checked after each one; "" when it does, else what
// broke.
class Invariants {
  public:
    std::string check(const engine::Runtime& runtime);

  private:
    // Since when the level list has shown cells that do not match its levels, or -1.
    float listWrongSince_ = -1;
};
// Whether any label or input field of the scene shows text that is not valid UTF-8 of
// the Basic Multilingual Plane, or shows U+FFFD; "" when none does, else the first found.
std::string checkShownText(engine::Scene& scene);

// The character entries that a key or a physical keyboard can judge: every one-unit
// entry of the tables (letters of both cases, digits, ".", ",", the space).
const std::vector<std::string>& typeableEntries();

}  // namespace reliability
