// The painter's two ways of painting a frame, geometry batches over a texture atlas (for
// GPU renderers) and direct fills and copies (for the software renderer), give the same
// picture; the atlas packs images without overlap and starts again when it is full.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "tests/platform/sdl/Pictures.h"
#include "tests/support/AppFixture.h"

namespace {

using Painting = sdl::DrawListPainter::Painting;

class DrawListPainterTest : public AppFixture {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The share of pixels in which the batched and the direct painting differ at all
    // (beyond rounding), at a pixel ratio.
    double batchedAgainstDirect(float ratio) {
        const sdl::WindowUnits units{{1280, 720}, {1280 * ratio, 720 * ratio}};
        const pictures::Picture direct =
            pictures::paint(app->scene(), fonts, units, Painting::Direct);
        const pictures::Picture batched =
            pictures::paint(app->scene(), fonts, units, Painting::Batched);
        return pictures::differingShare(direct, batched, 8);
    }

    sdl::SdlFonts fonts;
};

TEST_F(DrawListPainterTest, BatchesPaintWhatDirectPaintingDoes) {
    // The main menu: cards with rounded corners and outlines, text of several faces.
    EXPECT_LT(batchedAgainstDirect(1), 0.001);
    EXPECT_LT(batchedAgainstDirect(1.5f), 0.001);
    // The typing screen with its keyboard and boxes of three colours.
    play("orta", 0);
    typeOnScreen("KKA");
    app->advance(0.1f);
    EXPECT_LT(batchedAgainstDirect(1), 0.001);
}

TEST_F(DrawListPainterTest, BatchesKeepToTheClipOfAScrolledList) {
    // Words enough for a list longer than its view, scrolled so that cells are cut.
    std::string words = "kelime0";
    for (int i = 1; i < 80; ++i) words += "|kelime" + std::to_string(i);
    prefs.setString(storedKeys::ownWords, words);
    start();
    choose("kelimeleriSenBelirle");
    ASSERT_TRUE(list().object().activeInScene());
    app->scene().wheel({640, 400}, -2.5f);
    app->advance(0.1f);
    EXPECT_LT(batchedAgainstDirect(1), 0.001);
}

TEST_F(DrawListPainterTest, RepaintingWhatChangedGivesTheWholeFrameInEitherPainting) {
    for (const bool map : {false, true}) {
        // With a physical keyboard the keys stay as a map, where a typed key flashes and the
        // next one is ringed, far down the list from the boxes.
        SCOPED_TRACE(map ? "keyboard map" : "on-screen keys");
        prefs.values[storedKeys::keyboardSelectOTG] = map ? storedKeys::physicalKeyboardOn : "";
        start();
        play("orta", 0);
        app->advance(0.1f);
        for (Painting painting : {Painting::Direct, Painting::Batched}) {
            SCOPED_TRACE(painting == Painting::Direct ? "direct" : "batched");
            pictures::Target kept(1280, 720, fonts, painting);
            pictures::Target whole(1280, 720, fonts, painting);
            ASSERT_TRUE(kept.painter && whole.painter);
            engine::DrawList shown = app->scene().draw();
            kept.painter->paint(shown);
            // A right key, a wrong one and a blink: each frame repainted over the last.
            for (const char* key : {"K", "A", ""}) {
                if (*key != '\0') judge(key);
                app->advance(0.45f);
                const engine::DrawList next = app->scene().draw();
                ASSERT_NE(next, shown);
                const std::vector<SDL_Rect> changed =
                    kept.painter->paintChanges(next, shown, {0, 0, 1280, 720});
                EXPECT_FALSE(changed.empty());
                // Only the places that changed are repainted, not the keyboard between.
                long area = 0;
                for (const SDL_Rect& part : changed) area += static_cast<long>(part.w) * part.h;
                EXPECT_LT(area, 1280L * 720 / 8);
                whole.painter->paint(next);
                EXPECT_LT(pictures::differingShare(kept.picture(), whole.picture(), 8), 0.0001);
                shown = next;
            }
        }
    }
}

TEST_F(DrawListPainterTest, BatchesPlainFillsBeforeTheAtlasHasAPage) {
    // A frame of square fills alone, painted whole and then in part, gives the atlas no
    // image: its fills once read a page that had not been made.
    engine::DrawList frame;
    frame.background = {0.1f, 0.2f, 0.3f, 1};
    frame.commands = {engine::DrawRect{{10, 10, 60, 40}, {1, 0, 0, 1}},
                      engine::DrawRect{{40, 20, 50, 50}, {0, 1, 0, 0.5f}}};
    engine::DrawList next = frame;
    std::get<engine::DrawRect>(next.commands[1]).color = {0, 0, 1, 1};
    pictures::Target direct(128, 96, fonts, Painting::Direct);
    pictures::Target batched(128, 96, fonts, Painting::Batched);
    ASSERT_TRUE(direct.painter && batched.painter);
    for (pictures::Target* target : {&direct, &batched}) {
        target->painter->paint(frame);
        target->painter->paintChanges(next, frame, {0, 0, 128, 96});
    }
    EXPECT_LT(pictures::differingShare(direct.picture(), batched.picture(), 8), 0.0001);
}

TEST(TextureAtlas, PacksImagesApartFillsPagesInTurnAndStartsAgainWhenCleared) {
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    sdl::TextureAtlas atlas(*renderer, 64, 2);
    const std::vector<Uint32> image(20 * 20, 0xff00ff00u);
    std::vector<sdl::TextureAtlas::Slot> slots;
    while (auto slot = atlas.add(image.data(), 20 * 4, 20, 20)) slots.push_back(*slot);
    // A page holds three rows of three, less one beside the white block, and a page is
    // made only when the one before is full.
    ASSERT_EQ(slots.size(), 16u);
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i].page, i < 8 ? 0 : 1) << i;
        const SDL_Rect& box = slots[i].box;
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= 64 && box.y + box.h <= 64);
        // Apart from the white block and from each other, by a pixel at least.
        EXPECT_FALSE(box.x < 3 && box.y < 3) << i;
        for (size_t j = 0; j < i; ++j) {
            if (slots[j].page != slots[i].page) continue;
            const SDL_Rect grown{slots[j].box.x, slots[j].box.y, slots[j].box.w + 1,
                                 slots[j].box.h + 1};
            EXPECT_FALSE(SDL_HasIntersection(&grown, &box)) << i << " and " << j;
        }
    }
    EXPECT_NE(atlas.page(0), atlas.page(1));
    // Larger than a page: never.
    const std::vector<Uint32> large(65 * 2, 0);
    EXPECT_FALSE(atlas.add(large.data(), 65 * 4, 65, 2));
    atlas.clear();
    const auto again = atlas.add(image.data(), 20 * 4, 20, 20);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->page, 0);
    EXPECT_EQ(again->box.x, slots[0].box.x);
    EXPECT_EQ(again->box.y, slots[0].box.y);
}

TEST(TextureAtlas, ImagesHeldForOneUploadLandAsImagesSentOneByOne) {
    // Images of several sizes over several shelves and two pages, added to one atlas while
    // it holds its uploads and to another that sends each at once.
    struct Target {
        sdl::SurfacePtr surface{
            SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)};
        sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
        sdl::TextureAtlas atlas{*renderer, 64, 2};
    };
    Target held, sent;
    ASSERT_TRUE(held.renderer && sent.renderer) << SDL_GetError();
    held.atlas.hold();
    std::vector<sdl::TextureAtlas::Slot> slots;
    for (int i = 0; i < 24; ++i) {
        const int w = 8 + (i * 5) % 11, h = 6 + (i * 7) % 13;
        const std::vector<Uint32> image(static_cast<size_t>(w * h), 0xff000000u | (i * 0x111111u));
        const auto a = held.atlas.add(image.data(), w * 4, w, h);
        const auto b = sent.atlas.add(image.data(), w * 4, w, h);
        ASSERT_TRUE(a && b) << i;
        EXPECT_EQ(a->page, b->page);
        EXPECT_TRUE(SDL_RectEquals(&a->box, &b->box)) << i;
        slots.push_back(*a);
    }
    ASSERT_EQ(slots.back().page, 1);
    held.atlas.sendHeld();
    // Each page drawn as it is onto its target: every image, and the white block, alike.
    for (int page = 0; page < 2; ++page) {
        for (Target* target : {&held, &sent}) {
            SDL_SetTextureBlendMode(target->atlas.page(page), SDL_BLENDMODE_NONE);
            SDL_RenderCopy(target->renderer.get(), target->atlas.page(page), nullptr, nullptr);
            SDL_RenderFlush(target->renderer.get());
        }
        const auto pixel = [](const Target& target, int x, int y) {
            return static_cast<const Uint32*>(target.surface->pixels)[y * 64 + x];
        };
        std::vector<SDL_Rect> boxes{{0, 0, 2, 2}};
        for (const auto& slot : slots)
            if (slot.page == page) boxes.push_back(slot.box);
        for (const SDL_Rect& box : boxes) {
            for (int y = box.y; y < box.y + box.h; ++y) {
                for (int x = box.x; x < box.x + box.w; ++x)
                    ASSERT_EQ(pixel(held, x, y), pixel(sent, x, y))
                        << page << ": " << x << "," << y;
            }
        }
    }
}

}  // namespace
