#pragma once

// Brings the screens up to date when another copy of the app (a second window) has
// changed the stored words or keyboard settings: the own-word list is loaded again and
// shown if open, and the settings' lights, labels and flags are those of the file.

#include <cstdint>

namespace engine {
class Prefs;
}

namespace screens {

// Makes prefs call followStore() whenever it finds such a change.
void listenToStore(engine::Prefs& prefs);
void followStore();

// Called by every control that changes the stored words or settings before it does:
// while another copy writes the store, says so and answers true, and the control leaves
// everything as it is.
bool refuseChangeWhileFollowing();
// Brings every screen to the store now in use, which has replaced another (a change of
// profile): its keyboard defaults are written where missing, it is listened to, and
// what the screens read from the store and the history is read again.
void followNewStore();
// How many times the store in use has been replaced, for what remembers a reading.
uint64_t storeReplacements();

}  // namespace screens
