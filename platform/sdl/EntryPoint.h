#pragma once

// On Android, SDL's activity starts the app by calling SDL_main; SDL_main.h renames the
// app's main to it. The desktop keeps its ordinary main.

#ifdef __ANDROID__
#include <SDL_main.h>
#endif
