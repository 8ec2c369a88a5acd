#include "platform/sdl/DrawListPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/RoundedRectMesh.h"

namespace sdl {
namespace {

// Glyph textures beyond this many are dropped all at once; a label whose size keeps
// changing would otherwise grow the cache without end.
constexpr size_t maxCachedGlyphs = 4096;

Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(engine::Color c, float alpha = 1) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

// The pixels whose centres lie in box.
SDL_Rect coveredPixels(engine::Rect box) {
    const int left = static_cast<int>(std::ceil(box.x - 0.5f));
    const int top = static_cast<int>(std::ceil(box.y - 0.5f));
    const int right = static_cast<int>(std::floor(box.x + box.w + 0.5f));
    const int bottom = static_cast<int>(std::floor(box.y + box.h + 0.5f));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

SDL_Rect pixelRect(engine::Rect box) {
    const int left = static_cast<int>(std::lround(box.x));
    const int top = static_cast<int>(std::lround(box.y));
    const int right = static_cast<int>(std::lround(box.x + box.w));
    const int bottom = static_cast<int>(std::lround(box.y + box.h));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

DrawListPainter::DrawListPainter(SDL_Renderer& renderer, SdlFonts& fonts)
    : renderer_(renderer), fonts_(fonts) {}

void DrawListPainter::paint(const engine::DrawList& list) {
    clips_.clear();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    const SDL_Color background = toSdl(list.background);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(&renderer_);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    for (const engine::DrawCommand& command : list.commands) {
        if (const auto* rect = std::get_if<engine::DrawRect>(&command)) paintRect(*rect);
        if (const auto* glyph = std::get_if<engine::DrawGlyph>(&command)) paintGlyph(*glyph);
        if (const auto* clip = std::get_if<engine::DrawClip>(&command)) paintClip(*clip);
    }
    SDL_RenderSetClipRect(&renderer_, nullptr);
}

void DrawListPainter::paintRect(const engine::DrawRect& rect) {
    if (rect.color.a <= 0 || rect.box.w <= 0 || rect.box.h <= 0) return;
    const SDL_Color color = toSdl(rect.color);
    if (rect.radius < 0.5f) {
        // Sharp rectangles are the common case (backgrounds, panels): plain fills are
        // far cheaper than triangles on the software renderer.
        SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
        // An opaque colour needs no blending, which the software renderer does per pixel.
        SDL_SetRenderDrawBlendMode(&renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect box = pixelRect(rect.box);
        if (rect.outline <= 0) {
            SDL_RenderFillRect(&renderer_, &box);
            SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
            return;
        }
        const int edge = std::clamp(static_cast<int>(std::lround(rect.outline)), 1,
                                    std::max(1, std::min(box.w, box.h) / 2));
        const SDL_Rect sides[4] = {{box.x, box.y, box.w, edge},
                                   {box.x, box.y + box.h - edge, box.w, edge},
                                   {box.x, box.y + edge, edge, box.h - 2 * edge},
                                   {box.x + box.w - edge, box.y + edge, edge, box.h - 2 * edge}};
        SDL_RenderFillRects(&renderer_, sides, 4);
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // An opaque fill paints its inside as two plain rectangles, over the corners and the
    // soft edge: triangles cost the software renderer per pixel.
    const bool opaqueFill = rect.outline <= 0 && color.a == 255;
    const Mesh mesh = roundedRectMesh(rect.box, rect.radius, rect.outline,
                                      opaqueFill ? Interior::CornersOnly : Interior::Triangles);
    vertices_.clear();
    vertices_.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) {
        vertices_.push_back({{v.x, v.y}, toSdl(rect.color, v.alpha), {0, 0}});
    }
    SDL_RenderGeometry(&renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
    if (opaqueFill) {
        const Cross cross = interiorCross(rect.box, rect.radius);
        const SDL_Rect bands[2] = {coveredPixels(cross.wide), coveredPixels(cross.tall)};
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRects(&renderer_, bands, 2);
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    }
}

const DrawListPainter::CachedGlyph& DrawListPainter::glyph(engine::FontFace face, int pixelSize,
                                                           char32_t codePoint) {
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 56) |
                              (static_cast<std::uint64_t>(pixelSize & 0xffffff) << 32) | codePoint;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    if (glyphs_.size() >= maxCachedGlyphs) glyphs_.clear();
    CachedGlyph cached;
    RenderedGlyph rendered = fonts_.render(face, pixelSize, codePoint);
    if (rendered.surface) {
        cached.texture.reset(SDL_CreateTextureFromSurface(&renderer_, rendered.surface.get()));
        if (cached.texture) SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
        cached.left = rendered.left;
        cached.top = rendered.top;
        cached.width = rendered.surface->w;
        cached.height = rendered.surface->h;
    }
    return glyphs_.emplace(key, std::move(cached)).first->second;
}

void DrawListPainter::paintGlyph(const engine::DrawGlyph& draw) {
    if (draw.color.a <= 0) return;
    const int pixelSize = static_cast<int>(std::lround(draw.pixelSize));
    const CachedGlyph& cached = glyph(draw.face, pixelSize, draw.codePoint);
    if (!cached.texture) return;
    const SDL_Color color = toSdl(draw.color);
    SDL_SetTextureColorMod(cached.texture.get(), color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(cached.texture.get(), color.a);
    // Whole pixels keep the hinted glyph crisp.
    const SDL_Rect target{static_cast<int>(std::lround(draw.x)) + cached.left,
                          static_cast<int>(std::lround(draw.baseline)) + cached.top, cached.width,
                          cached.height};
    SDL_RenderCopy(&renderer_, cached.texture.get(), nullptr, &target);
}

void DrawListPainter::paintClip(const engine::DrawClip& clip) {
    if (clip.begin) {
        SDL_Rect box = pixelRect(clip.box);
        if (!clips_.empty()) {
            SDL_Rect inside{0, 0, 0, 0};
            if (!SDL_IntersectRect(&clips_.back(), &box, &inside)) inside = {box.x, box.y, 0, 0};
            box = inside;
        }
        clips_.push_back(box);
    } else if (!clips_.empty()) {
        clips_.pop_back();
    }
    if (clips_.empty()) {
        SDL_RenderSetClipRect(&renderer_, nullptr);
    } else if (clips_.back().w == 0 || clips_.back().h == 0) {
        // SDL treats an empty clip rectangle as no clip at all; clip to a point off screen.
        const SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(&renderer_, &nowhere);
    } else {
        SDL_RenderSetClipRect(&renderer_, &clips_.back());
    }
}

}  // namespace sdl
