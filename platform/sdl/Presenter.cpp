#include "platform/sdl/Presenter.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sdl/CanvasPath.h"
#include "platform/sdl/GlxSubBuffer.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SubBufferPath.h"
#include "platform/sdl/WholeFramePath.h"
#include "platform/sdl/WindowSurfacePath.h"

namespace sdl {
namespace {

RendererPtr createRenderer(SDL_Window* window, const std::string& name) {
    // SDL queues a chosen driver's commands only when asked; the painter's few geometry
    // batches then reach the GPU at the present. The software renderer paints at once,
    // so that the first frame's clearing runs while its glyphs are being rendered.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, name == "software" ? "0" : "1");
    if (name == "auto") {
        RendererPtr renderer(SDL_CreateRenderer(window, -1, 0));
        if (!renderer) throw std::runtime_error(sdlError("cannot create a renderer"));
        return renderer;
    }
    std::string available;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        if (name == info.name) {
            const Uint32 flags = name == "software" ? SDL_RENDERER_SOFTWARE : 0;
            RendererPtr renderer(SDL_CreateRenderer(window, i, flags));
            if (!renderer)
                throw std::runtime_error(sdlError("cannot create the " + name + " renderer"));
            return renderer;
        }
        available += (available.empty() ? "" : ", ") + std::string(info.name);
    }
    throw std::runtime_error("the renderer \"" + name +
                             "\" is not available here; available: " + available);
}

bool isSoftware(SDL_Renderer& renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(&renderer, &info) == 0 && std::string(info.name) == "software";
}

}  // namespace

Presenter::Presenter(SDL_Window& window, const std::string& rendererName,
                     const std::function<SdlFonts&()>& fonts)
    : window_(window) {
    if (rendererName == "software") {
        // Without this SDL opens a hidden OpenGL window to ask the driver's vendor
        // before it settles on the plain framebuffer, which loads the whole GL stack.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
#ifdef __EMSCRIPTEN__
    if (rendererName == "software") {
        // The software renderer in a page draws into the canvas's pixels of its own.
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(&window, &w, &h);
        path_ = std::make_unique<CanvasPath>(SDL_Point{w, h});
        fonts_ = &fonts();
        makePainter();
        return;
    }
#endif
    RendererPtr renderer = createRenderer(&window, rendererName);
    fonts_ = &fonts();
    // The painter batches for a GPU renderer, and needs its context current to ask for
    // the sub-buffer path.
    painter_ = std::make_unique<DrawListPainter>(*renderer, *fonts_);
    std::unique_ptr<GlxSubBuffer> subBuffer;
    if (painter_->batches()) subBuffer = GlxSubBuffer::forWindow(window);
    if (subBuffer) {
        path_ = std::make_unique<SubBufferPath>(std::move(renderer), std::move(subBuffer));
    } else if (isSoftware(*renderer)) {
        path_ = std::make_unique<WindowSurfacePath>(std::move(renderer), window);
    } else {
        path_ = std::make_unique<WholeFramePath>(std::move(renderer));
    }
}

void Presenter::makePainter() {
    painter_ = std::make_unique<DrawListPainter>(path_->renderer(), *fonts_);
    painter_->setPixelRatio(units_.pixelRatio());
}

bool Presenter::followSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(&window_, &w, &h);
    WindowUnits now;
    now.window = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    const SDL_Point drawable = path_->drawableSize(window_);
    if (path_->outgrown(drawable)) {
        // The painter's textures belong to the old target's renderer.
        painter_.reset();
        path_->remake(drawable);
        makePainter();
        wholeFrameDue_ = true;
    }
    now.drawable = {static_cast<float>(drawable.x), static_cast<float>(drawable.y)};
    if (now == units_) return false;
    units_ = now;
    painter_->setPixelRatio(units_.pixelRatio());
    wholeFrameDue_ = true;
    return true;
}

void Presenter::rendererReset() {
    makePainter();
    wholeFrameDue_ = true;
}

void Presenter::present(const engine::DrawList& list, const engine::DrawList& shown) {
    if (!path_->keepsPixels() || wholeFrameDue_) {
        path_->presentWhole(*painter_, list);
    } else {
        const SDL_Rect bounds{0, 0, static_cast<int>(units_.drawable.x),
                              static_cast<int>(units_.drawable.y)};
        path_->showRectangles(painter_->paintChanges(list, shown, bounds),
                              static_cast<int>(units_.drawable.y));
    }
    wholeFrameDue_ = false;
    // Rendering reads far more of the font files than the glyphs it keeps: their pages
    // go back to the system's file cache once the frame is shown.
    if (painter_->takeRenderedGlyphs()) fonts_->releaseFilePages();
}

}  // namespace sdl
