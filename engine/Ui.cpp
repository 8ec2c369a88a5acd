/*
 * Positions, draws and scales the UI elements and applies the text and presses given to them.
 * Drawing works in the context's scaled box, so sizes held in canvas units are multiplied by its
 * scale, and an image asks a button on the same object for its shade. A label keeps its last
 * layout until one of its inputs differs. A grid places its children and sets its own height; a
 * scrolling viewport has its grid arranged first, because that height limits how far it can
 * scroll.
 */
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawContext.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ShapedLayout.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

// A picture's shapes over the box, each tinted by the image's colour, with its caption.
void drawPicture(const Picture& picture, Color color, DrawContext& context) {
    const Rect& box = context.box;
    const float s = context.scale;
    const float shorter = std::min(box.w, box.h);
    for (const auto& shape : picture.shapes) {
        const Rect part{box.x + shape.box.x * box.w, box.y + shape.box.y * box.h,
                        shape.box.w * box.w, shape.box.h * box.h};
        const Color c{shape.color.r * color.r, shape.color.g * color.g, shape.color.b * color.b,
                      shape.color.a * color.a * context.opacity};
        context.add(DrawRect{part, c, shape.radius * shorter, 0});
        if (shape.caption.empty()) continue;
        TextSettings settings;
        settings.face = FontFace::SansBold;
        // Text is laid out in canvas units, so the scaled box is divided by the scale: a part 40
        // high at scale 2 gets size 40 * 0.55 / 2 = 11.
        settings.size = part.h * 0.55f / s;
        const TextLayout layout = layoutText(shape.caption, settings, {part.w / s, part.h / s},
                                             {0.5f, 0.5f}, context.fonts.metrics(settings.face));
        // The caption keeps its own colour and takes only the image's alpha, so a tint does not
        // recolour the text.
        context.text(layout, settings, {part.x + part.w / 2, part.y + part.h / 2},
                     tinted(shape.captionColor, context.opacity * color.a));
    }
}

}  // namespace

// The kept layout needs no reset here: layout(size) compares the text and notices the change.
void Label::setText(std::string text) {
    text_ = utf8::sanitize(text);
}

TextLayout Label::layout() const {
    const Rect box = object().canvasRect();
    return layout({box.w, box.h});
}

TextSettings Label::drawnSettings() const {
    TextSettings drawn = settings;
    const Scene* scene = object().scene();
    if (scene != nullptr && scene->minimumTextSize > 0) {
        // Dividing by the scene's scale turns the minimum into canvas units: a minimum of 12 at
        // scale 0.5 becomes a floor of 24.
        const float floor = scene->minimumTextSize / scene->scale();
        drawn.size = std::max(drawn.size, floor);
        drawn.minSize = std::max(drawn.minSize, floor);
    }
    // Larger letters where the rectangle has room for them, never smaller than without.
    if (scene != nullptr && scene->textScale > 1 && followsTextScale) {
        // The unscaled size becomes the lower bound before the size grows, so size 20 at text
        // scale 1.5 is fitted between 20 and 30. A label that already fits itself keeps its own
        // lower bound.
        if (!drawn.bestFit) drawn.minSize = drawn.size;
        drawn.bestFit = true;
        drawn.size *= scene->textScale;
    }
    return drawn;
}

// The reference points into the kept layout, so a later call with another size, text or setting
// replaces what it refers to. Metrics are compared by address.
const TextLayout& Label::layout(Vec2 size) const {
    const TextSettings drawn = drawnSettings();
    const FontMetrics& metrics = runtime().fonts->metrics(drawn.face);
    const Vec2 pivot = object().rect.pivot;
    if (!laidOut_ || laidOut_->text != text_ || !(laidOut_->settings == drawn) ||
        laidOut_->size.x != size.x || laidOut_->size.y != size.y || laidOut_->pivot.x != pivot.x ||
        laidOut_->pivot.y != pivot.y || laidOut_->metrics != &metrics) {
        laidOut_ = LaidOut{text_, drawn,    size,
                           pivot, &metrics, layoutText(text_, drawn, size, pivot, metrics)};
    }
    return laidOut_->layout;
}

void Label::draw(DrawContext& context) const {
    const Rect& box = context.box;
    // The pivot's y runs up while the box's y runs down, hence 1 - pivot.y: a pivot y of 1 lands
    // on the top edge.
    const Vec2 pivot = object().rect.pivot;
    context.text(layout({context.canvas.w, context.canvas.h}), settings,
                 {box.x + box.w * pivot.x, box.y + box.h * (1 - pivot.y)},
                 tinted(color, context.opacity));
}

void Image::draw(DrawContext& context) const {
    Color shown = color;
    // The shade is applied before the branch, so pictures and plain fills both show the button's
    // state; the outline keeps its own colour.
    if (const auto* button = object().get<Button>()) shown = button->shade(shown);
    if (picture != nullptr) {
        drawPicture(*picture, shown, context);
        return;
    }
    // A fill too faint to see is not added, but its outline still can be.
    if (shown.a * context.opacity > 0.001f) {
        context.add(
            DrawRect{context.box, tinted(shown, context.opacity), radius * context.scale, 0});
    }
    if (outline > 0) {
        context.add(DrawRect{context.box, tinted(outlineColor, context.opacity),
                             radius * context.scale, outline * context.scale});
    }
}

Color Button::shade(Color color) const {
    if (pressed()) color = {color.r * 0.8f, color.g * 0.8f, color.b * 0.85f, color.a};
    if (!interactable) color.a *= 0.4f;
    return color;
}

// Presses are counted because several pointers may be down at once; the button looks pressed until
// the last one is up.
void Button::onPointerDown(const PointerEvent&) {
    ++pressCount_;
}

void Button::onPointerUp(const PointerEvent&, bool inside) {
    // Stops at zero, so a release without a matching press cannot leave the count negative. The
    // count changes before activate(), whose handler may destroy the button, so nothing may touch
    // a member after that call.
    pressCount_ = std::max(0, pressCount_ - 1);
    if (inside) activate();
}

void Button::activate() {
    if (!interactable || !onClick) return;
    // The handler may destroy this button; copy it first.
    auto handler = onClick;
    // Runs the local copy, which outlives the button's own onClick if the handler replaces it or
    // destroys the button.
    handler();
}

void InputField::setText(std::string text) {
    text_ = utf8::sanitize(text);
    // Units are dropped one at a time from the end: 7 units with a limit of 5 take two passes. A
    // limit of 0 or less cuts nothing.
    if (characterLimit > 0) {
        while (utf8::unitCount(text_) > characterLimit) text_ = utf8::dropLastUnit(text_);
    }
    // Both children are optional; the field keeps its text without them.
    if (Object* shown = object().findChild("text")) {
        if (auto* label = shown->get<Label>()) label->setText(text_);
    }
    if (Object* placeholder = object().findChild("placeholder")) {
        placeholder->setActive(text_.empty());
    }
}

// The smaller ratio wins so that the whole design fits: 1280 x 720 in a 1920 x 1440 window gives
// min(1.5, 2) = 1.5. The lower bounds prevent division by zero and a scale under 0.05.
float UiScaler::scaleFor(Vec2 window) const {
    const bool tall = windowShapeOf(window) == WindowShape::Tall && tallDesignResolution.x > 0 &&
                      tallDesignResolution.y > 0;
    const Vec2 design = tall ? tallDesignResolution : designResolution;
    const float sx = window.x / std::max(design.x, 1.0f);
    const float sy = window.y / std::max(design.y, 1.0f);
    return std::max(0.05f, std::min(sx, sy));
}

int GridLayout::columns() const {
    // n cells need only n - 1 gaps, so one spacing is added to the width before dividing: width
    // 450, padding 10, cells of 100 and spacing 10 give 440 / 110 = 4. The result is at least 1,
    // which lets callers divide by it.
    const float usable = object().canvasRect().w - 2 * padding;
    return std::max(1,
                    static_cast<int>(std::floor((usable + spacing.x) / (cellSize.x + spacing.x))));
}

int GridLayout::items() const {
    if (itemCount >= 0) return itemCount;
    int count = 0;
    object().forEachChild([&](Object&) { ++count; });
    return count;
}

std::pair<int, int> GridLayout::itemsWithin(float fromTop, float height) const {
    const int count = items();
    const int perRow = columns();
    const float pitch = cellSize.y + spacing.y;
    // Row r spans padding + r * pitch down to that plus cellSize.y.
    const int firstRow =
        std::max(0, static_cast<int>(std::floor((fromTop - padding - cellSize.y) / pitch)) + 1);
    // With cell height 100, spacing 10 and padding 10, a band from 110 to 310 gives first row 1,
    // as row 0 ends exactly at 110, and end row ceil(300 / 110) = 3. At four columns that is items
    // 4 to 12, the end excluded.
    const int endRow = static_cast<int>(std::ceil((fromTop + height - padding) / pitch));
    // Clamping keeps 0 <= first <= last <= count, so a band beyond the list yields an empty range.
    const int first = std::min(count, firstRow * perRow);
    const int last = std::clamp(endRow * perRow, first, count);
    return {first, last};
}

void GridLayout::arrange() {
    const Rect box = object().canvasRect();
    const std::vector<Object*> cells = object().children();
    const float usable = box.w - 2 * padding;
    const int perRow = columns();
    const float rowWidth = static_cast<float>(perRow) * (cellSize.x + spacing.x) - spacing.x;
    // Leftover width is split evenly on both sides: usable 460 with rows of 430 gives an inset of
    // 15 beyond the padding.
    const float inset = padding + std::max(0.0f, (usable - rowWidth) / 2);
    int index = itemCount >= 0 ? firstItem : 0;
    for (Object* cell : cells) {
        const int row = index / perRow;
        const int column = index % perRow;
        cell->rect.anchorMin = cell->rect.anchorMax = {0, 1};
        cell->rect.pivot = {0, 1};
        cell->rect.sizeDelta = cellSize;
        cell->rect.anchoredPosition = {
            inset + static_cast<float>(column) * (cellSize.x + spacing.x),
            -(padding + static_cast<float>(row) * (cellSize.y + spacing.y)), 0};
        ++index;
    }
    // The height covers the whole list even when the children are only a window onto it. Rows
    // round up, so 10 items in 4 columns take 3.
    const int count = itemCount >= 0 ? itemCount : static_cast<int>(cells.size());
    const int rows = (count + perRow - 1) / perRow;
    const float height =
        2 * padding +
        std::max(0.0f, static_cast<float>(rows) * (cellSize.y + spacing.y) - spacing.y);
    // The grid is anchored along the top of its parent and grows downwards.
    object().rect.anchorMin = {0, 1};
    object().rect.anchorMax = {1, 1};
    object().rect.pivot = {0.5f, 1};
    object().rect.sizeDelta.y = height;
}

void ScrollRect::scrollBy(float delta) {
    offset += delta;
    clamp();
}

void ScrollRect::clamp() {
    const std::vector<Object*> children = object().children();
    if (children.empty()) {
        offset = 0;
        return;
    }
    Object& content = *children.front();
    // Must come before the height is read, since arrange() sets it.
    if (auto* grid = content.get<GridLayout>()) grid->arrange();
    const float viewport = object().canvasRect().h;
    // Content 340 high in a viewport of 200 scrolls from 0 to 140; content that fits has no
    // overflow, which brings the offset back to 0.
    const float overflow = std::max(0.0f, content.canvasRect().h - viewport);
    offset = std::clamp(offset, 0.0f, overflow);
    content.rect.anchoredPosition.y = offset;
}

}  // namespace engine
