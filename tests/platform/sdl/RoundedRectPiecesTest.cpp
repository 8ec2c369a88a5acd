#include "platform/sdl/RoundedRectPieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Paints the pieces as the painter does (corners mirrored from the mask, bands at full
// alpha) into a grid that counts how often each pixel is painted.
struct Canvas {
    int w, h;
    std::vector<int> alpha;  // sum of the alphas painted on each pixel
    std::vector<int> times;  // how many pieces painted each pixel
    Canvas(int width, int height)
        : w(width), h(height), alpha(static_cast<size_t>(w * h)), times(alpha.size()) {}

    void paint(const sdl::RoundedPieces& pieces) {
        const int side = pieces.corner;
        const std::vector<std::uint8_t> mask = sdl::cornerMask(side, pieces.radius, pieces.outline);
        for (size_t c = 0; c < 4 && side > 0; ++c) {
            const sdl::PixelBox& to = pieces.corners[c];
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const int mx = c == 1 || c == 2 ? side - 1 - x : x;
                    const int my = c == 2 || c == 3 ? side - 1 - y : y;
                    put(to.x + x, to.y + y, mask[static_cast<size_t>(my * side + mx)]);
                }
            }
        }
        for (const sdl::PixelBox& band : pieces.bands) {
            for (int y = band.y; y < band.y + band.h; ++y) {
                for (int x = band.x; x < band.x + band.w; ++x) put(x, y, 255);
            }
        }
    }
    void put(int x, int y, int a) {
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h) << x << ", " << y;
        alpha[static_cast<size_t>(y * w + x)] += a;
        ++times[static_cast<size_t>(y * w + x)];
    }
    float area() const {
        float total = 0;
        for (int a : alpha) total += static_cast<float>(a) / 255;
        return total;
    }
    int at(int x, int y) const { return alpha[static_cast<size_t>(y * w + x)]; }
};

float roundedArea(float w, float h, float r) {
    return w * h - (4 - pi) * r * r;
}

TEST(RoundedRectPieces, PaintEveryPixelOfTheShapeOnceWithTheRightCoverage) {
    struct Case {
        int w, h, radius, outline;
        float expected;
    };
    const Case cases[] = {
        {100, 40, 0, 0, 100 * 40},
        {100, 40, 10, 0, roundedArea(100, 40, 10)},
        // A radius past half the shorter side makes a pill.
        {100, 40, 500, 0, roundedArea(100, 40, 20)},
        {100, 40, 0, 3, 100 * 40 - 94 * 34},
        // The outline's inner edge is rounded about the same centres as the outer one.
        {100, 40, 10, 3, roundedArea(100, 40, 10) - roundedArea(94, 34, 7)},
        // An outline wider than the radius has a sharp inner edge.
        {100, 40, 2, 6, roundedArea(100, 40, 2) - 88 * 28},
        {100, 40, 10, 1, roundedArea(100, 40, 10) - roundedArea(98, 38, 9)},
        // An outline that reaches the middle fills the shape.
        {100, 40, 10, 20, roundedArea(100, 40, 10)},
        {7, 5, 3, 0, roundedArea(7, 5, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " radius " << c.radius << " outline " << c.outline);
        Canvas canvas(c.w + 4, c.h + 4);
        canvas.paint(sdl::roundedPieces({2, 2, c.w, c.h}, c.radius, c.outline));
        EXPECT_NEAR(canvas.area(), c.expected, 0.5f + c.expected * 0.002f);
        for (size_t i = 0; i < canvas.times.size(); ++i) {
            // Painted at most once, so a translucent colour is blended once.
            ASSERT_LE(canvas.times[i], 1) << "pixel " << i % canvas.w << ", " << i / canvas.w;
        }
        // The box's corner pixel is (nearly) empty when rounded, its edge middles are full.
        EXPECT_EQ(canvas.at(2 + c.w / 2, 2), 255);
        EXPECT_EQ(canvas.at(2, 2 + c.h / 2), 255);
        EXPECT_EQ(canvas.at(1 + c.w, 2 + c.h / 2), 255);
        EXPECT_EQ(canvas.at(2 + c.w / 2, 1 + c.h), 255);
        if (std::min(c.radius, c.h / 2) >= 3) {
            EXPECT_LT(canvas.at(2, 2), 20);
        }
    }
    EXPECT_TRUE(sdl::roundedPieces({0, 0, 0, 10}, 4, 0).bands.empty());
}

}  // namespace
