#pragma once

// The letters on a main-menu card of a key-row lesson, shown in the chosen layout: the
// keys of the F home row read "U İ E A" with F chosen and "A S D F" with Q, as the
// lesson's own text does.

#include <string>

#include "engine/Component.h"
#include "engine/Ui.h"

class LayoutSample : public engine::Component {
  public:
    engine::Label* sample = nullptr;
    // The F-layout entries of the keys, upper case, one space between two.
    std::string fKeys;

    void onFrame() override { refresh(); }
    void refresh();

  private:
    std::string seenLayout_ = "?";
};
