#pragma once

// The window's size and full screen, kept in the preference store from one run to the
// next under keys of their own beside the app's settings (content/StoredKeys.h).

#include "engine/Prefs.h"

namespace app {

struct WindowShape {
    int width = 1280;  // the window's size when it is not full screen, in window points
    int height = 720;
    bool fullScreen = false;
    bool operator==(const WindowShape&) const = default;
};

// The shape kept by the last run; each part that is missing or not understood is taken
// from fallback.
WindowShape storedWindowShape(engine::Prefs& prefs, const WindowShape& fallback);

// Keeps the shape for the next run, writing only the keys whose value changed.
void storeWindowShape(engine::Prefs& prefs, const WindowShape& shape);

}  // namespace app
