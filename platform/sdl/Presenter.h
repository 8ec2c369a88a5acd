#pragma once

// Paints the scene's draw lists and gets them to the screen by the path that the
// renderer allows (PresentPath.h): whole frames, or on a target that keeps its pixels
// only the rectangles that changed. It follows the window's size in window units and
// its drawable's in pixels, which the painter maps the lists' window units to.

#include <functional>
#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "platform/sdl/DrawListPainter.h"
#include "platform/sdl/PresentPath.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/WindowUnits.h"

namespace sdl {

class Presenter {
  public:
    // Opens the renderer (an SDL render driver name, or "auto"), then asks for the fonts,
    // which may still be opening meanwhile. Throws std::runtime_error when there is no
    // such renderer.
    Presenter(SDL_Window& window, const std::string& rendererName,
              const std::function<SdlFonts&()>& fonts);

    SDL_Renderer& renderer() { return path_->renderer(); }
    const WindowUnits& units() const { return units_; }

    // Follows the window's size and its drawable's: a resize, a move to a screen of
    // another density, a page zoomed. Answers whether the window's size in window units
    // or its drawable's changed. Cheap enough for every frame.
    bool followSize();

    // Whether the next frame is to be shown whole even if it is the one shown.
    bool wholeFrameDue() const { return wholeFrameDue_; }
    void showWholeNext() { wholeFrameDue_ = true; }
    // The renderer lost its textures: the painter starts again.
    void rendererReset();

    // Paints list over what shown left on the screen, and shows it.
    void present(const engine::DrawList& list, const engine::DrawList& shown);

  private:
    void makePainter();

    SDL_Window& window_;
    std::unique_ptr<PresentPath> path_;
    SdlFonts* fonts_ = nullptr;
    std::unique_ptr<DrawListPainter> painter_;
    // The scene is laid out in window units and painted over the whole drawable.
    WindowUnits units_;
    bool wholeFrameDue_ = true;
};

}  // namespace sdl
