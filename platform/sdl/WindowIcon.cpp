#include "platform/sdl/WindowIcon.h"

#include "platform/sdl/SdlHandles.h"

#ifndef __EMSCRIPTEN__
namespace sdl {
// 64x64 pixels, each four bytes: red, green, blue, alpha (generated from the icon).
extern const unsigned char windowIconPixels[64 * 64 * 4];
}  // namespace sdl
#endif

namespace sdl {

void setWindowIcon([[maybe_unused]] SDL_Window& window) {
#ifndef __EMSCRIPTEN__
    // A page's icon is its manifest's and its favicon.
    constexpr int side = 64;
    SurfacePtr icon(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(windowIconPixels),
                                                       side, side, 32, side * 4,
                                                       SDL_PIXELFORMAT_ABGR8888));
    if (icon) SDL_SetWindowIcon(&window, icon.get());
#endif
}

}  // namespace sdl
