/*
 * Keeps the current runtime in one global pointer, holds the queues of work and messages, and
 * passes requests to the host's handlers where they are set. Work given to afterShown gathers in
 * one list and moves to a second as a batch once that one is empty, so what a running piece asks
 * for belongs to a later batch.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {
Runtime* currentRuntime = nullptr;
MemoryPrefs fallbackPrefs;
FixedFontSource fallbackFonts;
}  // namespace

// Every Runtime starts on the same two fallback objects, so values written to the fallback store
// are seen by the next Runtime that uses it.
Runtime::Runtime() : prefs(&fallbackPrefs), fonts(&fallbackFonts) {}
Runtime::~Runtime() = default;

void Runtime::readClock() {
    if (clock) now = std::max(now, static_cast<float>(clock()));
}

void Runtime::runAfterShown() {
    // Work may ask for more; that waits for the next frame.
    if (shownDue_.empty()) runNextAfterShown();
    while (!shownDue_.empty()) runNextAfterShown();
}

bool Runtime::runNextAfterShown() {
    if (shownDue_.empty()) {
        for (auto& work : afterShown_) shownDue_.push_back(std::move(work));
        afterShown_.clear();
    }
    if (shownDue_.empty()) return false;
    // The piece leaves the queue before it runs, so a nested call from inside it would go on to
    // the next piece and not repeat this one.
    const std::function<void()> work = std::move(shownDue_.front());
    shownDue_.pop_front();
    work();
    return !shownDue_.empty();
}

int Runtime::randomRange(int count) {
    if (count < 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

void Runtime::log(const LogLine& line) {
    // Only the latest lines are kept in memory; the sink sees every one.
    if (logLines_.size() >= 10000) logLines_.erase(logLines_.begin(), logLines_.begin() + 5000);
    logLines_.push_back(line);
    if (logSink) logSink(line);
}

void Runtime::openUrl(const std::string& address) {
    if (openUrlHandler) openUrlHandler(address);
}

SavedDocument Runtime::saveDocument(const std::string& name, const std::string& bytes) {
    if (!saveDocumentHandler) return {false, {}, "this device cannot save documents"};
    return saveDocumentHandler(name, bytes);
}

void Runtime::quit() {
    quitRequested_ = true;
    if (quitHandler) quitHandler();
}

void Runtime::notify(const std::string& message) {
    notices_.push_back(message);
    if (noticeSink) noticeSink(message);
}

std::vector<std::string> Runtime::takeNotices() {
    std::vector<std::string> taken;
    taken.swap(notices_);
    return taken;
}

Runtime& Runtime::current() {
    assert(currentRuntime != nullptr && "no current Runtime");
    return *currentRuntime;
}

bool Runtime::hasCurrent() {
    return currentRuntime != nullptr;
}

// Scopes nest: each remembers the runtime it replaced and puts it back, so they must end in the
// reverse order of their start.
Runtime::Current::Current(Runtime& runtime) : previous_(currentRuntime) {
    currentRuntime = &runtime;
}

Runtime::Current::~Current() {
    currentRuntime = previous_;
}

}  // namespace engine
