/*
 * Flushes SDL's batched drawing into the window's surface before the changed rectangles are sent
 * to the screen, which would otherwise show stale pixels.
 */
#include "platform/sdl/WindowSurfacePath.h"

namespace sdl {

void WindowSurfacePath::showRectangles(const std::vector<SDL_Rect>& rectangles, int) {
    SDL_RenderFlush(&renderer());
    if (!rectangles.empty()) {
        SDL_UpdateWindowSurfaceRects(&window_, rectangles.data(),
                                     static_cast<int>(rectangles.size()));
    }
}

}  // namespace sdl
