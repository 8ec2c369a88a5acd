#pragma once

// The keyboard input of one frame, collected from the backend's events in the order they
// came: committed text as the app's character units, Enter as "\r" and Backspace as "\b"
// from key events, the keys that move and press the keyboard focus, and the back key. A back press
// that goes down and up between two frames is latched, so the next frame still sees the key held.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Runtime.h"

namespace sdl {

class TypedInput {
  public:
    // Committed text (never preedit). Invalid bytes, code points outside the Basic
    // Multilingual Plane and control characters are dropped: control keys come only
    // from key events.
    void text(std::string_view committed);
    void enter() { typed_ += '\r'; }
    void backspace() { typed_ += '\b'; }
    // F1: the guide says again what is to be typed.
    void speakAgain() { speakAgain_ = true; }
    // A key that moves or presses the keyboard focus; typed is what the same press typed.
    void navigate(engine::NavigationKey key, std::string typed = {}) {
        navigation_.push_back({key, std::move(typed)});
    }

    void backDown();
    void backUp() { backDown_ = false; }
    bool backIsDown() const { return backDown_; }

    // Hands over what was collected since the last call and starts the next frame.
    engine::FrameInput take();

  private:
    std::string typed_;
    std::vector<engine::NavigationPress> navigation_;
    bool backDown_ = false;
    bool backPressed_ = false;  // went down since the last take
    bool speakAgain_ = false;
};

}  // namespace sdl
