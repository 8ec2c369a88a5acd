/*
 * Paints with the software renderer and copies the pixels to the page's canvas, whole or by
 * rectangles. SDL queues its drawing, so each copy comes after a flush.
 */
#include "platform/sdl/CanvasPath.h"

#ifdef __EMSCRIPTEN__

#include <algorithm>

#include "platform/sdl/DrawListPainter.h"

namespace sdl {

SDL_Point CanvasPath::drawableSize(SDL_Window& window) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(&window, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

bool CanvasPath::outgrown(SDL_Point size) const {
    return size.x != canvas_->width() || size.y != canvas_->height();
}

void CanvasPath::remake(SDL_Point size) {
    // The old surface is freed first, so that two full-size ones are not held together.
    canvas_.reset();
    canvas_ = std::make_unique<CanvasSurface>(size.x, size.y);
}

void CanvasPath::presentWhole(DrawListPainter& painter, const engine::DrawList& list) {
    painter.paint(list);
    SDL_RenderFlush(&renderer());
    canvas_->show({{0, 0, canvas_->width(), canvas_->height()}});
}

void CanvasPath::showRectangles(const std::vector<SDL_Rect>& rectangles, int) {
    SDL_RenderFlush(&renderer());
    canvas_->show(rectangles);
}

}  // namespace sdl

#endif
