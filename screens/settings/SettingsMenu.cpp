/*
 * Opens and closes the settings screen, stores a clicked option and lights the stored ones. The
 * preferences hold the state: a click writes there first, then applyLook and refresh both read it
 * back. Rows and segments are matched to the settings table by position alone.
 */
#include "screens/settings/SettingsMenu.h"

#include <string>

#include "engine/Runtime.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/Theme.h"
#include "screens/settings/ClassPanel.h"
#include "screens/settings/Look.h"
#include "screens/settings/SettingsTable.h"

void SettingsMenu::onCreate() {
    Instance = this;
    settings::applyLook(*object().scene());
}

void SettingsMenu::OnOpen(float delay) {
    refresh();
    if (ClassPanel::Instance != nullptr) ClassPanel::Instance->refresh();
    screens::showScreen(object(), *group, delay);
}

void SettingsMenu::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}

void SettingsMenu::OnClickOpen() {
    MainMenu::Instance->OnClose(0);
    OnOpen(0);
}

void SettingsMenu::OnClickClose() {
    OnClose(0);
    MainMenu::Instance->OnOpen(0);
}

void SettingsMenu::OnClickOption(size_t settingI, size_t optionI) {
    const settings::Setting& setting = settings::settingsTable()[settingI];
    engine::runtime().prefs->setString(std::string(setting.key),
                                       std::string(setting.options[optionI].value));
    // Must follow setString, since the look is worked out from the stored values. It runs for
    // every setting, also those that don't affect the look.
    settings::applyLook(*object().scene());
    refresh();
}

void SettingsMenu::refresh() {
    const auto table = settings::settingsTable();
    for (size_t i = 0; i < table.size() && i < optionImageList.size(); ++i) {
        const std::string_view chosen = settings::chosenValue(table[i]);
        // The bound is the number of images, so a row must not have more segments than its setting
        // has options.
        for (size_t j = 0; j < optionImageList[i].size(); ++j) {
            optionImageList[i][j]->color =
                table[i].options[j].value == chosen ? theme::segmentLit : theme::segmentUnlit;
        }
    }
}
