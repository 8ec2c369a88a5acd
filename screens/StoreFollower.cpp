/*
 * Brings the screens back in line with the store after it was changed elsewhere or replaced. A
 * change arrives through the callback set in listenToStore(), a replacement through
 * followNewStore(), and both end in followStore(), which passes over screens that don't exist yet.
 */
#include "screens/StoreFollower.h"

#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/settings/Look.h"
#include "screens/settings/SettingsMenu.h"

namespace screens {
namespace {

uint64_t replacements = 0;

}  // namespace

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

// True means that the user has been told why, and the caller must then drop the change.
bool refuseChangeWhileFollowing() {
    engine::Runtime& runtime = engine::runtime();
    if (!runtime.prefs->followsAnotherCopy()) return false;
    runtime.notify(
        "Bu sekmede değiştirilemez: fqtype başka bir sekmede de açık ve kelimeleri ve "
        "ayarları o sekme kaydediyor. O sekmeyi kapatınca burada da değiştirebilirsin.");
    return true;
}

void followNewStore() {
    ++replacements;
    engine::Prefs& prefs = *engine::runtime().prefs;
    // The defaults must be in place before followStore() has GameMenu load its keyboard choices
    // from the store.
    MainMenu::writeKeyboardDefaults(prefs);
    listenToStore(prefs);
    followStore();
}

uint64_t storeReplacements() {
    return replacements;
}

}  // namespace screens
