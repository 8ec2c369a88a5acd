#pragma once

// Small images (glyphs, corner masks) packed into a few large textures, so that a frame
// of hundreds of them is drawn with a handful of calls. Pages are square, filled in
// shelves from the top, and made when the last one is full; each begins with a block of
// white pixels for plain fills, so that fills and images share a draw call.

#include <optional>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class TextureAtlas {
  public:
    struct Slot {
        int page = 0;
        SDL_Rect box{0, 0, 0, 0};  // in the page's pixels
    };

    // Pages of side x side pixels, at most maxPages of them. The first is made at once:
    // a first frame makes its atlas while its glyphs are being rendered.
    TextureAtlas(SDL_Renderer& renderer, int side, int maxPages);

    // Copies an ARGB8888 image into a free place; none when every page is full (or the
    // image is larger than a page).
    std::optional<Slot> add(const void* pixels, int pitch, int w, int h);
    // Forgets every image; the pages are kept and filled again.
    void clear();
    // Images added from hold() on reach their pages at sendHeld(), in one upload for each
    // run of them along a shelf rather than one each: an upload is a call of its own to
    // the GPU (in a browser, a command sent to another process). What is held is drawn
    // only after sendHeld().
    void hold() { holding_ = true; }
    void sendHeld();

    // Null for a page not made yet: fills then draw without a texture.
    SDL_Texture* page(int i) const {
        return i >= 0 && i < static_cast<int>(pages_.size())
                   ? pages_[static_cast<size_t>(i)].texture.get()
                   : nullptr;
    }
    int side() const { return side_; }
    // The centre of a page's white block, for fills.
    static constexpr float whiteTexel = 1.0f;

  private:
    struct Page {
        TexturePtr texture;
        int shelfTop = 0;     // top of the shelf being filled
        int shelfHeight = 0;  // its height so far
        int shelfX = 0;       // next free column on it
    };
    bool makePage();
    std::optional<SDL_Point> place(Page& page, int w, int h) const;

    struct HeldImage {
        int page = 0;
        SDL_Rect box{0, 0, 0, 0};
        std::vector<Uint32> pixels;  // box.w x box.h, rows packed
    };

    SDL_Renderer& renderer_;
    int side_;
    int maxPages_;
    std::vector<Page> pages_;
    int filling_ = 0;  // pages before this one are full
    bool holding_ = false;
    std::vector<HeldImage> held_;
};

}  // namespace sdl
