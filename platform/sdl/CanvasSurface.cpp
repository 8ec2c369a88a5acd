#include "platform/sdl/CanvasSurface.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Copies rectangles of an RGBA surface into the canvas's image data and puts them on
// the canvas. Every pixel that the renderer paints is opaque (each frame starts from an
// opaque background), so the rows are copied as they are. The context is
// desynchronized: the browser takes its changes to the screen without running the page's
// own rendering for them, which is most of what a small change (a blink) costs it.
// (clang-format would break the script's operators apart.)
// clang-format off
EM_JS(void, copyToCanvas,
      (const void* pixels, int width, int height, int pitch, const SDL_Rect* rects, int count), {
          var canvas = Module['canvas'];
          var state = Module['fqtypeCanvas'] || (Module['fqtypeCanvas'] = {});
          if (state.canvas != canvas) {
              state.canvas = canvas;
              state.context = canvas.getContext('2d', {alpha : false, desynchronized : true});
              state.image = null;
          }
          if (!state.image || state.image.width != width || state.image.height != height) {
              state.image = state.context.createImageData(width, height);
          }
          var data = state.image.data;
          var at = rects >> 2;
          for (var i = 0; i < count; ++i) {
              var x = HEAP32[at + 4 * i], y = HEAP32[at + 4 * i + 1];
              var w = HEAP32[at + 4 * i + 2], h = HEAP32[at + 4 * i + 3];
              for (var row = y; row < y + h; ++row) {
                  var from = pixels + row * pitch + x * 4;
                  data.set(HEAPU8.subarray(from, from + w * 4), (row * width + x) * 4);
              }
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
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        throw std::runtime_error(std::string("cannot create the software renderer: ") +
                                 SDL_GetError());
    }
}

void CanvasSurface::show(const std::vector<SDL_Rect>& rectangles) {
    if (rectangles.empty()) return;
    copyToCanvas(surface_->pixels, surface_->w, surface_->h, surface_->pitch, rectangles.data(),
                 static_cast<int>(rectangles.size()));
}

}  // namespace sdl

#endif
