/*
 * Maps the platform to a way of receiving typed text, and switches SDL to it.
 */
#include "platform/sdl/TextInputMode.h"

#include <SDL2/SDL.h>

namespace sdl {

TextInputMode textInputModeFor(bool android) {
    return android ? TextInputMode::TextEventsOnly : TextInputMode::SystemTextInput;
}

void applyTextInputMode(TextInputMode mode) {
    if (mode == TextInputMode::SystemTextInput) {
        SDL_StartTextInput();
        return;
    }
    SDL_StopTextInput();
    // Must follow the stop, which would otherwise disable these events again.
    SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);
}

}  // namespace sdl
