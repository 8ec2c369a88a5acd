#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ShapedLayout.h"
#include "engine/Utf8.h"

namespace engine {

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
        const float floor = scene->minimumTextSize / scene->scale();
        drawn.size = std::max(drawn.size, floor);
        drawn.minSize = std::max(drawn.minSize, floor);
    }
    return drawn;
}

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

void Button::onPointerDown(const PointerEvent&) {
    ++pressCount_;
}

void Button::onPointerUp(const PointerEvent&, bool inside) {
    pressCount_ = std::max(0, pressCount_ - 1);
    if (inside) activate();
}

void Button::activate() {
    if (!interactable || !onClick) return;
    // The handler may destroy this button; copy it first.
    auto handler = onClick;
    handler();
}

void InputField::setText(std::string text) {
    text_ = utf8::sanitize(text);
    if (characterLimit > 0) {
        while (utf8::unitCount(text_) > characterLimit) text_ = utf8::dropLastUnit(text_);
    }
    if (Object* shown = object().findChild("text")) {
        if (auto* label = shown->get<Label>()) label->setText(text_);
    }
    if (Object* placeholder = object().findChild("placeholder")) {
        placeholder->setActive(text_.empty());
    }
}

float UiScaler::scaleFor(Vec2 window) const {
    const bool tall = windowShapeOf(window) == WindowShape::Tall && tallDesignResolution.x > 0 &&
                      tallDesignResolution.y > 0;
    const Vec2 design = tall ? tallDesignResolution : designResolution;
    const float sx = window.x / std::max(design.x, 1.0f);
    const float sy = window.y / std::max(design.y, 1.0f);
    return std::max(0.05f, std::min(sx, sy));
}

int GridLayout::columns() const {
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
    const int endRow = static_cast<int>(std::ceil((fromTop + height - padding) / pitch));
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
    if (auto* grid = content.get<GridLayout>()) grid->arrange();
    const float viewport = object().canvasRect().h;
    const float overflow = std::max(0.0f, content.canvasRect().h - viewport);
    offset = std::clamp(offset, 0.0f, overflow);
    content.rect.anchoredPosition.y = offset;
}

}  // namespace engine
