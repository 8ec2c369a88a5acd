#pragma once

// One way of getting a painted frame to the screen. A whole frame goes by every path; a
// target that keeps its pixels from one frame to the next also sends, after a frame
// in which little changed, only the rectangles that the painter repainted.

#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

class DrawListPainter;

class PresentPath {
  public:
    enum class Pixels { LostAfterEachFrame, Kept };
    explicit PresentPath(Pixels pixels) : pixels_(pixels) {}
    virtual ~PresentPath() = default;

    virtual SDL_Renderer& renderer() = 0;
    // The drawable's size in pixels, as the window has it now (at least 1 x 1).
    virtual SDL_Point drawableSize(SDL_Window& window);
    // Whether the target must be made again for a drawable of this size, and makes it;
    // the painter's textures belong to the old target's renderer and go first.
    virtual bool outgrown(SDL_Point) const { return false; }
    virtual void remake(SDL_Point) {}

    // Whether the target keeps its pixels from one frame to the next.
    bool keepsPixels() const { return pixels_ == Pixels::Kept; }
    // Paints the whole list and sends it to the screen.
    virtual void presentWhole(DrawListPainter& painter, const engine::DrawList& list);
    // Sends rectangles of what was painted (target pixels), on a target that keeps
    // its pixels; the drawable is drawableHeight pixels tall.
    virtual void showRectangles(const std::vector<SDL_Rect>& rectangles, int drawableHeight);

  private:
    Pixels pixels_;
};

}  // namespace sdl
