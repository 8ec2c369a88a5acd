#pragma once

// A rounded rectangle, filled or outlined inside its edge, cut into pieces that any
// renderer paints exactly: four antialiased corner squares (one alpha mask, mirrored)
// and plain rectangles for the rest, all in whole pixels and never overlapping, so that
// a translucent colour is blended once everywhere. (SDL's software renderer snaps
// triangle vertices to whole pixels, which leaves gaps in thin outlines drawn as
// triangles at fractional sizes.)

#include <array>
#include <cstdint>
#include <vector>

namespace sdl {

struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelBox&) const = default;
};

struct RoundedPieces {
    int radius = 0;
    int outline = 0;  // 0 for a fill
    int corner = 0;   // side of the masked corner squares; 0 when the corners are square
    // Top-left, top-right, bottom-right, bottom-left; each shows cornerMask mirrored to
    // its side. When the corners are square they are among the bands instead.
    std::array<PixelBox, 4> corners;
    std::vector<PixelBox> bands;
};

// Radius and outline are limited to half the shorter side; an outline that reaches the
// middle makes a fill.
RoundedPieces roundedPieces(PixelBox box, int radius, int outline);

// The alpha (0..255) of the top-left corner square, row by row: the part of the
// pixel covered by the shape, sampled 8x8 times.
std::vector<std::uint8_t> cornerMask(int side, int radius, int outline);

}  // namespace sdl
