/*
 * Shows and hides the results screen; its buttons have GameLoop load a level first, then hide the
 * screen at once.
 */
#include "screens/EndGameMenu.h"

#include "exercise/GameLoop.h"
#include "screens/ScreenProtocol.h"

void EndGameMenu::OnOpen(float delay) {
    openMenu();
    screens::showScreen(object(), *group, delay);
}

void EndGameMenu::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}

// Asked at each opening, since whether a level follows depends on the current one.
void EndGameMenu::openMenu() {
    nextButton->interactable = GameLoop::Instance->nextLevel().has_value();
}

void EndGameMenu::OnClickReflesh() {
    GameLoop::Instance->levelLoad();
    OnClose(0);
}

void EndGameMenu::OnClickNext() {
    GameLoop::Instance->levelNext();
    OnClose(0);
}
