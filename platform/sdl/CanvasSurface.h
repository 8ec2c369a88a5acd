#pragma once

// The software renderer's target in a web page: a surface of the canvas's own pixels
// (its backing store, at the page's device pixel ratio), copied to the canvas's 2D
// context rectangle by rectangle. SDL's own window surface in a page has the window's
// size in CSS pixels, which fills only part of a canvas whose backing store is larger.

#ifdef __EMSCRIPTEN__

#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class CanvasSurface {
  public:
    // A surface and a software renderer for it, width x height pixels. Throws
    // std::runtime_error when either cannot be had.
    CanvasSurface(int width, int height);
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SDL_Renderer& renderer() { return *renderer_; }
    // Copies the given rectangles of the surface to the canvas.
    void show(const std::vector<SDL_Rect>& rectangles);

  private:
    SurfacePtr surface_;
    RendererPtr renderer_;  // draws into surface_, freed before it
};

}  // namespace sdl

#endif
