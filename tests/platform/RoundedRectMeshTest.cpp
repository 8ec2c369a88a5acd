#include "platform/sdl/RoundedRectMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The painted area: each triangle's area times its mean alpha, which is exact for the
// linear alpha ramp of the soft edge.
float coverage(const sdl::Mesh& mesh) {
    float total = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        total += area * (a.alpha + b.alpha + c.alpha) / 3;
    }
    return total;
}

float roundedArea(float w, float h, float r) {
    return w * h - (4 - std::numbers::pi_v<float>) * r * r;
}

TEST(RoundedRectMesh, CoversTheRoundedRectangleAndStaysWithinItsSoftEdge) {
    struct Case {
        float w, h, radius, outline, expected;
    };
    const Case cases[] = {
        {100, 40, 0, 0, roundedArea(100, 40, 0)},
        {100, 40, 10, 0, roundedArea(100, 40, 10)},
        // A radius past half the shorter side makes a pill, not a bow tie.
        {100, 40, 500, 0, roundedArea(100, 40, 20)},
        // An outline is drawn inside the edge: the shape less the one inset by its width.
        {100, 40, 10, 3, roundedArea(100, 40, 10) - roundedArea(94, 34, 7)},
        {100, 40, 2, 6, roundedArea(100, 40, 2) - roundedArea(88, 28, 0)},
        {100, 40, 10, 0.5f, roundedArea(100, 40, 10) - roundedArea(99, 39, 9.5f)},
        // An outline as wide as half the box fills it.
        {100, 40, 10, 25, roundedArea(100, 40, 10)},
    };
    for (const Case& c : cases) {
        const engine::Rect box{12.5f, 7, c.w, c.h};
        const sdl::Mesh mesh = sdl::roundedRectMesh(box, c.radius, c.outline);
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " outline " << c.outline);
        EXPECT_NEAR(coverage(mesh), c.expected, c.expected * 0.01f);
        for (const auto& v : mesh.vertices) {
            EXPECT_GE(v.x, box.x - 0.51f);
            EXPECT_LE(v.x, box.x + box.w + 0.51f);
            EXPECT_GE(v.y, box.y - 0.51f);
            EXPECT_LE(v.y, box.y + box.h + 0.51f);
        }
        if (c.outline > 0) continue;
        // The corners alone and the cross of plain rectangles make up the same shape,
        // with no gap between them (the cross's two bands overlap in the middle).
        const sdl::Mesh corners =
            sdl::roundedRectMesh(box, c.radius, 0, sdl::Interior::CornersOnly);
        const sdl::Cross cross = sdl::interiorCross(box, c.radius);
        const float crossArea = cross.wide.w * cross.wide.h + cross.tall.w * cross.tall.h -
                                cross.tall.w * cross.wide.h;
        EXPECT_NEAR(coverage(corners) + crossArea, c.expected, c.expected * 0.01f);
    }
    EXPECT_TRUE(sdl::roundedRectMesh({0, 0, 0, 10}, 4).indices.empty());
}

}  // namespace
