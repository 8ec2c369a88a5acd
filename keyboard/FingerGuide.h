#pragma once

// Follows the level on the typing screen: lights the finger of the next key on the hands
// and names it, rings the next key on the keyboard, and on the keyboard map flashes each
// typed key green or red. It reads the level once a frame and changes nothing while the
// level stands still, so a still screen stays still.

#include <optional>
#include <string>
#include <vector>

#include "content/Fingers.h"
#include "engine/Component.h"
#include "engine/Ui.h"

class HandsPicture;
class buttonCell;

class FingerGuide : public engine::Component {
  public:
    HandsPicture* hands = nullptr;
    engine::Label* fingerName = nullptr;

    void onFrame() override;

  private:
    // The key cell of the main or digit panel shown now that sits at positionEntry.
    buttonCell* shownCellAt(const std::string& positionEntry) const;
    void ring(buttonCell* cell);
    void flash(buttonCell* cell, bool right);
    void endFlash();

    // What the frame last saw: the judged count, the level text, its next character and
    // the mode. Nothing here asks the store, so a frame with no change costs four
    // comparisons.
    int32_t seenJudged_ = -1;
    const void* seenText_ = nullptr;
    size_t seenSize_ = 0;
    std::string seenNext_;
    bool seenMap_ = false;
    buttonCell* ringed_ = nullptr;
    buttonCell* flashed_ = nullptr;
    engine::Color flashedColour_;
};
