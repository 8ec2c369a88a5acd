#pragma once

// The wait screen: the category's picture between the main menu and the level list.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class WaitMenu : public engine::Component {
  public:
    inline static WaitMenu* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { object().setActive(false); }

    engine::Group* group = nullptr;
    engine::Image* image = nullptr;
    std::vector<const engine::Picture*> spriteArray;
    // The same pictures with the Q layout's letters, shown while Q is chosen.
    std::vector<const engine::Picture*> spriteArrayQ;

    bool shown() const { return object().activeSelf(); }
    void OnOpen(float delay);
    void OnClose(float delay);

  private:
    void openMenu();
};
