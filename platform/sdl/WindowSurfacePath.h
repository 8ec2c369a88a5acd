#pragma once

// The software renderer paints into the window's own surface, which keeps its pixels
// from one frame to the next: a changed frame repaints, and sends to the screen, only
// the rectangles that changed.

#include "platform/sdl/WholeFramePath.h"

namespace sdl {

class WindowSurfacePath : public WholeFramePath {
  public:
    WindowSurfacePath(RendererPtr renderer, SDL_Window& window)
        : WholeFramePath(std::move(renderer), Pixels::Kept), window_(window) {}
    void showRectangles(const std::vector<SDL_Rect>& rectangles, int drawableHeight) override;

  private:
    SDL_Window& window_;
};

}  // namespace sdl
