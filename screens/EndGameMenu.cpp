/*
 * Opens and closes the results screen and passes repeat and next on to GameLoop before closing.
 */
#include "screens/EndGameMenu.h"

#include "exercise/GameLoop.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"

void EndGameMenu::OnOpen(float delay) {
    openMenu();
    screens::showScreen(object(), *group, delay);
}

void EndGameMenu::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}

void EndGameMenu::openMenu() {
    const StringList* levels =
        GameLoop::Instance->levelDictionary.find(MainMenu::Instance->selectLevel);
    const int32_t count = levels == nullptr ? 0 : static_cast<int32_t>(levels->size());
    // With 10 levels, next is off at index 9. A category without a list counts as 0 levels, which
    // turns it off too.
    nextButton->interactable = GameLoop::Instance->levelI < count - 1;
}

void EndGameMenu::OnClickReflesh() {
    GameLoop::Instance->levelLoad();
    OnClose(0);
}

void EndGameMenu::OnClickNext() {
    GameLoop::Instance->levelNext();
    OnClose(0);
}
