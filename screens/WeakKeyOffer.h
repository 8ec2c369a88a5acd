#pragma once

// The main menu's card of the lesson from the weakest keys. It can be chosen once enough
// keys have been judged; until then it says how many more it needs. Its sample shows the
// weakest keys in the chosen layout.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ui.h"

class WeakKeyOffer : public engine::Component {
  public:
    engine::Button* button = nullptr;
    engine::Group* group = nullptr;
    engine::Label* sample = nullptr;
    engine::Label* description = nullptr;

    void onFrame() override { refresh(); }
    void refresh();

  private:
    uint64_t seenChanges_ = UINT64_MAX;
    uint64_t seenStore_ = 0;
    std::string seenLayout_;
};
