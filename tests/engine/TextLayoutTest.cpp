/*
 * Checks where laid-out text puts its quads, using fixed glyph widths so that expected positions
 * can be worked out by hand. Each test passes a string, settings, a rectangle size and a pivot to
 * layoutText, then reads the resulting vertices, four to a unit. Coordinates are relative to the
 * pivot, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/TextLayout.h"

using namespace engine;

namespace {

// Widths are fractions of the font size: at size 10 a space takes 3, W takes 9 and other
// characters 5.
struct TableMetrics : FontMetrics {
    float advance(char32_t cp) const override {
        return cp == U' ' ? 0.3f : cp == U'W' ? 0.9f : 0.5f;
    }
    float kerning(char32_t, char32_t) const override { return 0; }
    float ascent() const override { return 0.8f; }
    float descent() const override { return 0.2f; }
    float lineHeight() const override { return 1.2f; }
};

float centreX(const TextLayout& layout, int unit) {
    float sum = 0;
    for (int i = 0; i < 4; ++i) sum += layout.vertices[unit * 4 + i].x;
    return sum / 4;
}

TEST(TextLayout, FourVerticesPerUnitAdvancingLeftToRight) {
    TextSettings settings;
    settings.size = 10;
    const TextLayout layout =
        layoutText("AWİ ı", settings, {400, 50}, {0.5f, 0.5f}, TableMetrics{});
    ASSERT_EQ(layout.vertices.size(), 5u * 4);
    for (int i = 1; i < 5; ++i) EXPECT_GT(centreX(layout, i), centreX(layout, i - 1));
    EXPECT_FLOAT_EQ(layout.vertices[4].x,
                    layout.vertices[1].x);  // each quad starts where the last ended
    // Centred: the text's middle is the pivot.
    const float width = (0.5f + 0.9f + 0.5f + 0.3f + 0.5f) * 10;
    EXPECT_FLOAT_EQ(layout.vertices[0].x, -width / 2);
}

TEST(TextLayout, WrapsAtSpacesIntoLinesAndLineFeedsAddTwoQuads) {
    TextSettings settings;
    settings.size = 10;
    settings.wrap = true;
    settings.hAlign = HAlign::Left;
    // Each word is 20 wide and the space 3, so 43 does not fit in 30. The space at the break keeps
    // its quad, which makes nine units.
    const TextLayout wrapped = layoutText("AAAA AAAA", settings, {30, 100}, {0, 1}, TableMetrics{});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(wrapped.vertices.size(), 9u * 4);
    EXPECT_FLOAT_EQ(wrapped.vertices[5 * 4].x, 0);  // the second word starts the second line
    EXPECT_LT(wrapped.vertices[5 * 4].y, wrapped.vertices[0].y);

    const TextLayout lines = layoutText("A\nB", settings, {200, 100}, {0, 1}, TableMetrics{});
    ASSERT_EQ(lines.vertices.size(), 4u * 4);  // A, two for the line feed, B
    // Comes to 12, the first vertex of unit 3, as both quads of the line feed come before B.
    const int b = 4 * 3 + 4 * 2 - 8;           // unit 3 on line 2
    EXPECT_FLOAT_EQ(lines.vertices[b].x, 0);
    EXPECT_LT(lines.vertices[b].y, lines.vertices[0].y);
}

TEST(TextLayout, SpaceAndHyphenSitAtTheSameAdvanceWhenTheFontGivesThemOneWidth) {
    TextSettings settings;
    settings.size = 20;
    const FixedFontMetrics mono;
    const TextLayout spaced = layoutText("AB CD", settings, {500, 60}, {0.5f, 0.5f}, mono);
    const TextLayout dashed = layoutText("AB-CD", settings, {500, 60}, {0.5f, 0.5f}, mono);
    EXPECT_EQ(spaced.vertices, dashed.vertices);
}

TEST(TextLayout, BestFitShrinksALongLineIntoItsRectangle) {
    TextSettings settings;
    settings.size = 40;
    settings.bestFit = true;
    settings.minSize = 4;
    // At size 40 the line would be 20 * 0.5 * 40 = 400 wide, twice the rectangle.
    const TextLayout layout =
        layoutText("AAAAAAAAAAAAAAAAAAAA", settings, {200, 60}, {0.5f, 0.5f}, TableMetrics{});
    EXPECT_LT(layout.size, 40);
    EXPECT_GE(layout.vertices.front().x, -100.01f);
    // Third from the end is vertex 1 of the last quad, on its right edge.
    EXPECT_LE(layout.vertices[layout.vertices.size() - 3].x, 100.01f);
}

}  // namespace
