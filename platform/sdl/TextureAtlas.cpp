#include "platform/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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
            if (holding_) {
                HeldImage image{filling_, box, std::vector<Uint32>(static_cast<size_t>(w) * h)};
                for (int y = 0; y < h; ++y) {
                    std::memcpy(
                        image.pixels.data() + static_cast<size_t>(y) * w,
                        static_cast<const Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch,
                        static_cast<size_t>(w) * sizeof(Uint32));
                }
                held_.push_back(std::move(image));
            } else {
                SDL_UpdateTexture(page.texture.get(), &box, pixels, pitch);
            }
            return Slot{filling_, box};
        }
        // This page is full: the next one, made if need be.
        if (filling_ + 1 >= static_cast<int>(pages_.size()) && !makePage()) return std::nullopt;
        ++filling_;
    }
}

void TextureAtlas::sendHeld() {
    holding_ = false;
    // Images are placed one after another along a shelf: a run of them on one shelf of
    // one page is a band of columns that no other image uses, sent as one rectangle (its
    // gaps and the rows below its shorter images are never sampled).
    for (size_t first = 0; first < held_.size();) {
        size_t end = first + 1;
        int height = held_[first].box.h;
        while (end < held_.size() && held_[end].page == held_[first].page &&
               held_[end].box.y == held_[first].box.y) {
            height = std::max(height, held_[end].box.h);
            ++end;
        }
        const int left = held_[first].box.x;
        const int width = held_[end - 1].box.x + held_[end - 1].box.w - left;
        std::vector<Uint32> band(static_cast<size_t>(width) * height, 0);
        for (size_t i = first; i < end; ++i) {
            const HeldImage& image = held_[i];
            for (int y = 0; y < image.box.h; ++y) {
                std::memcpy(band.data() + static_cast<size_t>(y) * width + (image.box.x - left),
                            image.pixels.data() + static_cast<size_t>(y) * image.box.w,
                            static_cast<size_t>(image.box.w) * sizeof(Uint32));
            }
        }
        const SDL_Rect box{left, held_[first].box.y, width, height};
        SDL_UpdateTexture(pages_[static_cast<size_t>(held_[first].page)].texture.get(), &box,
                          band.data(), width * static_cast<int>(sizeof(Uint32)));
        first = end;
    }
    held_.clear();
}

void TextureAtlas::clear() {
    // What is held would land on places that new images take.
    held_.clear();
    for (Page& page : pages_) {
        page.shelfTop = 0;
        page.shelfX = whiteSide + gap;
        page.shelfHeight = whiteSide;
    }
    filling_ = 0;
}

}  // namespace sdl
