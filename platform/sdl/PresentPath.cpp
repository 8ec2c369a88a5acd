/*
 * Gives the default path: paint the whole list, then present it through the renderer.
 */
#include "platform/sdl/PresentPath.h"

#include <algorithm>

#include "platform/sdl/DrawListPainter.h"

namespace sdl {

SDL_Point PresentPath::drawableSize(SDL_Window& window) {
    int w = 0, h = 0;
    // The fallback is in window units, which can be fewer than the pixels.
    if (SDL_GetRendererOutputSize(&renderer(), &w, &h) != 0) SDL_GetWindowSize(&window, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

void PresentPath::presentWhole(DrawListPainter& painter, const engine::DrawList& list) {
    painter.paint(list);
    SDL_RenderPresent(&renderer());
}

void PresentPath::showRectangles(const std::vector<SDL_Rect>&, int) {}

}  // namespace sdl
