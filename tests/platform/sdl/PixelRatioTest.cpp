// A drawable twice the size of its window: the scene is laid out in window units and
// painted over the whole drawable, and a touch where a card is drawn lands on it.

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/sdl/Pictures.h"
#include "tests/support/AppFixture.h"

namespace {

using pictures::Picture;

// Each 2x2 block of pixels averaged into one.
Picture halved(const Picture& large) {
    Picture small{large.w / 2, large.h / 2, {}};
    for (int y = 0; y < small.h; ++y) {
        for (int x = 0; x < small.w; ++x) {
            Uint32 mixed = 0;
            for (int shift : {16, 8, 0}) {
                Uint32 sum = 0;
                for (int dy : {0, 1})
                    for (int dx : {0, 1}) sum += (large.at(2 * x + dx, 2 * y + dy) >> shift) & 0xff;
                mixed |= ((sum + 2) / 4) << shift;
            }
            small.pixels.push_back(mixed);
        }
    }
    return small;
}

class PixelRatio : public AppFixture {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(PixelRatio, ADrawableTwiceTheWindowIsFilledAndTakesTouchesWhereItDraws) {
    sdl::SdlFonts fonts;
    engine::Scene& scene = app->scene();
    const sdl::WindowUnits single{{1280, 720}, {1280, 720}};
    const sdl::WindowUnits twice{{1280, 720}, {2560, 1440}};
    scene.setWindowSize(twice.window);
    const Picture reference = pictures::paint(scene, fonts, single);
    const Picture dense = pictures::paint(scene, fonts, twice);
    ASSERT_EQ(dense.w, 2560);
    // Scaled down to the window, the dense picture is the one at ratio 1; glyphs hinted at
    // twice the size differ only at their edges.
    EXPECT_LT(pictures::differingShare(halved(dense), reference), 0.02);
    // The lower right quarter is drawn too, not left to the background.
    const Uint32 background = dense.at(2, 2);
    int drawn = 0;
    for (int y = 720; y < 1440; y += 4)
        for (int x = 1280; x < 2560; x += 4) drawn += dense.at(x, y) != background ? 1 : 0;
    EXPECT_GT(drawn, 1000);

    // The card of the home row as drawn: the run of non-background pixels through the
    // centre of its place, found in the picture.
    const engine::Rect card = scene.windowRect(app->object("TopMenu/MainMenu/orta"));
    const int cx = static_cast<int>(2 * (card.x + card.w / 2));
    const int cy = static_cast<int>(2 * (card.y + card.h / 2));
    ASSERT_NE(dense.at(cx, cy), background);
    int left = cx, right = cx, top = cy, bottom = cy;
    while (left > 0 && dense.at(left - 1, cy) != background) --left;
    while (right < dense.w - 1 && dense.at(right + 1, cy) != background) ++right;
    while (top > 0 && dense.at(cx, top - 1) != background) --top;
    while (bottom < dense.h - 1 && dense.at(cx, bottom + 1) != background) ++bottom;
    EXPECT_NEAR(right - left + 1, 2 * card.w, 3);
    EXPECT_NEAR(bottom - top + 1, 2 * card.h, 3);

    // A finger there, which SDL reports as a fraction of the window.
    const engine::Vec2 at =
        twice.fromTouch(static_cast<float>(left + right) / 2 / twice.drawable.x,
                        static_cast<float>(top + bottom) / 2 / twice.drawable.y);
    scene.pointerDown(1, at);
    scene.pointerUp(1, at);
    app->advance(2.0f);
    EXPECT_TRUE(list().object().activeInScene());
    EXPECT_FALSE(MainMenu::Instance->object().activeInScene());
}

}  // namespace
