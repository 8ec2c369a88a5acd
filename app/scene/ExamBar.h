#pragma once

// What the exam's screens share: an opaque backdrop, so that the screen they cross-fade
// with never shows through, and the bar with the close button and the title.

#include <functional>
#include <string>

#include "app/scene/Elements.h"

namespace sceneParts {

// The title is titleWidth wide, beside the close button.
void addExamBar(Object& screen, const std::string& title, float titleWidth,
                std::function<void()> onClose);

}  // namespace sceneParts
