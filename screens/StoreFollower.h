#pragma once

// Brings the screens up to date when another copy of the app (a second window) has
// changed the stored words or keyboard settings: the own-word list is loaded again and
// shown if open, and the settings' lights, labels and flags are those of the file.

namespace engine {
class Prefs;
}

namespace screens {

// Makes prefs call followStore() whenever it finds such a change.
void listenToStore(engine::Prefs& prefs);
void followStore();

}  // namespace screens
