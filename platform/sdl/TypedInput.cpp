/*
 * Gathers one frame's input between two calls of take(), which swaps the collected text and key
 * presses into a new FrameInput and so leaves both empty for the next frame.
 */
#include "platform/sdl/TypedInput.h"

#include "engine/Utf8.h"

namespace sdl {

void TypedInput::text(std::string_view committed) {
    for (const std::string& unit : engine::utf8::units(committed)) {
        const auto first = static_cast<unsigned char>(unit[0]);
        const bool control = unit.size() == 1 && (first < 0x20 || first == 0x7f);
        // C1 controls (U+0080..U+009F) are two bytes starting with 0xC2.
        const bool c1Control =
            unit.size() == 2 && first == 0xc2 && static_cast<unsigned char>(unit[1]) < 0xa0;
        if (!control && !c1Control) typed_ += unit;
    }
}

void TypedInput::backDown() {
    backDown_ = true;
    backPressed_ = true;
}

engine::FrameInput TypedInput::take() {
    engine::FrameInput input;
    input.typed.swap(typed_);
    input.navigation.swap(navigation_);
    input.backHeld = backDown_ || backPressed_;
    // Clears the latch alone: backDown_ lasts until backUp(), so a key kept down is reported held
    // in frame after frame.
    backPressed_ = false;
    input.speakAgain = speakAgain_;
    speakAgain_ = false;
    return input;
}

}  // namespace sdl
