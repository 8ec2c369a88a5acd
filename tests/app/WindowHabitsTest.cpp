/*
 * Checks that a window's size and full-screen flag survive between runs as preference strings. One
 * test reads stored strings back against a fallback shape; the other stores a shape, reads it
 * back, then stores again while CountingPrefs counts the writes.
 */
#include "app/WindowHabits.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A store that counts its writes, so that an unchanged shape is seen to write nothing.
struct CountingPrefs : engine::MemoryPrefs {
    bool setString(const std::string& key, const std::string& value) override {
        ++writes;
        return MemoryPrefs::setString(key, value);
    }
    int writes = 0;
};

TEST(WindowHabits, ReadsTheKeptShapeAndFallsBackPartByPartOnWhatIsMissingOrBad) {
    const app::WindowShape fallback{1280, 720, false};
    struct Case {
        std::map<std::string, std::string> stored;
        app::WindowShape expected;
    };
    // Size and flag fall back separately, but the size falls back as a whole: "900x" gives 1280 by
    // 720, not 900 by 720, while "50x50" with flag "1" still gives full screen.
    const Case cases[] = {
        {{}, fallback},
        {{{"WindowSize", "900x500"}, {"WindowFullScreen", "1"}}, {900, 500, true}},
        {{{"WindowSize", "900x500"}, {"WindowFullScreen", ""}}, {900, 500, false}},
        // A size the app would refuse on its command line is not used either.
        {{{"WindowSize", "50x50"}, {"WindowFullScreen", "1"}}, {1280, 720, true}},
        {{{"WindowSize", "wide"}}, fallback},
        {{{"WindowSize", "900x"}}, fallback},
        {{{"WindowSize", "99999x500"}}, fallback},
    };
    for (const Case& c : cases) {
        engine::MemoryPrefs prefs;
        prefs.values = c.stored;
        EXPECT_EQ(app::storedWindowShape(prefs, fallback), c.expected)
            << (c.stored.count("WindowSize") ? c.stored.at("WindowSize") : "(no size)");
    }
    // The cases above share a fallback of false, so only this check shows a missing flag taking a
    // fallback of true.
    engine::MemoryPrefs fullScreenByDefault;
    EXPECT_TRUE(app::storedWindowShape(fullScreenByDefault, {800, 600, true}).fullScreen);
}

TEST(WindowHabits, KeepsTheShapeForTheNextRunAndWritesOnlyWhatChanged) {
    CountingPrefs prefs;
    prefs.values = {{"KeyboardSelect", "Q"}};
    app::storeWindowShape(prefs, {1024, 600, true});
    EXPECT_EQ(prefs.values["WindowSize"], "1024x600");
    EXPECT_EQ(prefs.values["WindowFullScreen"], "1");
    EXPECT_EQ(app::storedWindowShape(prefs, {}), (app::WindowShape{1024, 600, true}));
    EXPECT_EQ(prefs.values["KeyboardSelect"], "Q");

    // The first store has already written, so later counts are compared with this baseline;
    // turning full screen off adds one write because the size string is unchanged.
    const int writes = prefs.writes;
    app::storeWindowShape(prefs, {1024, 600, true});
    EXPECT_EQ(prefs.writes, writes);
    app::storeWindowShape(prefs, {1024, 600, false});
    EXPECT_EQ(prefs.writes, writes + 1);
    EXPECT_EQ(prefs.values["WindowFullScreen"], "");
}

}  // namespace
