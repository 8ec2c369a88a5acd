#pragma once

// The cues for judged keys, played while the sound setting is on.

namespace settings {

bool soundOn();
// A right key's click or a wrong key's low tone, if the sound is on.
void cueForKey(bool right);

}  // namespace settings
