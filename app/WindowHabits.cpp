/*
 * Converts the window's shape to two preference strings and back: reading overlays stored parts on
 * the caller's fallback, writing compares with the store first.
 */
#include "app/WindowHabits.h"

#include <string>

#include "app/Options.h"

namespace app {
namespace {

// Must stay in the form parseSize reads back.
std::string sizeText(const WindowShape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

void setIfChanged(engine::Prefs& prefs, const char* key, const std::string& value) {
    if (prefs.getString(key) != value) prefs.setString(key, value);
}

}  // namespace

WindowShape storedWindowShape(engine::Prefs& prefs, const WindowShape& fallback) {
    WindowShape shape = fallback;
    parseSize(prefs.getString(windowSizeKey), shape.width, shape.height);
    // A stored empty string means windowed, even over a full-screen fallback; an absent key keeps
    // the fallback's choice.
    if (prefs.hasKey(windowFullScreenKey)) {
        shape.fullScreen = prefs.getString(windowFullScreenKey) == "1";
    }
    return shape;
}

void storeWindowShape(engine::Prefs& prefs, const WindowShape& shape) {
    setIfChanged(prefs, windowSizeKey, sizeText(shape));
    setIfChanged(prefs, windowFullScreenKey, shape.fullScreen ? "1" : "");
}

}  // namespace app
