#include "platform/sdl/CanvasSurface.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Puts rectangles of an RGBA surface on the canvas. The canvas's image data is a view
// of the surface's own pixels in the program's memory, so that nothing is copied before
// the canvas takes them (a grown memory is a new buffer, and a new view). Every pixel
// that the renderer paints is opaque (each frame starts from an opaque background). The
// context is desynchronized: the browser takes its changes to the screen without running
// the page's own rendering for them, which is most of what a small change (a blink)
// costs it. (clang-format would break the script's operators apart.)
// clang-format off
EM_JS(void, copyToCanvas,
      (const void* pixels, int width, int height, const SDL_Rect* rects, int count), {
          var canvas = Module['canvas'];
          var state = Module['fqtypeCanvas'] || (Module['fqtypeCanvas'] = {});
          if (state.canvas != canvas) {
              state.canvas = canvas;
              state.context = canvas.getContext('2d', {alpha : false, desynchronized : true});
              state.image = null;
          }
          if (!state.image || state.pixels != pixels || state.buffer != HEAPU8.buffer ||
              state.image.width != width || state.image.height != height) {
              state.pixels = pixels;
              state.buffer = HEAPU8.buffer;
              var view = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
              state.image = new ImageData(view, width, height);
          }
          var at = rects >> 2;
          for (var i = 0; i < count; ++i) {
              var x = HEAP32[at + 4 * i], y = HEAP32[at + 4 * i + 1];
              var w = HEAP32[at + 4 * i + 2], h = HEAP32[at + 4 * i + 3];
              state.context.putImageData(state.image, 0, 0, x, y, w, h);
          }
      });
// clang-format on

}  // namespace

namespace sdl {

CanvasSurface::CanvasSurface(int width, int height) {
    // Bytes in the order R, G, B, A: the order of the canvas's image data.
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                  SDL_PIXELFORMAT_RGBA32));
    if (!surface_) {
        throw std::runtime_error(std::string("cannot make the canvas's pixels: ") + SDL_GetError());
    }
    // The canvas's image data views the rows as one block, without gaps between them.
    if (surface_->pitch != surface_->w * 4)
        throw std::runtime_error("the canvas's pixels are not in contiguous rows");
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        throw std::runtime_error(std::string("cannot create the software renderer: ") +
                                 SDL_GetError());
    }
}

void CanvasSurface::show(const std::vector<SDL_Rect>& rectangles) {
    if (rectangles.empty()) return;
    copyToCanvas(surface_->pixels, surface_->w, surface_->h, rectangles.data(),
                 static_cast<int>(rectangles.size()));
}

}  // namespace sdl

#endif
