#include "platform/sdl/SdlFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/support/TempFolder.h"

namespace {

struct SdlFontsTest : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

// The rows of a rendered glyph that hold ink, first and last.
std::pair<int, int> inkRows(SDL_Surface& surface) {
    int first = -1, last = -1;
    SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], surface.format, &r, &g, &b, &a);
            if (a > 128) {
                if (first < 0) first = y;
                last = y;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return {first, last};
}

TEST_F(SdlFontsTest, MetricsAreInEmsAndGlyphsSitOnTheLayoutsBaseline) {
    sdl::SdlFonts fonts;
    const engine::FontMetrics& sans = fonts.metrics(engine::FontFace::Sans);
    // DejaVu Sans: 0.93 em above, 0.24 below, lines about 1.16 em apart.
    EXPECT_NEAR(sans.ascent(), 0.93, 0.02);
    EXPECT_NEAR(sans.descent(), 0.24, 0.02);
    EXPECT_GE(sans.lineHeight(), sans.ascent() + sans.descent() - 0.01f);
    EXPECT_NEAR(sans.advance(U'A'), 0.684, 0.01);
    EXPECT_LT(sans.kerning(U'A', U'V'), -0.02);
    EXPECT_EQ(sans.kerning(U'o', U'o'), 0);
    // The monospaced faces give every letter one advance, Turkish ones included.
    const engine::FontMetrics& mono = fonts.metrics(engine::FontFace::Mono);
    for (char32_t c : std::u32string_view(U"iIıİwWğŞ"))
        EXPECT_FLOAT_EQ(mono.advance(c), mono.advance(U'm'));
    EXPECT_GT(fonts.metrics(engine::FontFace::SansBold).advance(U'a'), sans.advance(U'a'));

    // A glyph is placed from the pen position on the baseline: its ink ends on the row
    // above the baseline, and the dotted İ and the cedilla reach above and below it.
    for (int pixels : {17, 40, 96}) {
        SCOPED_TRACE(pixels);
        sdl::RenderedGlyph flat = fonts.render(engine::FontFace::Sans, pixels, U'E');
        ASSERT_TRUE(flat.surface);
        const auto [eTop, eBottom] = inkRows(*flat.surface);
        EXPECT_EQ(flat.top + eBottom, -1);
        EXPECT_NEAR(flat.top + eTop, -0.73 * pixels, 1.5);
        sdl::RenderedGlyph dotted = fonts.render(engine::FontFace::Sans, pixels, U'İ');
        EXPECT_LT(dotted.top + inkRows(*dotted.surface).first, flat.top + eTop - 0.1 * pixels);
        sdl::RenderedGlyph cedilla = fonts.render(engine::FontFace::Sans, pixels, U'ç');
        EXPECT_GT(cedilla.top + inkRows(*cedilla.surface).second, 0.1 * pixels);
    }
    // Letting go of the files' pages read so far changes nothing that is drawn.
    sdl::RenderedGlyph before = fonts.render(engine::FontFace::MonoBold, 40, U'ğ');
    fonts.releaseFilePages();
    sdl::RenderedGlyph after = fonts.render(engine::FontFace::MonoBold, 40, U'ğ');
    ASSERT_TRUE(before.surface && after.surface);
    EXPECT_EQ(inkRows(*before.surface), inkRows(*after.surface));
    EXPECT_EQ(before.top, after.top);
    // A glyph that reaches left of its pen starts its image there.
    EXPECT_LT(fonts.render(engine::FontFace::Sans, 40, U'j').left, 0);
    EXPECT_FALSE(fonts.render(engine::FontFace::Sans, 40, U' ').surface);
    EXPECT_FALSE(fonts.render(engine::FontFace::Sans, 0, U'a').surface);
}

TEST_F(SdlFontsTest, AFontFileThatCannotBeOpenedIsReportedWithItsPath) {
    const TempFolder temp("fqfonts");
    const std::string folder = temp.string();
    const std::string empty = (temp / "empty.ttf").string();
    const std::string text = (temp / "text.ttf").string();
    std::ofstream(empty).close();
    std::ofstream(text) << "not a font\n";
    // A folder given as the font crashed the app inside SDL.
    for (const std::string& path : {std::string("/nonexistent/font.ttf"), empty, text, folder}) {
        SCOPED_TRACE(path);
        try {
            sdl::SdlFonts fonts(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
}

}  // namespace
