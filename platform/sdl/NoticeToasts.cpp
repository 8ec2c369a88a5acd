/*
 * Holds short messages for a set time and draws them as a stack of rounded boxes, centred near the
 * bottom of the window. The list runs from oldest to newest, which decides both what is dropped
 * when it is full and where each box sits. Drawing does not look at the time, so expire must run
 * first or an overdue toast is still shown.
 */
#include "platform/sdl/NoticeToasts.h"

#include <algorithm>

namespace sdl {

void NoticeToasts::add(const std::string& message, double now) {
    // A repeated message replaces its earlier toast, so it restarts its time and moves to the
    // newest place.
    std::erase_if(toasts_, [&](const Toast& toast) { return toast.message == message; });
    toasts_.push_back({message, now + showSeconds});
    if (toasts_.size() > maxShown) toasts_.erase(toasts_.begin());
}

void NoticeToasts::expire(double now) {
    std::erase_if(toasts_, [&](const Toast& toast) { return toast.until <= now; });
}

std::optional<double> NoticeToasts::nextChange() const {
    std::optional<double> next;
    for (const Toast& toast : toasts_) {
        if (!next || toast.until < *next) next = toast.until;
    }
    return next;
}

void NoticeToasts::appendTo(engine::DrawList& list, engine::Vec2 window, float scale,
                            const engine::FontSource& fonts) const {
    const float size = 22 * std::clamp(scale, 0.7f, 3.0f);
    const float padding = size * 0.6f;
    // The floor keeps narrow windows usable: at scale 1 a window 100 wide would leave 53.6, so 88
    // is used.
    const float maxWidth = std::max(window.x * 0.8f - 2 * padding, size * 4);
    engine::TextSettings settings;
    settings.size = size;
    settings.wrap = true;
    settings.hAlign = engine::HAlign::Center;
    settings.vAlign = engine::VAlign::Top;
    const engine::FontMetrics& metrics = fonts.metrics(settings.face);

    float bottom = window.y - size * 1.5f;
    // The newest toast sits lowest; older ones stack above it.
    for (auto toast = toasts_.rbegin(); toast != toasts_.rend(); ++toast) {
        // Origin at the text box's top-left, y up.
        engine::TextLayout layout =
            engine::layoutText(toast->message, settings, {maxWidth, 1e6f}, {0, 1}, metrics);
        // Starting inverted lets text without quads be noticed below, where it becomes a box of
        // padding alone.
        float left = maxWidth;
        float right = 0;
        for (size_t i = 0; i + 1 < layout.vertices.size(); i += 4) {
            left = std::min(left, layout.vertices[i].x);
            right = std::max(right, layout.vertices[i + 1].x);
        }
        if (right < left) left = right = maxWidth / 2;
        const float textHeight = static_cast<float>(layout.lineCount) * metrics.lineHeight() * layout.size;
        const float width = right - left + 2 * padding;
        const float height = textHeight + 2 * padding;
        const engine::Rect box{(window.x - width) / 2, bottom - height, width, height};
        list.commands.push_back(engine::DrawRect{box, {0.1f, 0.1f, 0.12f, 0.92f}, size * 0.5f, 0});
        // Centred text starts at left within maxWidth, so taking left away puts its edge exactly
        // one padding inside the box.
        const float textLeft = box.x + padding - left;
        const float textTop = box.y + padding;
        for (const engine::GlyphPlacement& glyph : layout.glyphs) {
            if (glyph.codePoint == U' ') continue;
            // Layout heights grow upwards and the list's downwards, hence the subtracted baseline.
            list.commands.push_back(engine::DrawGlyph{settings.face, layout.size, glyph.codePoint,
                                                      textLeft + glyph.x, textTop - glyph.baseline,
                                                      {1, 1, 1, 1}});
        }
        bottom = box.y - size * 0.4f;
    }
}

}  // namespace sdl
