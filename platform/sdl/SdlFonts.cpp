/*
 * Gives each face two fonts read from the same file: an unhinted one at the reference size, whose
 * measures are divided into ems, and a lightly hinted one that render() resizes for each glyph.
 * The constructor opens them all, and faces with the same path share one FontFile. The const
 * metrics fill caches and render() changes the font's size, so calls from several threads must not
 * overlap.
 */
#include "platform/sdl/SdlFonts.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "engine/FontFiles.h"

namespace sdl {
namespace {

FontPtr openFont(const FontFile& file, const std::string& path, int pixels, bool bold) {
    // The 1 hands the stream over to SDL_ttf, which closes it together with the font.
    FontPtr font(TTF_OpenFontRW(file.stream(), 1, pixels));
    if (!font) throw std::runtime_error("cannot open the font " + path + ": " + TTF_GetError());
    if (bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    return font;
}

}  // namespace

TtfMetrics::TtfMetrics(FontPtr referenceFont) : font_(std::move(referenceFont)) {
    // Unhinted, so that the advances are the design's and not rounded for one size.
    TTF_SetFontHinting(font_.get(), TTF_HINTING_NONE);
    TTF_SetFontKerning(font_.get(), 1);
    const float em = SdlFonts::referencePixels;
    ascent_ = static_cast<float>(TTF_FontAscent(font_.get())) / em;
    // SDL_ttf gives the descent as a negative number below the baseline; here it is kept positive:
    // -64 pixels become 0.25 em.
    descent_ = static_cast<float>(-TTF_FontDescent(font_.get())) / em;
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_.get())) / em;
}

float TtfMetrics::advance(char32_t codePoint) const {
    auto found = advances_.find(codePoint);
    if (found != advances_.end()) return found->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // A glyph that cannot be measured gets a width of 0, which is cached like any other.
    if (TTF_GlyphMetrics32(font_.get(), codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        advance = 0;
    }
    // An advance of 128 pixels at the reference size of 256 is 0.5 em, so 10 pixels for text of
    // size 20.
    const float ems = static_cast<float>(advance) / SdlFonts::referencePixels;
    advances_.emplace(codePoint, ems);
    return ems;
}

float TtfMetrics::kerning(char32_t left, char32_t right) const {
    // The left character fills the upper 32 bits, so a pair and its reverse have different keys.
    const unsigned long long key = (static_cast<unsigned long long>(left) << 32) | right;
    auto found = kernings_.find(key);
    if (found != kernings_.end()) return found->second;
    const float ems = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_.get(), left, right)) /
                      SdlFonts::referencePixels;
    kernings_.emplace(key, ems);
    return ems;
}

SdlFonts::SdlFonts(const std::string& proportionalPath) {
    using engine::FontFace;
    const bool replaced = !proportionalPath.empty();
    faces_[static_cast<int>(FontFace::Sans)].path =
        replaced ? proportionalPath : engine::defaultFontFile(FontFace::Sans);
    faces_[static_cast<int>(FontFace::SansBold)].path =
        replaced ? proportionalPath : engine::defaultFontFile(FontFace::SansBold);
    // One replacement file serves both proportional faces, so the bold one has to be made from it,
    // for its metrics as well as its glyphs.
    faces_[static_cast<int>(FontFace::SansBold)].synthesizeBold = replaced;
    faces_[static_cast<int>(FontFace::Mono)].path = engine::defaultFontFile(FontFace::Mono);
    faces_[static_cast<int>(FontFace::MonoBold)].path = engine::defaultFontFile(FontFace::MonoBold);
    for (Face& face : faces_) {
        // Faces that share a file share its bytes.
        for (const Face& other : faces_) {
            // Faces later in the array have no file yet and are passed over; they find this one
            // when their turn comes.
            if (&other != &face && other.file && other.path == face.path) face.file = other.file;
        }
        if (!face.file) face.file = std::make_shared<FontFile>(face.path);
        face.metrics = std::make_unique<TtfMetrics>(
            openFont(*face.file, face.path, referencePixels, face.synthesizeBold));
        // Opened now, so that drawing never meets a font it cannot open.
        face.renderSize = 32;
        face.renderFont = openFont(*face.file, face.path, face.renderSize, face.synthesizeBold);
        TTF_SetFontHinting(face.renderFont.get(), TTF_HINTING_LIGHT);
    }
}

void SdlFonts::releaseFilePages() const {
    for (const Face& face : faces_) face.file->releasePages();
}

const engine::FontMetrics& SdlFonts::metrics(engine::FontFace face) const {
    return *faces_[static_cast<int>(face)].metrics;
}

RenderedGlyph SdlFonts::render(engine::FontFace faceName, int pixelSize, char32_t codePoint) {
    RenderedGlyph glyph;
    if (pixelSize < 1 || codePoint == U' ') return glyph;
    Face& face = faces_[static_cast<int>(faceName)];
    // Resizing makes SDL_ttf drop the glyphs it has cached, so it is done only for a new size.
    // renderSize changes after a success only, so a failed size is tried again.
    if (face.renderSize != pixelSize) {
        if (TTF_SetFontSize(face.renderFont.get(), pixelSize) != 0) return glyph;
        face.renderSize = pixelSize;
    }
    TTF_Font* font = face.renderFont.get();
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return glyph;
    glyph.surface.reset(TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}));
    // SDL_ttf puts the baseline at the font's ascent from the top, and starts the image at
    // the pen position or, for a glyph that reaches left of it, at its left edge.
    glyph.left = std::min(0, minX);
    glyph.top = -TTF_FontAscent(font);
    trimToInk(glyph);
    return glyph;
}

// Finds the smallest box around the pixels with any alpha, then copies that box to a new surface.
void trimToInk(RenderedGlyph& glyph) {
    SDL_Surface* surface = glyph.surface.get();
    // The pixels are read directly as 32-bit values with alpha in the top byte; an image of
    // another format, or one that needs locking, stays whole.
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(surface)) {
        return;
    }
    const auto row = [surface](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                               static_cast<ptrdiff_t>(y) * surface->pitch);
    };
    // The bounds start inside out, so bottom is still -1 after the scan when no pixel had ink.
    int top = surface->h, bottom = -1, left = surface->w, right = -1;
    for (int y = 0; y < surface->h; ++y) {
        const Uint32* pixels = row(y);
        for (int x = 0; x < surface->w; ++x) {
            if ((pixels[x] >> 24) == 0) continue;
            top = std::min(top, y);
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (bottom < 0) {
        glyph.surface.reset();
        return;
    }
    const int w = right - left + 1, h = bottom - top + 1;
    if (w == surface->w && h == surface->h) return;
    SurfacePtr ink(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    // Without memory for the copy the full image stays, and its offsets still fit it.
    if (!ink) return;
    // Copied row by row, since the two surfaces may have different pitches.
    for (int y = 0; y < h; ++y) {
        std::memcpy(static_cast<Uint8*>(ink->pixels) + static_cast<ptrdiff_t>(y) * ink->pitch,
                    row(top + y) + left, static_cast<size_t>(w) * sizeof(Uint32));
    }
    glyph.surface = std::move(ink);
    // Keeps the ink in place relative to the pen: an image at (0, -24) whose ink starts at column
    // 2, row 6 moves to (2, -18).
    glyph.left += left;
    glyph.top += top;
}

}  // namespace sdl
