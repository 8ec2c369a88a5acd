#pragma once

// The settings screen ("Ayarlar"), opened from the main menu: a row for each setting of
// settings::settingsTable(), each a choice among segments, the stored one lit.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class SettingsMenu : public engine::Component {
  public:
    inline static SettingsMenu* Instance = nullptr;

    // Puts the stored look on the scene, before its first frame is drawn.
    void onCreate() override;
    void onFirstFrame() override { object().setActive(false); }

    engine::Group* group = nullptr;
    // For each row of the table, in its order, the images of its segments.
    std::vector<std::vector<engine::Image*>> optionImageList;

    bool shown() const { return object().activeSelf(); }

    void OnOpen(float delay);
    void OnClose(float delay);
    // From the main menu, and back to it.
    void OnClickOpen();
    void OnClickClose();
    void OnClickOption(size_t settingI, size_t optionI);
    // Lights each row's stored choice.
    void refresh();
};
