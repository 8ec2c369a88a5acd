#pragma once

// A class sync over a link, on a runtime of its own with a store and a history in memory,
// and an app clock that the test moves on.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "classroom/ClassSync.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "progress/History.h"

class ClassSyncFixture : public ::testing::Test {
  protected:
    explicit ClassSyncFixture(std::unique_ptr<classroom::ClassLink> linkLocal)
        : link(std::move(linkLocal)), sync(runtime, *link) {
        runtime.prefs = &prefs;
        runtime.noticeSink = [this](const std::string& notice) { notices.push_back(notice); };
        progress::History::Instance = &history;
        sync.serve(history);
    }
    ~ClassSyncFixture() override { progress::History::Instance = nullptr; }

    // Moves the app clock on by seconds in steps of 1/20 s, firing the timers that come
    // due, with realPause of real time after each step; stops early once done answers true.
    void advance(float seconds, std::chrono::milliseconds realPause = {},
                 const std::function<bool()>& done = {}) {
        for (long step = std::lround(seconds / 0.05f); step > 0 && !(done && done()); --step) {
            if (realPause.count() > 0) std::this_thread::sleep_for(realPause);
            // A double clock, so that long runs of steps do not drift.
            clock += 0.05;
            runtime.now = static_cast<float>(clock);
            runtime.timers.advance(runtime.now);
        }
    }

    double clock = 0;
    engine::Runtime runtime;
    engine::Runtime::Current current{runtime};
    engine::MemoryPrefs prefs;
    progress::History history;
    std::unique_ptr<classroom::ClassLink> link;
    classroom::ClassSync sync;
    std::vector<std::string> notices;
};
