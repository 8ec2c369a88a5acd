/*
 * Picks the picture for the level selected in the main menu each time the screen opens, then fades
 * the screen in or out.
 */
#include "screens/WaitMenu.h"

#include "content/CategoryTable.h"
#include "keyboard/ChosenLayout.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"

void WaitMenu::OnOpen(float delay) {
    openMenu();
    screens::showScreen(object(), *group, delay);
}

void WaitMenu::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}

void WaitMenu::openMenu() {
    const int32_t picture = categories::categoryOf(MainMenu::Instance->selectLevel).picture;
    const bool q = keyboard::chosenLayout() == 'Q';
    const auto& pictures = q && !spriteArrayQ.empty() ? spriteArrayQ : spriteArray;
    // An index outside the list leaves the image with the picture it had before.
    if (picture >= 0 && picture < static_cast<int32_t>(pictures.size())) {
        image->picture = pictures[static_cast<size_t>(picture)];
    }
}
