#include "platform/sdl/SdlLibraries.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <stdexcept>

namespace sdl {

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

int initVideo() {
    // The app draws its own keyboard and reads Android's back key itself.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    return SDL_Init(SDL_INIT_VIDEO);
}

TtfLibrary::TtfLibrary() {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

TtfLibrary::~TtfLibrary() {
    TTF_Quit();
}

VideoLibrary::VideoLibrary() {
    if (initVideo() != 0) throw std::runtime_error(sdlError("cannot start SDL"));
}

VideoLibrary::~VideoLibrary() {
    SDL_Quit();
}

}  // namespace sdl
