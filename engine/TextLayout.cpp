#include "engine/TextLayout.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace engine {
namespace {

struct Line {
    size_t begin = 0;  // index into the code points
    size_t end = 0;    // one past the last unit of the line, line feed excluded
    bool endsWithLineFeed = false;
    float width = 0;
    bool breaksWord = false;  // it ends inside a word that was longer than the line
};

// Widths of runs of the text in ems, from running sums, so that breaking a long text
// into lines costs time in proportion to its length.
class RunWidths {
  public:
    // Keeps references to the text and the metrics, so both must outlive this object.
    RunWidths(const std::u32string& cps, const FontMetrics& m)
        : cps_(cps), m_(m), sums_(cps.size() + 1) {
        for (size_t i = 0; i < cps.size(); ++i) {
            sums_[i + 1] = sums_[i] + m.advance(cps[i]) +
                           (i + 1 < cps.size() ? m.kerning(cps[i], cps[i + 1]) : 0);
        }
    }
    // The width of units begin..end: their advances and the kerning between them.
    float of(size_t begin, size_t end) const {
        if (end <= begin) return 0;
        // The sum up to end already includes the kerning towards the unit after the run, which
        // must come off again. With advances of 0.7 and a kerning of -0.1, the sums are 0, 0.6,
        // 1.3, and the first unit alone gives 0.6 + 0.1 = 0.7.
        const float trailing = end < cps_.size() ? m_.kerning(cps_[end - 1], cps_[end]) : 0;
        return sums_[end] - sums_[begin] - trailing;
    }

  private:
    const std::u32string& cps_;
    const FontMetrics& m_;
    std::vector<float> sums_;
};

// Breaks the text into lines at line feeds and, when wrapping, after the last space or
// hyphen that keeps a line within maxWidth (ems). A word longer than the line is broken.
// Breaking after a hyphen as after a space lets a copy of a text with its spaces written
// as hyphens (the character position probe's) break into the same lines.
std::vector<Line> breakLines(const std::u32string& cps, bool wrap, float maxWidth,
                             const RunWidths& widths) {
    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        size_t hardEnd = start;
        while (hardEnd < cps.size() && cps[hardEnd] != U'\n') ++hardEnd;
        size_t lineStart = start;
        if (wrap) {
            while (widths.of(lineStart, hardEnd) > maxWidth && hardEnd - lineStart > 1) {
                size_t cut = lineStart;
                size_t lastSpace = std::u32string::npos;
                while (cut < hardEnd && widths.of(lineStart, cut + 1) <= maxWidth) {
                    if (cps[cut] == U' ' || cps[cut] == U'-') lastSpace = cut;
                    ++cut;
                }
                size_t lineEnd = lastSpace != std::u32string::npos ? lastSpace + 1
                                                                   : std::max(cut, lineStart + 1);
                lines.push_back({lineStart, lineEnd, false, 0, lastSpace == std::u32string::npos});
                lineStart = lineEnd;
            }
        }
        const bool lineFeed = hardEnd < cps.size();
        lines.push_back({lineStart, hardEnd, lineFeed, 0});
        if (!lineFeed) break;
        start = hardEnd + 1;
    }
    for (auto& line : lines) line.width = widths.of(line.begin, line.end);
    return lines;
}

}  // namespace

TextLayout layoutText(std::string_view text, const TextSettings& settings, Vec2 rectSize,
                      Vec2 pivot, const FontMetrics& metrics) {
    const std::u32string cps = utf8::codePoints(text);
    TextLayout layout;
    float size = std::max(settings.size, 0.0f);
    std::vector<Line> lines;
    const RunWidths widths(cps, metrics);
    const auto fits = [&](float candidate) {
        lines = breakLines(cps, settings.wrap, candidate > 0 ? rectSize.x / candidate : 0, widths);
        float widest = 0;
        for (auto& line : lines) widest = std::max(widest, line.width * candidate);
        const float height = static_cast<float>(lines.size()) * metrics.lineHeight() * candidate *
                             settings.lineSpacing;
        // A text that keeps its words whole shrinks (with bestFit) rather than break one.
        const bool wordsWhole = !settings.keepsWordsWhole ||
                                std::none_of(lines.begin(), lines.end(),
                                             [](const Line& line) { return line.breaksWord; });
        return widest <= rectSize.x + 0.01f && height <= rectSize.y + 0.01f && wordsWhole;
    };
    bool fitted = false;
    if (settings.bestFit && size > 0) {
        const float floor = std::min(settings.minSize, size);
        while (!(fitted = fits(size)) && size > floor) size = std::max(floor, size - 1);
    } else {
        fitted = fits(size);
    }
    layout.size = size;
    if (!fitted && settings.givesWay) return layout;
    layout.lineCount = static_cast<int>(lines.size());

    const float lineHeight = metrics.lineHeight() * size * settings.lineSpacing;
    const float left = -pivot.x * rectSize.x;
    const float bottom = -pivot.y * rectSize.y;
    const float top = bottom + rectSize.y;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float blockTop = top;
    if (settings.vAlign == VAlign::Middle) blockTop = top - (rectSize.y - blockHeight) / 2;
    if (settings.vAlign == VAlign::Bottom) blockTop = bottom + blockHeight;
    const float ascent = metrics.ascent() * size;
    const float descent = metrics.descent() * size;
    const float leading = (lineHeight - (ascent + descent)) / 2;

    layout.vertices.reserve(cps.size() * 4 + lines.size() * 8);
    layout.glyphs.reserve(cps.size());
    const auto quad = [&](float x0, float x1, float baseline) {
        layout.vertices.push_back({x0, baseline + ascent, 0});
        layout.vertices.push_back({x1, baseline + ascent, 0});
        layout.vertices.push_back({x1, baseline - descent, 0});
        layout.vertices.push_back({x0, baseline - descent, 0});
    };
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float width = line.width * size;
        float x = left;
        if (settings.hAlign == HAlign::Center) x = left + (rectSize.x - width) / 2;
        if (settings.hAlign == HAlign::Right) x = left + rectSize.x - width;
        const float baseline = blockTop - lineHeight * static_cast<float>(l) - leading - ascent;
        for (size_t i = line.begin; i < line.end; ++i) {
            const float advance = metrics.advance(cps[i]) * size;
            quad(x, x + advance, baseline);
            layout.glyphs.push_back({cps[i], x, baseline});
            x += advance;
            if (i + 1 < line.end) x += metrics.kerning(cps[i], cps[i + 1]) * size;
        }
        if (line.endsWithLineFeed) {
            quad(x, x, baseline);
            quad(x, x, baseline);
        }
    }
    return layout;
}

}  // namespace engine
