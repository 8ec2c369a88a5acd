/*
 * Sets up the start screen and turns a tap on a lesson into a chosen category and a timed change
 * of screens. At creation the keyboard defaults go into the store, and the first frame then has
 * GameMenu load its choices. Opening and closing are left to the shared fade functions in screens.
 */
#include "screens/MainMenu.h"

#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "screens/Addresses.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/StoreFollower.h"
#include "screens/WaitMenu.h"

void MainMenu::onCreate() {
    Instance = this;
    engine::Prefs& prefs = *engine::runtime().prefs;
    writeKeyboardDefaults(prefs);
    screens::listenToStore(prefs);
    if (uiScaler != nullptr) uiScaler->referenceResolution = engine::runtime().displayResolution;
    const bool store = engine::runtime().android;
    if (rateButton != nullptr) rateButton->setActive(store);
    if (instagramButton != nullptr && !store) instagramButton->rect.anchoredPosition.x = 0;
}

// Each key is tested on its own, so a stored choice is never overwritten: a store that holds only
// the first gains just "Q" for the second.
void MainMenu::writeKeyboardDefaults(engine::Prefs& prefs) {
    if (!prefs.hasKey(storedKeys::keyboardSelect)) prefs.setString(storedKeys::keyboardSelect, "F");
    if (!prefs.hasKey(storedKeys::keyboardSecondSelect))
        prefs.setString(storedKeys::keyboardSecondSelect, "Q");
}

void MainMenu::onFirstFrame() {
    GameMenu::Instance->keyboardSelectLoad();
    GameMenu::Instance->keyboardSelectOTGLoad();
    GameMenu::Instance->keyboardSecondSelectLoad();
}

void MainMenu::mainOnClick(const std::string& selectLevelLocal) {
    openLesson(selectLevelLocal);
    OnClose(0);
}

// The category is set before the level list opens, so that opening can already read it. The last
// two calls share one delay, so the wait screen starts to leave as the list starts to appear.
void MainMenu::openLesson(const std::string& selectLevelLocal) {
    selectLevel = selectLevelLocal;
    WaitMenu::Instance->OnOpen(0);
    const float wait = engine::runtime().development ? 0.2f : 1.4f;
    WaitMenu::Instance->OnClose(wait);
    LevelMenu::Instance->OnOpen(wait);
}

void MainMenu::OnClickRate() {
    engine::Runtime& rt = engine::runtime();
    if (rt.android || rt.development) rt.openUrl(addresses::kStorePage);
}

void MainMenu::OnClickInstagram() {
    engine::runtime().openUrl(addresses::kSocialPage);
}

void MainMenu::OnOpen(float delay) {
    screens::showScreen(object(), *group, delay);
}

void MainMenu::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}
