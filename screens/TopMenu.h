#pragma once

// The root of the scene: switches every screen on at start-up so that all of them
// register, and handles the back key every frame: once per press.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class TopMenu : public engine::Component {
  public:
    inline static TopMenu* Instance = nullptr;

    void onCreate() override;
    void onFrame() override;

    std::vector<engine::Object*> menuList;

  private:
    float keepTime = 0;
    // Whether the back key has acted during the press that holds it down now.
    bool backActed = false;
};
