/*
 * Turns the window's shape into two preference strings and back, so that a run can open its window
 * as the last one left it.
 */
#include "app/WindowHabits.h"

#include <string>

#include "app/Options.h"
#include "content/StoredKeys.h"

namespace app {
namespace {

// Has to stay in the form parseSize reads back, such as 1280x720.
std::string sizeText(const WindowShape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

void setIfChanged(engine::Prefs& prefs, const std::string& key, const std::string& value) {
    if (prefs.getString(key) != value) prefs.setString(key, value);
}

}  // namespace

WindowShape storedWindowShape(engine::Prefs& prefs, const WindowShape& fallback) {
    WindowShape shape = fallback;
    parseSize(prefs.getString(storedKeys::windowSize), shape.width, shape.height);
    // An empty value under an existing key means windowed and overrides a full-screen fallback.
    if (prefs.hasKey(storedKeys::windowFullScreen)) {
        shape.fullScreen = prefs.getString(storedKeys::windowFullScreen) == "1";
    }
    return shape;
}

void storeWindowShape(engine::Prefs& prefs, const WindowShape& shape) {
    setIfChanged(prefs, storedKeys::windowSize, sizeText(shape));
    setIfChanged(prefs, storedKeys::windowFullScreen, shape.fullScreen ? "1" : "");
}

}  // namespace app
