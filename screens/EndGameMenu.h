#pragma once

// The results screen, opened over the typing screen at the end of a level: right
// characters, characters, percentage; repeat and next.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class EndGameMenu : public engine::Component {
  public:
    inline static EndGameMenu* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { object().setActive(false); }

    engine::Group* group = nullptr;
    engine::Label* trueText = nullptr;
    engine::Label* sumText = nullptr;
    engine::Label* rateText = nullptr;
    engine::Button* nextButton = nullptr;

    bool shown() const { return object().activeSelf(); }
    void OnClickReflesh();
    void OnClickNext();
    void OnOpen(float delay);
    void OnClose(float delay);

  private:
    void openMenu();
};
