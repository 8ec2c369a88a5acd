#include "screens/StoreFollower.h"

#include "engine/Prefs.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/settings/Look.h"
#include "screens/settings/SettingsMenu.h"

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
    if (SettingsMenu* settingsMenu = SettingsMenu::Instance) {
        settings::applyLook(*settingsMenu->object().scene());
        settingsMenu->refresh();
    }
}

}  // namespace screens
