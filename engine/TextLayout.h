#pragma once

// The text layout generator: lays a string out with a label's settings in a rectangle
// and yields four vertices per unit, in text order, in the label's own coordinates
// (origin at the rectangle's pivot, y up). Drawing and the character position probe use
// this one function, so a highlight box always sits under the glyph that is drawn.

#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

enum class FontFace { Sans, SansBold, Mono, MonoBold };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Font metrics in ems (multiply by the font size for canvas units).
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    virtual float advance(char32_t codePoint) const = 0;
    virtual float kerning(char32_t left, char32_t right) const = 0;
    virtual float ascent() const = 0;   // above the baseline, positive
    virtual float descent() const = 0;  // below the baseline, positive
    virtual float lineHeight() const = 0;
};

// Where the platform's fonts are measured.
class FontSource {
  public:
    virtual ~FontSource() = default;
    virtual const FontMetrics& metrics(FontFace face) const = 0;
};

struct TextSettings {
    FontFace face = FontFace::Sans;
    float size = 32;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;
    // Shrinks the size (down to minSize) until the text fits the rectangle.
    bool bestFit = false;
    float minSize = 8;
    // Lays nothing out, rather than spill out of the rectangle, when the text does not fit
    // even at minSize: for a figure that a legend elsewhere also explains.
    bool givesWay = false;
    // With bestFit: a word longer than the line makes the size shrink rather than break
    // in two (a name); otherwise such a word is broken, as a long own word is.
    bool keepsWordsWhole = false;
    float lineSpacing = 1;
    bool operator==(const TextSettings&) const = default;
};

// One glyph to draw: its code point, its pen position and baseline in label coordinates.
struct GlyphPlacement {
    char32_t codePoint = 0;
    float x = 0;
    float baseline = 0;
};

struct TextLayout {
    std::vector<Vec3> vertices;  // four per unit: top-left, top-right, bottom-right, bottom-left
    std::vector<GlyphPlacement> glyphs;
    float size = 0;  // the font size used, after any best fit
    int lineCount = 0;
};

// Lays text out. A line feed gives two empty quads, the end of its line and the start of
// the next, so that quad 4n + 4k − 8 belongs to unit n on line k, for every line.
TextLayout layoutText(std::string_view text, const TextSettings& settings, Vec2 rectSize,
                      Vec2 pivot, const FontMetrics& metrics);

// Metrics where every glyph has the same advance: the headless backend's font.
class FixedFontMetrics : public FontMetrics {
  public:
    explicit FixedFontMetrics(float advance = 0.6f) : advance_(advance) {}
    float advance(char32_t) const override { return advance_; }
    float kerning(char32_t, char32_t) const override { return 0; }
    float ascent() const override { return 0.8f; }
    float descent() const override { return 0.2f; }
    float lineHeight() const override { return 1.2f; }

  private:
    float advance_;
};

class FixedFontSource : public FontSource {
  public:
    const FontMetrics& metrics(FontFace) const override { return metrics_; }

  private:
    FixedFontMetrics metrics_;
};

}  // namespace engine
