/*
 * Runs the engine with no window, for tests. The constructor points the runtime's clock and its
 * handlers at members of this object, so cues, announcements and saved documents end up in lists
 * that a test can read. Typed text, focus keys and the back key wait in pending members until
 * frame() hands them to the runtime for one frame. Pointer events skip that wait and reach the
 * scene at once.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/FontFiles.h"

namespace headless {

HeadlessPlatform::HeadlessPlatform(engine::Prefs* prefs) : current_(runtime_) {
    runtime_.prefs = prefs != nullptr ? prefs : &memoryPrefs_;
    runtime_.fonts = &fonts_;
    runtime_.displayResolution = {1280, 720};
    // A fixed seed makes the runtime's random choices repeat from one run to the next.
    runtime_.seedRandom(12345);
    // The handlers hold this object's address, so it must stay where it was built.
    runtime_.clock = [this] { return static_cast<double>(clock_); };
    runtime_.cueHandler = [this](engine::Cue cue) { cues_.push_back(cue); };
    runtime_.announceHandler = [this](const std::string& text, bool spoken) {
        announcements_.push_back({text, spoken});
    };
    runtime_.fontFile = [](engine::FontFace face) { return engine::defaultFontFile(face); };
    runtime_.saveDocumentHandler = [this](const std::string& name, const std::string& bytes) {
        if (failSaves_) return engine::SavedDocument{false, {}, "no space left on the device"};
        documents_.push_back({name, bytes});
        return engine::SavedDocument{true, name, {}};
    };
    scene_.setWindowSize({1280, 720});
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::start() {
    scene_.load();
    frame();
}

void HeadlessPlatform::frame() {
    runtime_.readClock();
    runtime_.input.typed = pendingTyped_;
    // A tap counts as held for just the coming frame, while backHeld_ lasts until the test lets
    // go.
    runtime_.input.backHeld = backHeld_ || backTapped_;
    // The swap leaves the runtime's old list in pendingNavigation_, which is why it is cleared
    // below.
    runtime_.input.navigation.swap(pendingNavigation_);
    runtime_.input.speakAgain = speakAgain_;
    speakAgain_ = false;
    pendingTyped_.clear();
    pendingNavigation_.clear();
    backTapped_ = false;
    scene_.frame();
    // Without this reset the same keys would act again in the next frame.
    runtime_.input = {};
    // No frame is shown here; what waits for one runs as the frame ends.
    runtime_.runAfterShown();
}

void HeadlessPlatform::advance(float seconds, float step) {
    // A test may also move the runtime's clock itself; the later of the two counts.
    clock_ = std::max(clock_, runtime_.now);
    // The last step is cut to land on the end: advance(1, 0.4) from 0 runs frames at 0.4, 0.8 and
    // 1. The step must be above zero for the loop to finish, and zero seconds run no frame.
    const float end = clock_ + seconds;
    while (clock_ < end) {
        clock_ = std::min(end, clock_ + step);
        frame();
    }
}

void HeadlessPlatform::wait(float seconds) {
    clock_ = std::max(clock_, runtime_.now) + seconds;
}

namespace {

// Depth first, so among duplicates a name nested in an earlier child wins over a later sibling.
engine::Object* findDescendant(engine::Object& under, const std::string& name) {
    for (engine::Object* child : under.children()) {
        if (child->name() == name) return child;
        if (engine::Object* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Object& HeadlessPlatform::object(const std::string& path) {
    engine::Object* found = scene_.root().find(path);
    if (found == nullptr) {
        // "Screen/name" also finds a name nested deeper under that screen.
        const size_t slash = path.rfind('/');
        // With no slash the search starts at the root, and slash + 1 wraps to 0 below, keeping the
        // whole path as the name.
        engine::Object* under =
            slash == std::string::npos ? &scene_.root() : scene_.root().find(path.substr(0, slash));
        if (under != nullptr) found = findDescendant(*under, path.substr(slash + 1));
    }
    if (found == nullptr) throw std::runtime_error("no object at " + path);
    return *found;
}

void HeadlessPlatform::pointerDown(const std::string& path, int pointerId) {
    scene_.arrange();
    const engine::Rect box = scene_.windowRect(object(path));
    scene_.pointerDown(pointerId, {box.x + box.w / 2, box.y + box.h / 2});
}

void HeadlessPlatform::pointerUp(const std::string& path, int pointerId) {
    scene_.arrange();
    const engine::Rect box = scene_.windowRect(object(path));
    scene_.pointerUp(pointerId, {box.x + box.w / 2, box.y + box.h / 2});
}

// No frame runs between the two events, and the object is looked up again for the second, so it
// must still exist after the press.
void HeadlessPlatform::tap(const std::string& path, int pointerId) {
    pointerDown(path, pointerId);
    pointerUp(path, pointerId);
}

}  // namespace headless
