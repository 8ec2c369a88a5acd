#include "screens/ScreenProtocol.h"

#include "engine/Runtime.h"

namespace screens {

void showScreen(engine::Object& screen, engine::Group& group, float delay) {
    screen.setActive(true);
    engine::runtime().fade(group, 1, kFadeSeconds, delay);
}

void hideScreen(engine::Object& screen, engine::Group& group, float delay) {
    engine::runtime().fade(group, 0, kFadeSeconds, delay, [&screen] { screen.setActive(false); });
}

}  // namespace screens
