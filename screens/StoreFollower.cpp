#include "screens/StoreFollower.h"

#include "engine/Prefs.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"

namespace screens {

void listenToStore(engine::Prefs& prefs) {
    prefs.onChangedElsewhere = &followStore;
}

void followStore() {
    if (LevelMenu::Instance != nullptr) LevelMenu::Instance->followStoredWords();
    if (GameMenu* game = GameMenu::Instance) {
        // As at start-up; the typing screen's panels follow at its next opening.
        game->keyboardSelectLoad();
        game->keyboardSelectOTGLoad();
        game->keyboardSecondSelectLoad();
    }
}

}  // namespace screens
