#pragma once

// Sends rectangles of an OpenGL window's back buffer to the screen
// (GLX_MESA_copy_sub_buffer) instead of swapping the whole buffer: the back buffer then
// keeps every pixel for the next frame, so that a frame in which little changed is
// painted, and sent, as the rectangles that changed, as with the software renderer.
// Mesa's drivers under X11 have it, among them the software rasterizer of machines
// without a GPU, where sending a whole large window costs milliseconds a frame.

#include <memory>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class GlxSubBuffer {
  public:
    // Null unless the window is an OpenGL window on X11 whose driver has the extension.
    // Needs the renderer's context current.
    static std::unique_ptr<GlxSubBuffer> forWindow(SDL_Window& window);
    virtual ~GlxSubBuffer() = default;

    // Sends the rectangles (in the drawable's pixels, from its top-left) of what was
    // drawn, drawableHeight pixels tall; the renderer's queued drawing must be flushed.
    virtual void send(const std::vector<SDL_Rect>& rectangles, int drawableHeight) = 0;
};

}  // namespace sdl
