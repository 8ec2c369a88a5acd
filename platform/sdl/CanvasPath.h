#pragma once

// The software renderer in a page draws into the canvas's pixels of its own
// (CanvasSurface.h), which keep the frame: a changed frame is repainted, and copied to
// the canvas, as the rectangles that changed. The surface has the canvas's pixel size
// and is made again when that changes.

#ifdef __EMSCRIPTEN__

#include <memory>

#include "platform/sdl/CanvasSurface.h"
#include "platform/sdl/PresentPath.h"

namespace sdl {

class CanvasPath : public PresentPath {
  public:
    explicit CanvasPath(SDL_Point size) : PresentPath(Pixels::Kept) { remake(size); }
    SDL_Renderer& renderer() override { return canvas_->renderer(); }
    void presentWhole(DrawListPainter& painter, const engine::DrawList& list) override;
    void showRectangles(const std::vector<SDL_Rect>& rectangles, int drawableHeight) override;
    // The canvas's backing store, at the page's device pixel ratio.
    SDL_Point drawableSize(SDL_Window& window) override;
    bool outgrown(SDL_Point size) const override;
    void remake(SDL_Point size) override;

  private:
    std::unique_ptr<CanvasSurface> canvas_;
};

}  // namespace sdl

#endif
