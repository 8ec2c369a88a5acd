#pragma once

// Paints an engine::DrawList with an SDL_Renderer: rectangles as plain fills with
// antialiased corner textures (cached by size, tinted per draw), glyphs from a texture
// cache keyed by face, pixel size and code point and tinted per draw, and clip
// rectangles.

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/RoundedRectPieces.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

class DrawListPainter {
public:
    DrawListPainter(SDL_Renderer& renderer, SdlFonts& fonts);

    // Clears to the list's background and paints its commands; the caller presents.
    void paint(const engine::DrawList& list);
    size_t cachedGlyphCount() const { return glyphs_.size(); }

private:
    struct CachedGlyph {
        TexturePtr texture;  // null for a glyph with nothing to draw
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    void paintRect(const engine::DrawRect& rect);
    void paintGlyph(const engine::DrawGlyph& glyph);
    void paintClip(const engine::DrawClip& clip);
    const CachedGlyph& glyph(engine::FontFace face, int pixelSize, char32_t codePoint);
    SDL_Texture* cornerTexture(const RoundedPieces& pieces);
    using CornerKey = std::tuple<int, int, int>;  // side, radius, outline

    SDL_Renderer& renderer_;
    SdlFonts& fonts_;
    std::unordered_map<std::uint64_t, CachedGlyph> glyphs_;
    std::vector<SDL_Rect> clips_;
    std::map<CornerKey, TexturePtr> corners_;
    std::vector<SDL_Rect> bands_;
};

}  // namespace sdl
