#pragma once

// Frames of the app painted by the SDL painter into pictures in memory, and how far two
// pictures differ.

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "platform/sdl/DrawListPainter.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/WindowUnits.h"

namespace pictures {

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> pixels;  // 0xRRGGBB
    Uint32 at(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)] & 0xffffff; }
};

// A picture of a target's pixels.
inline Picture pictureOf(SDL_Surface& surface) {
    Picture picture{surface.w, surface.h, {}};
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        picture.pixels.insert(picture.pixels.end(), row, row + picture.w);
    }
    return picture;
}

// A target that keeps its pixels from one frame to the next, and its painter.
struct Target {
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    std::unique_ptr<sdl::DrawListPainter> painter;
    Target(int w, int h, sdl::SdlFonts& fonts, sdl::DrawListPainter::Painting painting)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {
        if (renderer) painter = std::make_unique<sdl::DrawListPainter>(*renderer, fonts, painting);
    }
    Picture picture() {
        SDL_RenderFlush(renderer.get());
        return pictureOf(*surface);
    }
};

// The scene's frame painted as the platform paints it, onto a drawable of the units'
// size in pixels, by SDL's software renderer.
inline Picture paint(
    engine::Scene& scene, sdl::SdlFonts& fonts, const sdl::WindowUnits& units,
    sdl::DrawListPainter::Painting painting = sdl::DrawListPainter::Painting::ByRenderer) {
    Picture picture{static_cast<int>(units.drawable.x), static_cast<int>(units.drawable.y), {}};
    sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, picture.w, picture.h, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!surface || !renderer) return picture;
    sdl::DrawListPainter painter(*renderer, fonts, painting);
    painter.setPixelRatio(units.pixelRatio());
    painter.paint(scene.draw());
    SDL_RenderFlush(renderer.get());
    return pictureOf(*surface);
}

// The share of pixels in which a channel differs by more than tolerance (0..255).
inline double differingShare(const Picture& a, const Picture& b, int tolerance = 51) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift : {16, 8, 0}) {
            const int ca = static_cast<int>((a.pixels[i] >> shift) & 0xff);
            const int cb = static_cast<int>((b.pixels[i] >> shift) & 0xff);
            if (std::abs(ca - cb) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
}

}  // namespace pictures
