#include "platform/headless/HeadlessPlatform.h"

#include <stdexcept>

namespace headless {

HeadlessPlatform::HeadlessPlatform(engine::Prefs* prefs) : current_(runtime_) {
    runtime_.prefs = prefs != nullptr ? prefs : &memoryPrefs_;
    runtime_.fonts = &fonts_;
    runtime_.displayResolution = {1280, 720};
    runtime_.seedRandom(12345);
    scene_.setWindowSize({1280, 720});
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::start() {
    scene_.load();
    frame();
}

void HeadlessPlatform::frame() {
    runtime_.input.typed = pendingTyped_;
    runtime_.input.backHeld = backHeld_ || backTapped_;
    pendingTyped_.clear();
    backTapped_ = false;
    scene_.frame();
    runtime_.input = {};
}

void HeadlessPlatform::advance(float seconds, float step) {
    const float end = runtime_.now + seconds;
    while (runtime_.now < end) {
        runtime_.now = std::min(end, runtime_.now + step);
        frame();
    }
}

engine::Object& HeadlessPlatform::object(const std::string& path) {
    engine::Object* found = scene_.root().find(path);
    if (found == nullptr) throw std::runtime_error("no object at " + path);
    return *found;
}

void HeadlessPlatform::pointerDown(const std::string& path, int pointerId) {
    const engine::Rect box = scene_.windowRect(object(path));
    scene_.pointerDown(pointerId, {box.x + box.w / 2, box.y + box.h / 2});
}

void HeadlessPlatform::pointerUp(const std::string& path, int pointerId) {
    const engine::Rect box = scene_.windowRect(object(path));
    scene_.pointerUp(pointerId, {box.x + box.w / 2, box.y + box.h / 2});
}

void HeadlessPlatform::tap(const std::string& path, int pointerId) {
    pointerDown(path, pointerId);
    pointerUp(path, pointerId);
}

}  // namespace headless
