/*
 * Checks the stacking, wrapping and expiry of on-screen notices through the draw commands they
 * append. Times are plain seconds handed to add and expire, so the test needs no clock. Each
 * notice draws one rectangle with its glyphs inside.
 */
#include "platform/sdl/NoticeToasts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <variant>
#include <vector>

namespace {

// Keeps the order of the draw list, which the test relies on: the newest notice's box comes first.
std::vector<engine::DrawRect> boxes(const engine::DrawList& list) {
    std::vector<engine::DrawRect> found;
    for (const auto& command : list.commands) {
        if (const auto* rect = std::get_if<engine::DrawRect>(&command)) found.push_back(*rect);
    }
    return found;
}

TEST(NoticeToasts, ShowsEachNoticeAtTheBottomCentreWithItsTextInsideForSixSeconds) {
    engine::FixedFontSource fonts;
    const engine::Vec2 window{1280, 720};
    sdl::NoticeToasts toasts;
    toasts.add("kısa", 10);
    // The run of 300 letters has no space to break at, so keeping it within the window takes
    // breaks inside the word.
    toasts.add(std::string(300, 'x') + " uzun bir ileti", 11);

    engine::DrawList list;
    toasts.appendTo(list, window, 1, fonts);
    const auto shown = boxes(list);
    ASSERT_EQ(shown.size(), 2u);
    // The newest is lowest; both are centred and inside the window, and the long one
    // wraps to stay within it.
    EXPECT_GT(shown[0].box.y, shown[1].box.y + shown[1].box.h);
    for (const auto& toast : shown) {
        EXPECT_NEAR(toast.box.x + toast.box.w / 2, window.x / 2, 0.01f);
        EXPECT_GE(toast.box.x, 0);
        EXPECT_LE(toast.box.y + toast.box.h, window.y);
    }
    EXPECT_GT(shown[0].box.h, 2 * shown[1].box.h);
    size_t glyphs = 0;
    for (const auto& command : list.commands) {
        const auto* glyph = std::get_if<engine::DrawGlyph>(&command);
        if (glyph == nullptr) continue;
        ++glyphs;
        const bool inOne = std::any_of(shown.begin(), shown.end(), [&](const engine::DrawRect& r) {
            return glyph->x >= r.box.x && glyph->x < r.box.x + r.box.w &&
                   glyph->baseline > r.box.y && glyph->baseline < r.box.y + r.box.h;
        });
        EXPECT_TRUE(inOne) << "glyph at " << glyph->x << ", " << glyph->baseline;
    }
    // Spaces draw no glyph: 4 for the short notice, 300 letters, then 4 + 3 + 5 for the last three
    // words.
    EXPECT_EQ(glyphs, 4u + 300u + 12u);

    // The same message again is shown once, for the full time from now.
    toasts.add("kısa", 12);
    // Adding again at 12 moved the short notice's end from 16 to 18, so the long one, due at 11 +
    // 6 = 17, goes first.
    EXPECT_EQ(toasts.nextChange(), 17.0);
    toasts.expire(17);
    engine::DrawList later;
    toasts.appendTo(later, window, 1, fonts);
    EXPECT_EQ(boxes(later).size(), 1u);
    toasts.expire(18);
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(toasts.nextChange().has_value());
}

}  // namespace
