#pragma once

// The app's icon on its window, where the system shows one (the title bar, the task
// switcher). The pixels are the icon of packaging/icons at 64x64, built into the program.

struct SDL_Window;

namespace sdl {

void setWindowIcon(SDL_Window& window);

}  // namespace sdl
