#pragma once

// One on-screen key: knows its F-layout and Q-layout entries, shows one of them in the
// chosen layout and case, and sends its current value when a pointer goes down on it.
// "shift" is a held modifier: while a pointer holds it every key shows upper case.

#include <string>

#include "engine/Component.h"
#include "engine/Ui.h"

class buttonCell : public engine::CopyableComponent<buttonCell> {
  public:
    std::string key;
    std::string fKeyKeep;
    std::string qKeyKeep;
    engine::Label* text = nullptr;

    void onFirstFrame() override { load(); }

    void load();
    void StartGame();
    void capslock(bool isLower);

    bool handlesPointer() const override { return true; }
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event, bool inside) override;

    bool pressed() const { return pressCount_ > 0; }

  private:
    int pressCount_ = 0;
};
