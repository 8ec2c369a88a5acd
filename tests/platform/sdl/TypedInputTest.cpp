#include "platform/sdl/TypedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Events in the order the backend sees them: "enter", "backspace", "down" and "up" for
// the back key, "|" to end a frame; anything else is committed text.
std::vector<engine::FrameInput> play(const std::vector<std::string>& events) {
    sdl::TypedInput input;
    std::vector<engine::FrameInput> frames;
    for (const std::string& event : events) {
        if (event == "enter") {
            input.enter();
        } else if (event == "backspace") {
            input.backspace();
        } else if (event == "down") {
            input.backDown();
        } else if (event == "up") {
            input.backUp();
        } else if (event == "|") {
            frames.push_back(input.take());
        } else {
            input.text(event);
        }
    }
    frames.push_back(input.take());
    return frames;
}

TEST(TypedInput, KeepsTextEnterAndBackspaceInTypingOrder) {
    struct Case {
        std::vector<std::string> events;
        std::string typed;
    };
    const Case cases[] = {
        {{"ab", "enter", "ç", "backspace", "backspace", "İı"}, "ab\rç\b\bİı"},
        {{"backspace", "enter", "x"}, "\b\rx"},
        // Control characters in committed text are not keys; only key events make them.
        {{"a\rb\x7f\t", "enter"}, "ab\r"},
        // Invalid bytes and code points outside the BMP are never units.
        {{"x\xff\xfe", "\xF0\x9F\x98\x80", "y"}, "xy"},
        {{"\xC2\x85", "ğ"}, "ğ"},
    };
    for (const Case& c : cases) {
        const auto frames = play(c.events);
        EXPECT_EQ(frames[0].typed, c.typed) << "after " << testing::PrintToString(c.events);
    }
    // What one frame took is not handed over again.
    EXPECT_EQ(play({"ab", "enter", "|"})[1].typed, "");
    EXPECT_EQ(play({"a", "|", "enter", "b"})[1].typed, "\rb");
}

TEST(TypedInput, BackKeyIsHeldWhileDownAndAPressBetweenFramesIsLatched) {
    struct Case {
        std::vector<std::string> events;
        std::vector<bool> held;  // per frame
    };
    const Case cases[] = {
        {{"down", "|", "|", "up", "|"}, {true, true, false, false}},
        // Down and up between two frames: the next frame still sees it held, once.
        {{"down", "up", "|"}, {true, false}},
        {{"down", "up", "down", "up", "|"}, {true, false}},
        {{"down", "|", "up", "down", "|", "up"}, {true, true, false}},
        {{"up", "|"}, {false, false}},
    };
    for (const Case& c : cases) {
        const auto frames = play(c.events);
        std::vector<bool> held;
        for (const auto& frame : frames) held.push_back(frame.backHeld);
        EXPECT_EQ(held, c.held) << "after " << testing::PrintToString(c.events);
    }
}

}  // namespace
