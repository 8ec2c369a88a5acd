#pragma once

// The main menu: one button per lesson category, the rate and social buttons. Owns the
// selected category.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"

class MainMenu : public engine::Component {
  public:
    inline static MainMenu* Instance = nullptr;

    // Registers, writes the keyboard defaults, fits the UI scaler to the display and
    // shows the rate button only where there is an app store to rate in.
    void onCreate() override;
    // The layouts a store without them starts on: F, and Q for the second.
    static void writeKeyboardDefaults(engine::Prefs& prefs);
    // Applies the three stored keyboard choices.
    void onFirstFrame() override;

    engine::Group* group = nullptr;
    engine::UiScaler* uiScaler = nullptr;
    // The two links along the bottom edge; the social one stands alone where the rate
    // button is hidden.
    engine::Object* rateButton = nullptr;
    engine::Object* instagramButton = nullptr;
    std::string selectLevel;

    bool shown() const { return object().activeSelf(); }

    void mainOnClick(const std::string& selectLevelLocal);
    // Selects a lesson and opens its level list after the wait screen, as a lesson's
    // button does, without closing this screen.
    void openLesson(const std::string& selectLevelLocal);
    void OnClickRate();
    void OnClickInstagram();
    void OnOpen(float delay);
    void OnClose(float delay);
};
