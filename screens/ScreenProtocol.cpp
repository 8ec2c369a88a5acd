/*
 * Starts the fades that open and close a screen, and ties input and visibility to them.
 */
#include "screens/ScreenProtocol.h"

#include "engine/Runtime.h"

namespace screens {

void showScreen(engine::Object& screen, engine::Group& group, float delay) {
    screen.setActive(true);
    engine::runtime().fade(group, 1, kFadeSeconds, delay);
}

void hideScreen(engine::Object& screen, engine::Group& group, float delay) {
    // A count, not a flag: when two closes overlap, the first fade to end leaves the other's block
    // standing.
    ++group.inputBlocks;
    // The callback keeps references, so screen and group must outlive the fade.
    engine::runtime().fade(group, 0, kFadeSeconds, delay, [&screen, &group] {
        --group.inputBlocks;
        screen.setActive(false);
    });
}

}  // namespace screens
