#pragma once

// An OpenGL window under X11 that sends only what changed (GlxSubBuffer.h): its back
// buffer keeps the frame, so that a frame in which little changed is painted, and sent,
// as the rectangles that changed.

#include <memory>

#include "platform/sdl/GlxSubBuffer.h"
#include "platform/sdl/WholeFramePath.h"

namespace sdl {

class SubBufferPath : public WholeFramePath {
  public:
    SubBufferPath(RendererPtr renderer, std::unique_ptr<GlxSubBuffer> subBuffer)
        : WholeFramePath(std::move(renderer), Pixels::Kept), subBuffer_(std::move(subBuffer)) {}
    void presentWhole(DrawListPainter& painter, const engine::DrawList& list) override;
    void showRectangles(const std::vector<SDL_Rect>& rectangles, int drawableHeight) override;

  private:
    std::unique_ptr<GlxSubBuffer> subBuffer_;
};

}  // namespace sdl
