/*
 * Checks that a window shape, kept in the preferences as a size string and a full-screen string,
 * survives from one run to the next. The first test plants raw strings in memory-backed
 * preferences and reads a shape out of them; the second stores a shape, reads it back and stores
 * again to see what is written. Size and full screen are judged apart, so a bad size leaves the
 * stored full-screen choice in use.
 */
#include "app/WindowHabits.h"
#include "content/StoredKeys.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A store that counts its writes, so that an unchanged shape is seen to write nothing.
struct CountingPrefs : engine::MemoryPrefs {
    // Counts the call before passing it on, so writing a value that is already kept counts as
    // well.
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
    const Case cases[] = {
        {{}, fallback},
        {{{storedKeys::windowSize, "900x500"}, {storedKeys::windowFullScreen, "1"}},
         {900, 500, true}},
        {{{storedKeys::windowSize, "900x500"}, {storedKeys::windowFullScreen, ""}},
         {900, 500, false}},
        // A size the app would refuse on its command line is not used either.
        {{{storedKeys::windowSize, "50x50"}, {storedKeys::windowFullScreen, "1"}},
         {1280, 720, true}},
        {{{storedKeys::windowSize, "wide"}}, fallback},
        {{{storedKeys::windowSize, "900x"}}, fallback},
        {{{storedKeys::windowSize, "99999x500"}}, fallback},
    };
    for (const Case& c : cases) {
        engine::MemoryPrefs prefs;
        prefs.values = c.stored;
        EXPECT_EQ(app::storedWindowShape(prefs, fallback), c.expected)
            << (c.stored.count(storedKeys::windowSize) ? c.stored.at(storedKeys::windowSize)
                                                       : "(no size)");
    }
    // With nothing stored, full screen comes from the fallback. The cases above cannot show this,
    // because their fallback has it off.
    engine::MemoryPrefs fullScreenByDefault;
    EXPECT_TRUE(app::storedWindowShape(fullScreenByDefault, {800, 600, true}).fullScreen);
}

TEST(WindowHabits, KeepsTheShapeForTheNextRunAndWritesOnlyWhatChanged) {
    CountingPrefs prefs;
    prefs.values = {{storedKeys::keyboardSelect, "Q"}};
    app::storeWindowShape(prefs, {1024, 600, true});
    EXPECT_EQ(prefs.values[storedKeys::windowSize], "1024x600");
    EXPECT_EQ(prefs.values[storedKeys::windowFullScreen], "1");
    EXPECT_EQ(app::storedWindowShape(prefs, {}), (app::WindowShape{1024, 600, true}));
    EXPECT_EQ(prefs.values[storedKeys::keyboardSelect], "Q");

    // Taken after the first store, so the test does not depend on how many writes that one made.
    const int writes = prefs.writes;
    app::storeWindowShape(prefs, {1024, 600, true});
    EXPECT_EQ(prefs.writes, writes);
    // The size is the same, so the one write is the full-screen string going from "1" to "".
    app::storeWindowShape(prefs, {1024, 600, false});
    EXPECT_EQ(prefs.writes, writes + 1);
    EXPECT_EQ(prefs.values[storedKeys::windowFullScreen], "");
}

}  // namespace
