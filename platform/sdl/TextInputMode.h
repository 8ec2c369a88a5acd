#pragma once

// How committed text, the characters typed on a physical keyboard, reaches the app from
// SDL. On the desktop and in a web page SDL's text input runs, with the system's input
// method. On Android running it would raise the system's on-screen keyboard over the
// app's own, so it stays stopped and only SDL's text events are let through: SDL's
// Android backend hands the character of every key of a physical keyboard to
// SDL_SendKeyboardText even while no input method is shown, and that posts a text event
// only while text events are enabled, which SDL_StopTextInput turns off.

namespace sdl {

enum class TextInputMode {
    // SDL_StartTextInput: the system's input method, and text events.
    SystemTextInput,
    // SDL_StopTextInput, then text events enabled again: the characters of a physical
    // keyboard with no on-screen keyboard of the system.
    TextEventsOnly,
};

TextInputMode textInputModeFor(bool android);

// Puts SDL in the mode. On Android it is applied again whenever the app comes back to
// the foreground: SDL then restarts its text input, which would show the system's
// keyboard, whenever text events are enabled.
void applyTextInputMode(TextInputMode mode);

}  // namespace sdl
