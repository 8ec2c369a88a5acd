/*
 * Splits a rounded rectangle into corner squares and whole-pixel bands, and computes the alpha
 * mask that the corner squares show. The two functions share no state but agree on geometry: a
 * square's side is the larger of radius and outline, so the outer arc and the inner edge both end
 * within it. The limited radius, outline and corner stored in the pieces, not the values first
 * asked for, describe the mask that fits.
 */
#include "platform/sdl/RoundedRectPieces.h"

#include <algorithm>

namespace sdl {

RoundedPieces roundedPieces(PixelBox box, int radius, int outline) {
    RoundedPieces pieces;
    if (box.w <= 0 || box.h <= 0) return pieces;
    const int half = std::min(box.w, box.h) / 2;
    radius = std::clamp(radius, 0, half);
    outline = std::max(outline, 0);
    if (outline >= half) outline = 0;
    // Neither value exceeds half the shorter side here, so the squares never overlap; radius 4
    // with outline 6 gives squares of side 6.
    const int c = std::max(radius, outline);
    pieces.radius = radius;
    pieces.outline = outline;
    pieces.corner = radius > 0 ? c : 0;
    const int right = box.x + box.w;
    const int bottom = box.y + box.h;
    pieces.corners = {PixelBox{box.x, box.y, c, c}, PixelBox{right - c, box.y, c, c},
                      PixelBox{right - c, bottom - c, c, c}, PixelBox{box.x, bottom - c, c, c}};
    // Drops empty bands: a 10x10 fill of radius 5 is all corners and has none.
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0) pieces.bands.push_back({x, y, w, h});
    };
    // Square corners need no mask: they are plain rectangles too.
    if (radius == 0) {
        for (const PixelBox& square : pieces.corners) add(square.x, square.y, square.w, square.h);
    }
    if (outline == 0) {
        // For a 20x10 fill of radius 3 the bands are 14x3, 20x4 and 14x3, which with four 3x3
        // corners make exactly 200 pixels.
        add(box.x + c, box.y, box.w - 2 * c, c);
        add(box.x, box.y + c, box.w, box.h - 2 * c);
        add(box.x + c, bottom - c, box.w - 2 * c, c);
    } else {
        add(box.x + c, box.y, box.w - 2 * c, outline);
        add(box.x + c, bottom - outline, box.w - 2 * c, outline);
        add(box.x, box.y + c, outline, box.h - 2 * c);
        add(right - outline, box.y + c, outline, box.h - 2 * c);
    }
    return pieces;
}

std::vector<std::uint8_t> cornerMask(int side, int radius, int outline) {
    std::vector<std::uint8_t> mask(static_cast<size_t>(std::max(side, 0) * std::max(side, 0)));
    // The outer edge is rounded about (radius, radius); the inner edge of an outline is
    // rounded about the same point, or sharp when the outline is the wider.
    const float r = static_cast<float>(radius);
    // Zero when the outline is at least the radius; innerCentre is then the outline itself, and
    // the inner corner comes out sharp.
    const float inner = static_cast<float>(std::max(radius - outline, 0));
    const float innerCentre = static_cast<float>(std::max(radius, outline));
    const auto insideOuter = [&](float x, float y) {
        if (x >= r || y >= r) return true;
        return (x - r) * (x - r) + (y - r) * (y - r) <= r * r;
    };
    const auto insideInner = [&](float x, float y) {
        if (outline == 0) return false;
        if (x < static_cast<float>(outline) || y < static_cast<float>(outline)) return false;
        if (x >= innerCentre || y >= innerCentre) return true;
        return (x - innerCentre) * (x - innerCentre) + (y - innerCentre) * (y - innerCentre) <=
               inner * inner;
    };
    constexpr int samples = 8;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const float x =
                        static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / samples;
                    const float y =
                        static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / samples;
                    if (insideOuter(x, y) && !insideInner(x, y)) ++covered;
                }
            }
            // Adding half of 64 rounds to the nearest value: 32 covered samples give 128, and all
            // 64 give 255.
            mask[static_cast<size_t>(row * side + column)] = static_cast<std::uint8_t>(
                (covered * 255 + samples * samples / 2) / (samples * samples));
        }
    }
    return mask;
}

}  // namespace sdl
