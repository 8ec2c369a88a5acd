#include "platform/sdl/SdlWindow.h"

#include <stdexcept>

#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPlatform.h"

namespace sdl {
SdlWindow::SdlWindow(const PlatformSettings& settings)
    : shapeChanged_(settings.windowShapeChanged),
      windowedWidth_(settings.width),
      windowedHeight_(settings.height),
      fullScreen_(settings.fullScreen) {
#ifndef __EMSCRIPTEN__
    // In a page the canvas has the page's size, whatever the last run had.
    if (settings.windowShape) settings.windowShape(windowedWidth_, windowedHeight_, fullScreen_);
#endif
    window_.reset(SDL_CreateWindow("fqtype", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   windowedWidth_, windowedHeight_,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                       (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
    if (!window_) throw std::runtime_error(sdlError("cannot open the window"));
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
}

std::optional<engine::Vec2> SdlWindow::displayResolution() const {
    SDL_DisplayMode mode;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return std::nullopt;
    return engine::Vec2{static_cast<float>(mode.w), static_cast<float>(mode.h)};
}

// A new size out of full screen, or a change of full screen, is told once it settles.
void SdlWindow::shapeMayHaveChanged([[maybe_unused]] double now) {
#ifdef __EMSCRIPTEN__
    return;  // the page gives the canvas its size
#else
    // A change of the window's shape is told once it has been still this long.
    constexpr double shapeSettleSeconds = 0.5;
    const bool nowFullScreen =
        (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    int w = windowedWidth_, h = windowedHeight_;
    if (!nowFullScreen) SDL_GetWindowSize(window_.get(), &w, &h);
    if (nowFullScreen == fullScreen_ && w == windowedWidth_ && h == windowedHeight_) return;
    fullScreen_ = nowFullScreen;
    windowedWidth_ = w;
    windowedHeight_ = h;
    shapeToTell_ = now + shapeSettleSeconds;
#endif
}

std::string SdlWindow::toggleFullScreen(double now) {
    const bool wanted = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (SDL_SetWindowFullscreen(window_.get(), wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        return sdlError("cannot change full screen");
    }
    shapeMayHaveChanged(now);
    return {};
}

std::optional<double> SdlWindow::tellSettledShape(double now) {
    if (shapeToTell_ && now >= *shapeToTell_) tellShape();
    return shapeToTell_;
}

void SdlWindow::tellPendingShape() {
    if (shapeToTell_) tellShape();
}

void SdlWindow::tellShape() {
    shapeToTell_.reset();
    if (shapeChanged_) shapeChanged_(windowedWidth_, windowedHeight_, fullScreen_);
}

}  // namespace sdl
