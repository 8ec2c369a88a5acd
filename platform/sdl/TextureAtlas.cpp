#include "platform/sdl/TextureAtlas.h"

#include <algorithm>

namespace sdl {
namespace {

// The white block's side; images start one empty pixel beyond it and keep one between
// each other, so that no sample ever reaches a neighbour.
constexpr int whiteSide = 2;
constexpr int gap = 1;

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer& renderer, int side, int maxPages)
    : renderer_(renderer), side_(side), maxPages_(std::max(maxPages, 1)) {
    makePage();
}

bool TextureAtlas::makePage() {
    if (static_cast<int>(pages_.size()) >= maxPages_) return false;
    Page page;
    page.texture.reset(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, side_, side_));
    if (!page.texture) return false;
    SDL_SetTextureBlendMode(page.texture.get(), SDL_BLENDMODE_BLEND);
    // Images are drawn at their own size on whole pixels: the nearest texel is exact.
    SDL_SetTextureScaleMode(page.texture.get(), SDL_ScaleModeNearest);
    const std::vector<Uint32> white(whiteSide * whiteSide, 0xffffffffu);
    const SDL_Rect block{0, 0, whiteSide, whiteSide};
    SDL_UpdateTexture(page.texture.get(), &block, white.data(), whiteSide * 4);
    page.shelfX = whiteSide + gap;
    page.shelfHeight = whiteSide;
    pages_.push_back(std::move(page));
    return true;
}

std::optional<SDL_Point> TextureAtlas::place(Page& page, int w, int h) const {
    if (page.shelfX + w > side_) {
        // A new shelf below the one being filled.
        page.shelfTop += page.shelfHeight + gap;
        page.shelfX = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfTop + h > side_ || w > side_) return std::nullopt;
    const SDL_Point at{page.shelfX, page.shelfTop};
    page.shelfX += w + gap;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return at;
}

std::optional<TextureAtlas::Slot> TextureAtlas::add(const void* pixels, int pitch, int w, int h) {
    if (w <= 0 || h <= 0 || w > side_ || h > side_) return std::nullopt;
    if (pages_.empty() && !makePage()) return std::nullopt;
    for (;;) {
        Page& page = pages_[static_cast<size_t>(filling_)];
        if (std::optional<SDL_Point> at = place(page, w, h)) {
            const SDL_Rect box{at->x, at->y, w, h};
            SDL_UpdateTexture(page.texture.get(), &box, pixels, pitch);
            return Slot{filling_, box};
        }
        // This page is full: the next one, made if need be.
        if (filling_ + 1 >= static_cast<int>(pages_.size()) && !makePage()) return std::nullopt;
        ++filling_;
    }
}

void TextureAtlas::clear() {
    for (Page& page : pages_) {
        page.shelfTop = 0;
        page.shelfX = whiteSide + gap;
        page.shelfHeight = whiteSide;
    }
    filling_ = 0;
}

}  // namespace sdl
