#pragma once

// The show/hide mechanics that every screen shares. A screen is shown while its own
// object is active. Opening shows it at once and fades its opacity group to 1 after a
// delay; closing fades the group to 0 after a delay and hides the screen when that fade
// ends, so a closing screen counts as shown until then. Fades are never cancelled: the
// end of every close hides the screen, even one that was opened again meanwhile.
// A closing screen takes no input: from each close until its fade ends, the group holds
// an input block, so pointers on the screen act on nothing, and the key routing and the
// back key leave it alone (takesInput).

#include "engine/Object.h"
#include "engine/Ui.h"

namespace screens {

inline constexpr float kFadeSeconds = 0.25f;

// The second half of OnOpen, after the screen's own preparation step.
void showScreen(engine::Object& screen, engine::Group& group, float delay);
// The second half of OnClose, after the screen's own release step.
void hideScreen(engine::Object& screen, engine::Group& group, float delay);

// Whether a screen is shown and no close of it is under way.
template <typename Screen>
bool takesInput(const Screen& screen) {
    return screen.shown() && screen.group->takesInput();
}

}  // namespace screens
