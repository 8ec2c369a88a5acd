/*
 * Shows the picture that goes with the chosen category while the level list is on its way. The
 * picture is picked before the fade starts, from MainMenu's selectLevel, which must be set by
 * then.
 */
#include "screens/WaitMenu.h"

#include "content/Categories.h"
#include "engine/Runtime.h"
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
    const std::string& category = MainMenu::Instance->selectLevel;
    // Stays -1 for a category not listed below, and the image then keeps the picture it had.
    int element = -1;
    if (category == categories::orta || category == categories::alistirma ||
        category == categories::kelimeleriSenBelirle || category == categories::zayifTuslar) {
        element = 0;
    } else if (category == categories::ust) {
        element = 1;
    } else if (category == categories::alt) {
        element = 2;
    } else if (category == categories::buyukKucuk) {
        element = 3;
    } else if (category == categories::sayilar) {
        element = 4;
    }
    const bool q = engine::runtime().prefs->getString("KeyboardSelect") == "Q";
    // An empty Q set falls back to the general one. The range check below covers a set with fewer
    // pictures than the index needs.
    const auto& pictures = q && !spriteArrayQ.empty() ? spriteArrayQ : spriteArray;
    if (element >= 0 && element < static_cast<int>(pictures.size())) {
        image->picture = pictures[static_cast<size_t>(element)];
    }
}
