#pragma once

// One on-screen key: knows its F-layout and Q-layout entries, shows one of them in the
// chosen layout and case, and sends its current value when a pointer goes down on it.
// "shift" is a modifier: while a pointer holds it every key shows upper case, and a click
// of the mouse on it, with no key pressed meanwhile, keeps it down for the next key.
// "back" edits the words of the list and is drawn as out of use in a level.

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
    // On the typing screen with a physical keyboard the keys are a map and take no
    // pointer; anywhere else they are pressed as keys.
    void followInputMode();
    bool isMap() const;

    bool handlesPointer() const override { return true; }
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event, bool inside) override;

    bool pressed() const { return pressCount_ > 0; }
    // A shift key clicked with the mouse, down until the next key is pressed.
    bool latched() const { return latched_; }

  private:
    // Whether the key's presses edit text: the level list's word entry, where it sits
    // while the list shows it, or an exam's text.
    bool editsWords() const;
    void setLatched(bool latchedLocal);
    // Every key to lower case and every latched shift key up, as when shift is let go.
    static void releaseShift();

    int pressCount_ = 0;
    // A shift key: another key went down while a pointer held it.
    bool usedWhileHeld_ = false;
    bool latched_ = false;
};
