// fqblink: what a blink alone costs with OpenGL under X11. One window; every 0.4 s SDL's
// OpenGL renderer fills one 20x30 box, alternately light and dark, and only that box is
// sent to the screen (glXCopySubBufferMESA), as fqtype sends its blinking box. Its idle
// CPU is the least that a program blinking so can spend on the driver at that size.
//
//   fqblink [--size WxH]

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "fqblink: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("fqblink", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, 0);
    SDL_Renderer* painter = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    using CopySubBuffer = void (*)(Display*, XID, int, int, int, int);
    const auto copy =
        reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (painter == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11 || copy == nullptr) {
        std::fprintf(stderr,
                     "fqblink: needs SDL's OpenGL renderer on X11 with "
                     "GLX_MESA_copy_sub_buffer\n");
        return 1;
    }
    // The first frame, with the box light, is swapped; the back buffer then holds it again
    // for the boxes that follow.
    const SDL_Rect box{width / 2, height / 2, 20, 30};
    for (int i = 0; i < 2; ++i) {
        SDL_SetRenderDrawColor(painter, 16, 20, 31, 255);
        SDL_RenderClear(painter);
        SDL_SetRenderDrawColor(painter, 240, 240, 240, 255);
        SDL_RenderFillRect(painter, &box);
        if (i == 0) SDL_RenderPresent(painter);
    }
    SDL_RenderFlush(painter);
    bool light = true;
    for (;;) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 400) != 0) {
            if (event.type == SDL_QUIT) break;
            continue;
        }
        light = !light;
        SDL_SetRenderDrawColor(painter, light ? 240 : 16, light ? 240 : 20, light ? 240 : 31, 255);
        SDL_RenderFillRect(painter, &box);
        SDL_RenderFlush(painter);
        // GL counts rows from the bottom.
        copy(info.info.x11.display, info.info.x11.window, box.x, height - box.y - box.h, box.w,
             box.h);
    }
    SDL_DestroyRenderer(painter);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
