/*
 * Plays the right or wrong cue for a judged key, reading the stored sound setting anew for each
 * one.
 */
#include "screens/settings/Sound.h"

#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "screens/settings/SettingsTable.h"

namespace settings {

bool soundOn() {
    return chosenValue(settingNamed(storedKeys::sound)) == storedKeys::soundOn;
}

void cueForKey(bool right) {
    if (!soundOn()) return;
    engine::runtime().playCue(right ? engine::Cue::Right : engine::Cue::Wrong);
}

}  // namespace settings
