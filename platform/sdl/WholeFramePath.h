#pragma once

// A renderer of the window that paints and presents whole frames: a GPU renderer whose
// back buffer is undefined after each swap. The paths that keep the window's pixels
// build on it.

#include "platform/sdl/PresentPath.h"

namespace sdl {

class WholeFramePath : public PresentPath {
  public:
    explicit WholeFramePath(RendererPtr renderer, Pixels pixels = Pixels::LostAfterEachFrame)
        : PresentPath(pixels), renderer_(std::move(renderer)) {}
    SDL_Renderer& renderer() override { return *renderer_; }

  private:
    RendererPtr renderer_;
};

}  // namespace sdl
