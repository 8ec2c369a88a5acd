// Fuzz target: the text layout on arbitrary bytes with settings taken from the first
// bytes. It must give four vertices per unit (two quads more per line feed), one glyph
// per unit that is not a line feed, finite positions, and a size within the fit's range.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/TextLayout.h"
#include "engine/Utf8.h"

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "text_layout: %s\n", what);
    std::abort();
}

// Advances and kerning that vary by code point, some of them zero or negative.
class UnevenMetrics : public engine::FontMetrics {
  public:
    float advance(char32_t c) const override { return static_cast<float>(c % 7) * 0.2f; }
    float kerning(char32_t l, char32_t r) const override {
        return ((l + r) % 5 == 0) ? -0.3f : 0.0f;
    }
    float ascent() const override { return 0.8f; }
    float descent() const override { return 0.2f; }
    float lineHeight() const override { return 1.2f; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    engine::TextSettings settings;
    settings.size = static_cast<float>(data[0] % 129);
    settings.minSize = static_cast<float>(data[1] % 40);
    settings.wrap = (data[2] & 1) != 0;
    settings.bestFit = (data[2] & 2) != 0;
    settings.hAlign = static_cast<engine::HAlign>((data[2] >> 2) % 3);
    settings.vAlign = static_cast<engine::VAlign>((data[2] >> 4) % 3);
    settings.lineSpacing = 0.5f + static_cast<float>(data[3] % 4) * 0.5f;
    const engine::Vec2 rect{static_cast<float>(data[4]) * 8, static_cast<float>(data[5]) * 2};
    const std::string_view text(reinterpret_cast<const char*>(data + 6), size - 6);

    static const engine::FixedFontMetrics fixed;
    static const UnevenMetrics uneven;
    const engine::FontMetrics& metrics =
        (data[3] & 8) != 0 ? static_cast<const engine::FontMetrics&>(uneven) : fixed;
    const engine::TextLayout layout =
        engine::layoutText(text, settings, rect, {0.5f, 0.5f}, metrics);

    const std::u32string points = engine::utf8::codePoints(text);
    size_t lineFeeds = 0;
    for (char32_t c : points) lineFeeds += c == U'\n' ? 1 : 0;
    check(layout.vertices.size() == 4 * points.size() + 4 * lineFeeds,
          "not four vertices per unit");
    check(layout.glyphs.size() == points.size() - lineFeeds, "not one glyph per unit");
    for (const engine::Vec3& v : layout.vertices)
        check(std::isfinite(v.x) && std::isfinite(v.y), "a vertex is not finite");
    check(layout.size <= settings.size &&
              layout.size >= std::min(settings.minSize, settings.size) - 0.001f,
          "the fitted size is out of range");
    check(layout.lineCount >= static_cast<int>(lineFeeds) + 1, "fewer lines than line feeds");
    return 0;
}
