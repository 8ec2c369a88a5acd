#pragma once

// The four font faces on SDL2_ttf: metrics in ems for the text layout, and glyphs
// rendered white at a pixel size for the painter to tint.

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/TextLayout.h"
#include "platform/sdl/FontFile.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

// Metrics of one face, measured once at a large reference size and divided by it.
class TtfMetrics : public engine::FontMetrics {
  public:
    explicit TtfMetrics(FontPtr referenceFont);
    float advance(char32_t codePoint) const override;
    float kerning(char32_t left, char32_t right) const override;
    float ascent() const override { return ascent_; }
    float descent() const override { return descent_; }
    float lineHeight() const override { return lineHeight_; }

  private:
    FontPtr font_;
    float ascent_;
    float descent_;
    float lineHeight_;
    mutable std::unordered_map<char32_t, float> advances_;
    mutable std::unordered_map<unsigned long long, float> kernings_;
};

// One glyph rendered white, or tinted in its colour; its image's top-left corner is
// (left, top) pixels from the pen position on the baseline.
struct RenderedGlyph {
    SurfacePtr surface;
    int left = 0;
    int top = 0;
    bool tinted = false;  // coloured already, rather than white to be modulated
};

// Cuts an ARGB8888 glyph image down to the pixels that are not fully transparent, and
// moves its corner to match; drops an image with none. Glyph images are as tall as the
// font's line, most of it empty: a cached glyph then holds, and a blit blends, only ink.
void trimToInk(RenderedGlyph& glyph);

class SdlFonts : public engine::FontSource {
  public:
    static constexpr int referencePixels = 256;

    // Opens the faces; proportionalPath, when not empty, replaces the file of the
    // proportional faces (the bold one is then emboldened by SDL_ttf). Throws
    // std::runtime_error when a file cannot be opened. Needs TTF_Init.
    explicit SdlFonts(const std::string& proportionalPath = {});

    const engine::FontMetrics& metrics(engine::FontFace face) const override;
    // An empty surface for a glyph with nothing to draw (a space, a zero size).
    RenderedGlyph render(engine::FontFace face, int pixelSize, char32_t codePoint);
    // The file a face is read from.
    const std::string& fileOf(engine::FontFace face) const {
        return faces_[static_cast<size_t>(face)].path;
    }
    // Lets go of the font files' pages read so far (see FontFile::releasePages).
    void releaseFilePages() const;

  private:
    struct Face {
        std::string path;
        bool synthesizeBold = false;
        std::shared_ptr<FontFile> file;  // outlives the fonts read from it
        FontPtr renderFont;              // resized to each glyph's pixel size as needed
        int renderSize = 0;
        std::unique_ptr<TtfMetrics> metrics;
    };
    std::array<Face, 4> faces_;
};

}  // namespace sdl
