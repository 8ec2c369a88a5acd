#pragma once

// How the scene is drawn for the user's eyes: the high-contrast colours and the text size,
// both stored settings, put on the scene at start, when chosen and when another copy
// changes them.

#include "engine/Palette.h"

namespace engine {
class Scene;
}

namespace settings {

bool highContrastOn();
// The stored text size as a factor: 1, 1.25, 1.5 or 2.
float textScale();
// The app's colours and the high-contrast colours drawn for them: white text on black, a
// light blue accent, and every text at least 7:1 against what it lies on.
const engine::Palette& highContrastPalette();
// Puts the stored look on the scene.
void applyLook(engine::Scene& scene);

}  // namespace settings
