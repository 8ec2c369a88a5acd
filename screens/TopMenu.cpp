#include "screens/TopMenu.h"

#include "engine/Runtime.h"
#include "screens/EndGameMenu.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/ProfileMenu.h"
#include "screens/ProgressMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/WaitMenu.h"
#include "screens/exam/ExamKeys.h"
#include "screens/settings/SettingsMenu.h"

void TopMenu::onCreate() {
    Instance = this;
    for (engine::Object* screen : menuList) screen->setActive(true);
}

void TopMenu::onFrame() {
    engine::Runtime& rt = engine::runtime();
    // A screen reopened while its own close fades out is hidden when that fade ends, so
    // quick back presses and taps can leave nothing in view; the main menu comes back
    // rather than leaving the user in front of an empty window.
    if (!MainMenu::Instance->shown() && !LevelMenu::Instance->shown() &&
        !GameMenu::Instance->shown() && !EndGameMenu::Instance->shown() &&
        !WaitMenu::Instance->shown() && !ProgressMenu::Instance->shown() &&
        !SettingsMenu::Instance->shown() && !ProfileMenu::Instance->shown() &&
        !examKeys::anyShown()) {
        MainMenu::Instance->OnOpen(0);
    }
    // A held key acts once; it acts again only after it has been released. A press that
    // went down and up between two frames is reported held for one frame, so it acts too.
    if (!rt.input.backHeld) backActed = false;
    if (rt.now - keepTime <= 0.15f) return;
    if (!rt.input.backHeld || backActed) return;
    keepTime = rt.now;
    backActed = true;
    if (WaitMenu::Instance->shown()) return;
    if (examKeys::back()) return;
    if (EndGameMenu::Instance->shown()) {
        // Only after a lesson's last level do the results lead back, to its level list.
        if (screens::takesInput(*EndGameMenu::Instance)) EndGameMenu::Instance->OnClickBack();
        return;
    }
    // The screen in view acts, unless it is closing: then the key does nothing until it
    // has gone, so that a held key closes one screen at a time.
    if (GameMenu::Instance->shown()) {
        if (screens::takesInput(*GameMenu::Instance)) GameMenu::Instance->OnClickClose();
    } else if (LevelMenu::Instance->shown()) {
        if (!screens::takesInput(*LevelMenu::Instance)) return;
        if (LevelMenu::Instance->wordKeyboardPanel->activeSelf()) {
            LevelMenu::Instance->OnClickCancelWord();
        } else {
            LevelMenu::Instance->OnClickClose();
        }
    } else if (ProgressMenu::Instance->shown()) {
        if (!screens::takesInput(*ProgressMenu::Instance)) return;
        // The open confirmation is answered "no" first, as word entry is cancelled first.
        if (ProgressMenu::Instance->confirming()) {
            ProgressMenu::Instance->OnClickEraseCancel();
        } else {
            ProgressMenu::Instance->OnClickClose();
        }
    } else if (SettingsMenu::Instance->shown()) {
        if (screens::takesInput(*SettingsMenu::Instance)) SettingsMenu::Instance->OnClickClose();
    } else if (ProfileMenu::Instance->shown()) {
        if (screens::takesInput(*ProfileMenu::Instance)) ProfileMenu::Instance->back();
    } else if (MainMenu::Instance->shown()) {
        if (screens::takesInput(*MainMenu::Instance)) rt.quit();
    }
}
