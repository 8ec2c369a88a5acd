#include "platform/sdl/SubBufferPath.h"

#include "platform/sdl/DrawListPainter.h"

namespace sdl {

void SubBufferPath::presentWhole(DrawListPainter& painter, const engine::DrawList& list) {
    WholeFramePath::presentWhole(painter, list);
    // A whole frame is swapped, the quicker way to send it all, which leaves the back
    // buffer undefined: the frame is painted into it again, after it is on the screen,
    // for the next frames to repaint only what changes.
    painter.paint(list);
    SDL_RenderFlush(&renderer());
}

void SubBufferPath::showRectangles(const std::vector<SDL_Rect>& rectangles, int drawableHeight) {
    // Not swapped, the back buffer keeps the frame for the next one.
    SDL_RenderFlush(&renderer());
    subBuffer_->send(rectangles, drawableHeight);
}

}  // namespace sdl
