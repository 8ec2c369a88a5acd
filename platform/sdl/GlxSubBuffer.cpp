/*
 * Finds out at run time whether parts of a window's back buffer can be copied to the screen, and
 * hands out the object that copies them. The window, its context, the window system and the driver
 * are checked in turn, and the first that does not fit gives null. The sender keeps the raw X11
 * display and window without owning them, so it must not be used once the SDL window is gone.
 */
#include "platform/sdl/GlxSubBuffer.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(SDL_VIDEO_OPENGL_GLX) && !defined(__EMSCRIPTEN__) && \
    defined(FQ_HAVE_X11)
#define FQ_GLX_SUB_BUFFER 1
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>
#endif

namespace sdl {

#ifdef FQ_GLX_SUB_BUFFER
namespace {

// The GLX entry points, taken from the driver at run time: the app links no GL library.
using QueryExtensionsString = const char* (*)(Display*, int);
using CopySubBuffer = void (*)(Display*, XID, int, int, int, int);

// Matches whole space-separated words, since a plain substring search would also accept a longer
// extension name that contains this one.
bool hasWord(const char* list, const char* word) {
    const size_t length = std::strlen(word);
    for (const char* at = list; (at = std::strstr(at, word)) != nullptr; at += length) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

class MesaSubBuffer : public GlxSubBuffer {
  public:
    MesaSubBuffer(Display* display, Window window, CopySubBuffer copy)
        : display_(display), window_(window), copy_(copy) {}

    void send(const std::vector<SDL_Rect>& rectangles, int drawableHeight) override {
        // GL counts rows from the bottom.
        for (const SDL_Rect& r : rectangles) {
            // In a drawable 600 high, a rectangle at y 10 and 20 tall starts at row 570.
            if (r.w > 0 && r.h > 0)
                copy_(display_, window_, r.x, drawableHeight - r.y - r.h, r.w, r.h);
        }
    }

  private:
    Display* display_;
    Window window_;
    CopySubBuffer copy_;
};

}  // namespace
#endif

std::unique_ptr<GlxSubBuffer> GlxSubBuffer::forWindow([[maybe_unused]] SDL_Window& window) {
#ifdef FQ_GLX_SUB_BUFFER
    if ((SDL_GetWindowFlags(&window) & SDL_WINDOW_OPENGL) == 0) return nullptr;
    if (SDL_GL_GetCurrentContext() == nullptr) return nullptr;
    SDL_SysWMinfo info;
    // SDL reads the version before filling the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto query =
        reinterpret_cast<QueryExtensionsString>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (query == nullptr || copy == nullptr) return nullptr;
    const char* extensions = query(info.info.x11.display, DefaultScreen(info.info.x11.display));
    // A non-null entry point does not prove support; the extension list decides.
    if (extensions == nullptr || !hasWord(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
    return std::make_unique<MesaSubBuffer>(info.info.x11.display, info.info.x11.window, copy);
#else
    return nullptr;
#endif
}

}  // namespace sdl
