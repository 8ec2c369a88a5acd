/*
 * Gives an object the rectangle, label settings and grid cell size stored for a window shape. The
 * first apply remembers the parent as home, and later ones measure against it even when the object
 * has moved elsewhere.
 */
#include "engine/ShapedLayout.h"

#include "engine/Scene.h"
#include "engine/Ui.h"

namespace engine {

// A square window, such as 800 by 800, counts as Wide.
WindowShape windowShapeOf(Vec2 window) {
    return window.y > window.x ? WindowShape::Tall : WindowShape::Wide;
}

bool ShapedLayout::atHome() const {
    return home_ == nullptr || object().parent() == home_;
}

void ShapedLayout::apply(WindowShape shape) {
    Object& self = object();
    if (home_ == nullptr) home_ = self.parent();
    const auto index = static_cast<size_t>(shape);
    const UiRect& wanted = rects[index];
    switch (part) {
        case ShapedPart::Rect:
            self.rect = wanted;
            // The rectangle is relative to the parent, so under another one the place is worked
            // out from home's canvas rectangle. Home must therefore be laid out first.
            if (!atHome()) self.placeAt(wanted.in(home_->canvasRect()));
            break;
        case ShapedPart::AllButPosition: {
            const Vec3 position = self.rect.anchoredPosition;
            self.rect = wanted;
            self.rect.anchoredPosition = position;
            break;
        }
        case ShapedPart::NothingButContents:
            break;
    }
    // Runs whichever part was chosen above, as does the cell size below.
    if (texts[index].size > 0) {
        if (auto* label = self.get<Label>()) {
            label->settings.size = texts[index].size;
            label->settings.minSize = texts[index].minSize;
            label->settings.wrap = texts[index].wrap;
            label->settings.vAlign = texts[index].vAlign;
            label->settings.lineSpacing = texts[index].lineSpacing;
        }
    }
    if (cellSizes[index].x > 0) {
        if (auto* grid = self.get<GridLayout>()) grid->cellSize = cellSizes[index];
    }
}

void ShapedLayout::onCreate() {
    // Without a scene there is no shape to take, and home stays unset until a later apply.
    if (const Scene* scene = object().scene()) apply(scene->shape());
}

std::unique_ptr<Component> ShapedLayout::clone() const {
    auto copy = std::make_unique<ShapedLayout>(*this);
    // A copy is laid out for the parent it is copied under.
    copy->home_ = nullptr;
    return copy;
}

}  // namespace engine
