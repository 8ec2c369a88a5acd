#include "platform/sdl/DrawListPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <numeric>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/Concurrency.h"

#include "platform/sdl/RoundedRectPieces.h"

namespace sdl {
namespace {

// Glyph textures beyond this many are dropped all at once; a label whose size keeps
// changing would otherwise grow the cache without end.
constexpr size_t maxCachedGlyphs = 4096;
constexpr size_t maxCachedCorners = 256;
// Atlas pages: enough for the glyphs of a few screens at the drawable's size.
constexpr int maxAtlasPages = 4;
// Fewer glyphs than this are rendered as they are met, without a thread.
constexpr size_t glyphsWorthAThread = 16;

Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

SDL_Color toSdl(engine::Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

DrawListPainter::DrawListPainter(SDL_Renderer& renderer, SdlFonts& fonts, Painting painting)
    : renderer_(renderer), fonts_(fonts) {
    SDL_RendererInfo info;
    batched_ = painting == Painting::Batched ||
               (painting == Painting::ByRenderer && SDL_GetRendererInfo(&renderer_, &info) == 0 &&
                std::string(info.name) != "software");
}

// Edges rounded to the nearest pixel edge, so that boxes side by side stay side by side.
PixelBox DrawListPainter::toPixels(engine::Rect box) const {
    const int left = static_cast<int>(std::lround(box.x * ratio_.x));
    const int top = static_cast<int>(std::lround(box.y * ratio_.y));
    const int right = static_cast<int>(std::lround((box.x + box.w) * ratio_.x));
    const int bottom = static_cast<int>(std::lround((box.y + box.h) * ratio_.y));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

int DrawListPainter::glyphPixels(const engine::DrawGlyph& glyph) const {
    return static_cast<int>(std::lround(glyph.pixelSize * ratio_.y));
}

RoundedPieces DrawListPainter::piecesOf(const engine::DrawRect& rect) const {
    const int radius = static_cast<int>(std::lround(rect.radius * ratio_.y));
    const int outline =
        rect.outline > 0 ? std::max(1, static_cast<int>(std::lround(rect.outline * ratio_.y))) : 0;
    return roundedPieces(toPixels(rect.box), radius, outline);
}

std::vector<std::uint8_t> DrawListPainter::maskOf(const RoundedPieces& pieces) {
    const MaskKey key{pieces.corner, pieces.radius, pieces.outline};
    auto found = preparedMasks_.find(key);
    if (found != preparedMasks_.end()) return found->second;
    return cornerMask(pieces.corner, pieces.radius, pieces.outline);
}

void DrawListPainter::paint(const engine::DrawList& list) {
    FirstFrameWork work;
    if (glyphs_.empty()) collectFirstFrameWork(list, work);
    if (work.pending.size() >= glyphsWorthAThread) renderBesideMainThread(work);
    const SDL_Point target = targetSize();
    const size_t first = clearTarget(list, target);
    if (batched_ && !atlas_) makeAtlas(target);
    if (!work.rendering.empty()) storeRendered(work);
    if (batched_) {
        batchCommands(list, first);
    } else {
        paintCommands(list, first);
    }
    preparedMasks_.clear();
}

// A first frame (or one after the cache was emptied) needs a hundred glyphs or more:
// they are rendered beside the main thread while it clears the target, which on a new
// window means bringing in every page of its pixels. Later frames meet few new glyphs
// and render them as they come. Their corners' masks (a larger window has more of their
// pixels) are worked out beside the main thread too.
void DrawListPainter::collectFirstFrameWork(const engine::DrawList& list, FirstFrameWork& work) {
    std::unordered_set<GlyphKey, GlyphKeyHash> seen;
    for (const engine::DrawCommand& command : list.commands) {
        if (const auto* rect = std::get_if<engine::DrawRect>(&command)) {
            const RoundedPieces pieces = piecesOf(*rect);
            if (pieces.corner > 0 && rect->color.a > 0)
                work.masks.insert({pieces.corner, pieces.radius, pieces.outline});
        }
        const auto* draw = std::get_if<engine::DrawGlyph>(&command);
        if (draw == nullptr || draw->color.a <= 0) continue;
        const int pixelSize = glyphPixels(*draw);
        const GlyphKey key = keyOf(draw->face, pixelSize, draw->codePoint, toSdl(draw->color));
        if (seen.insert(key).second)
            work.pending.push_back({key, draw->face, pixelSize, draw->codePoint, {}});
    }
}

// Each face renders with a font of its own, so that two faces can be rendered at once:
// the faces are shared between two threads by the pixels of their glyphs, and the
// corners go with the lighter share. What the threads use is held by the work, which
// outlives them: storeRendered waits for them.
void DrawListPainter::renderBesideMainThread(FirstFrameWork& work) {
    preparedMasks_.clear();
    std::array<long, faceCount> weight{};
    for (const PendingGlyph& glyph : work.pending) {
        weight[static_cast<size_t>(glyph.face)] +=
            static_cast<long>(glyph.pixelSize) * glyph.pixelSize;
    }
    std::array<size_t, faceCount> heaviestFirst{};
    std::iota(heaviestFirst.begin(), heaviestFirst.end(), 0);
    std::sort(heaviestFirst.begin(), heaviestFirst.end(),
              [&](size_t a, size_t b) { return weight[a] > weight[b]; });
    std::array<long, 2> held{};
    for (size_t face : heaviestFirst) {
        const int lighter = held[0] <= held[1] ? 0 : 1;
        work.shareOf[face] = lighter;
        held[static_cast<size_t>(lighter)] += weight[face];
    }
    const auto renderShare = [this, &work](int share) {
        for (PendingGlyph& glyph : work.pending) {
            if (work.shareOf[static_cast<size_t>(glyph.face)] != share) continue;
            glyph.rendered =
                renderTinted(glyph.face, glyph.pixelSize, glyph.codePoint, glyph.key.rgb);
        }
    };
    const int lighter = held[0] <= held[1] ? 0 : 1;
    work.rendering.push_back(
        std::async(engine::besideMainThread, [this, &work, renderShare, lighter] {
            renderShare(lighter);
            for (const MaskKey& mask : work.masks) {
                const auto [side, radius, outline] = mask;
                preparedMasks_[mask] = cornerMask(side, radius, outline);
            }
        }));
    if (held[static_cast<size_t>(1 - lighter)] > 0) {
        work.rendering.push_back(std::async(engine::besideMainThread,
                                            [renderShare, lighter] { renderShare(1 - lighter); }));
    }
}

SDL_Point DrawListPainter::targetSize() const {
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(&renderer_, &targetW, &targetH);
    return {targetW, targetH};
}

size_t DrawListPainter::clearTarget(const engine::DrawList& list, SDL_Point target) {
    clips_.clear();
    baseClip_.reset();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    // An opaque rectangle over the whole target hides everything before it: the target
    // is cleared to its colour instead of filled twice.
    engine::Color clearTo = list.background;
    const size_t first = firstVisible(list, {0, 0, target.x, target.y}, clearTo);
    const SDL_Color background = toSdl(clearTo);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(&renderer_);
    return first;
}

void DrawListPainter::makeAtlas(SDL_Point target) {
    // A page of a quarter of the drawable's area holds the glyphs of a screen or two;
    // larger pages cost more to bring in than the draw calls they would save.
    int side = 512;
    while (side < 1024 && side * side * 4 < target.x * target.y) side *= 2;
    atlas_ = std::make_unique<TextureAtlas>(renderer_, side, maxAtlasPages);
}

void DrawListPainter::storeRendered(FirstFrameWork& work) {
    for (std::future<void>& share : work.rendering) share.get();
    if (atlas_) atlas_->hold();
    for (PendingGlyph& glyph : work.pending) store(glyph.key, std::move(glyph.rendered));
    if (atlas_) atlas_->sendHeld();
}

size_t DrawListPainter::firstVisible(const engine::DrawList& list, const SDL_Rect& area,
                                     engine::Color& under) const {
    size_t first = 0;
    int clipDepth = 0;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const engine::DrawCommand& command = list.commands[i];
        if (const auto* clip = std::get_if<engine::DrawClip>(&command)) {
            clipDepth += clip->begin ? 1 : -1;
            continue;
        }
        const auto* rect = std::get_if<engine::DrawRect>(&command);
        if (rect == nullptr || clipDepth > 0 || rect->color.a < 1 || rect->outline > 0) continue;
        const auto holds = [&](const PixelBox& box) {
            return box.x <= area.x && box.y <= area.y && box.x + box.w >= area.x + area.w &&
                   box.y + box.h >= area.y + area.h;
        };
        if (!holds(toPixels(rect->box))) continue;
        // A rounded rectangle hides the area when one of its plain bands holds it.
        const RoundedPieces pieces = piecesOf(*rect);
        if (std::any_of(pieces.bands.begin(), pieces.bands.end(), holds)) {
            under = rect->color;
            first = i + 1;
        }
    }
    return first;
}

std::vector<SDL_Rect> DrawListPainter::paintChanges(const engine::DrawList& list,
                                                    const engine::DrawList& shown,
                                                    SDL_Rect bounds) {
    if (list.background != shown.background) {
        paint(list);
        return {bounds};
    }
    // What differs lies between the longest common head and tail of the two lists: a box
    // that turns green and the next one added, typically.
    const auto& now = list.commands;
    const auto& before = shown.commands;
    size_t head = 0;
    while (head < now.size() && head < before.size() && now[head] == before[head]) ++head;
    size_t tail = 0;
    while (tail < now.size() - head && tail < before.size() - head &&
           now[now.size() - 1 - tail] == before[before.size() - 1 - tail]) {
        ++tail;
    }
    // The touched pixels as a few rectangles: one that a neighbour would not enlarge by
    // much joins it, so that changes far apart (a title and a text) stay apart.
    std::vector<SDL_Rect> dirty;
    const auto area = [](const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; };
    const auto include = [&](const engine::DrawCommand& command) {
        SDL_Rect touched{0, 0, 0, 0};
        const SDL_Rect whole = extent(command);
        if (!SDL_IntersectRect(&whole, &bounds, &touched)) return;
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < dirty.size(); ++i) {
                SDL_Rect joined;
                SDL_UnionRect(&dirty[i], &touched, &joined);
                if (area(joined) * 2 <= (area(dirty[i]) + area(touched)) * 3) {
                    touched = joined;
                    dirty.erase(dirty.begin() + static_cast<long>(i));
                    merged = true;
                    break;
                }
            }
        }
        dirty.push_back(touched);
    };
    // Between them the two lists are walked side by side. Where they part, a short look
    // ahead finds where they meet again (a ring added round one key, another taken off a
    // key further down, a box the level places), and only the commands skipped on either
    // side are taken, so that changes far apart (a box, a key on the keyboard below, the
    // hands beside it) leave what lies between them alone. Where no meeting is near, the
    // two commands there are taken as a pair that changed.
    constexpr size_t lookAhead = 8;
    const size_t nowEnd = now.size() - tail;
    const size_t beforeEnd = before.size() - tail;
    const auto meeting = [&](size_t i, size_t j) -> std::pair<size_t, size_t> {
        for (size_t step = 1; step <= 2 * lookAhead; ++step) {
            for (size_t a = 0; a <= std::min(step, lookAhead); ++a) {
                const size_t b = step - a;
                if (b > lookAhead || i + a >= nowEnd || j + b >= beforeEnd) continue;
                if (now[i + a] == before[j + b]) return {a, b};
            }
        }
        return {1, 1};
    };
    size_t i = head, j = head;
    while (i < nowEnd && j < beforeEnd) {
        if (now[i] == before[j]) {
            ++i;
            ++j;
            continue;
        }
        const auto [skipNow, skipBefore] = meeting(i, j);
        for (size_t k = 0; k < skipNow; ++k) include(now[i + k]);
        for (size_t k = 0; k < skipBefore; ++k) include(before[j + k]);
        i += skipNow;
        j += skipBefore;
    }
    for (; i < nowEnd; ++i) include(now[i]);
    for (; j < beforeEnd; ++j) include(before[j]);
    // A typed key touches up to about ten places at once (the text, the flashed key, the
    // ring leaving one key and reaching another, the hands, the finger's name); more than
    // that and one rectangle round them all is cheaper.
    constexpr size_t maxRectangles = 12;
    if (dirty.size() > maxRectangles) {
        SDL_Rect all = dirty.front();
        for (const SDL_Rect& part : dirty) SDL_UnionRect(&all, &part, &all);
        dirty.assign(1, all);
    }

    // Every command that shows in a rectangle is painted again, clipped to it, over the
    // colour of the last opaque one that hides the rest there (or the background).
    for (const SDL_Rect& rectangle : dirty) {
        clips_.clear();
        baseClip_ = rectangle;
        SDL_RenderSetClipRect(&renderer_, &rectangle);
        engine::Color under = list.background;
        const size_t first = firstVisible(list, rectangle, under);
        const SDL_Color fill = toSdl(under);
        if (batched_) {
            // The fill is the batch's first quad: the rectangle is one draw call.
            batchCommands(list, first, SDL_Color{fill.r, fill.g, fill.b, 255});
        } else {
            SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(&renderer_, fill.r, fill.g, fill.b, 255);
            SDL_RenderFillRect(&renderer_, &rectangle);
            paintCommands(list, first);
        }
    }
    return dirty;
}

void DrawListPainter::paintCommands(const engine::DrawList& list, size_t first) {
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    for (size_t i = first; i < list.commands.size(); ++i) {
        const engine::DrawCommand& command = list.commands[i];
        if (const auto* rect = std::get_if<engine::DrawRect>(&command)) paintRect(*rect);
        if (const auto* glyph = std::get_if<engine::DrawGlyph>(&command)) paintGlyph(*glyph);
        if (const auto* clip = std::get_if<engine::DrawClip>(&command)) paintClip(*clip);
    }
    SDL_RenderSetClipRect(&renderer_, nullptr);
}

SDL_Rect DrawListPainter::extent(const engine::DrawCommand& command) {
    if (const auto* rect = std::get_if<engine::DrawRect>(&command)) {
        const PixelBox box = toPixels(rect->box);
        return {box.x - 1, box.y - 1, box.w + 2, box.h + 2};
    }
    if (const auto* draw = std::get_if<engine::DrawGlyph>(&command)) {
        const CachedGlyph& cached =
            glyph(draw->face, glyphPixels(*draw), draw->codePoint, toSdl(draw->color));
        return {static_cast<int>(std::lround(draw->x * ratio_.x)) + cached.left - 1,
                static_cast<int>(std::lround(draw->baseline * ratio_.y)) + cached.top - 1,
                cached.width + 2, cached.height + 2};
    }
    const auto& clip = std::get<engine::DrawClip>(command);
    if (!clip.begin) return {0, 0, 0, 0};
    const PixelBox box = toPixels(clip.box);
    return {box.x, box.y, box.w, box.h};
}

void DrawListPainter::paintRect(const engine::DrawRect& rect) {
    const SDL_Color color = toSdl(rect.color);
    if (color.a == 0 || rect.box.w <= 0 || rect.box.h <= 0) return;
    const RoundedPieces pieces = piecesOf(rect);

    if (pieces.corner > 0) {
        SDL_Texture* corners = cornerTexture(pieces, color);
        if (corners != nullptr) {
            SDL_SetTextureAlphaMod(corners, color.a);
            const int side = pieces.corner;
            const SDL_Rect quadrants[4] = {{0, 0, side, side},
                                           {side, 0, side, side},
                                           {side, side, side, side},
                                           {0, side, side, side}};
            for (int i = 0; i < 4; ++i) {
                const PixelBox& to = pieces.corners[static_cast<size_t>(i)];
                const SDL_Rect target{to.x, to.y, to.w, to.h};
                SDL_RenderCopy(&renderer_, corners, &quadrants[i], &target);
            }
        }
    }
    bands_.clear();
    for (const PixelBox& band : pieces.bands) bands_.push_back({band.x, band.y, band.w, band.h});
    SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
    // An opaque colour needs no blending, which the software renderer does per pixel.
    if (color.a == 255) SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(&renderer_, bands_.data(), static_cast<int>(bands_.size()));
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* DrawListPainter::cornerTexture(const RoundedPieces& pieces, SDL_Color color) {
    // In its colour, as glyphs are: a colour modulation is the slow blit.
    const Uint32 rgb =
        (static_cast<Uint32>(color.r) << 16) | (static_cast<Uint32>(color.g) << 8) | color.b;
    const CornerKey key{pieces.corner, pieces.radius, pieces.outline, rgb};
    auto found = corners_.find(key);
    if (found != corners_.end()) return found->second.get();
    if (corners_.size() >= maxCachedCorners) corners_.clear();
    // The four corners in one texture, each quadrant the top-left mask mirrored.
    const int side = pieces.corner;
    const std::vector<std::uint8_t> mask = maskOf(pieces);
    std::vector<Uint32> pixels(static_cast<size_t>(4 * side * side));
    for (int y = 0; y < 2 * side; ++y) {
        for (int x = 0; x < 2 * side; ++x) {
            const int mx = x < side ? x : 2 * side - 1 - x;
            const int my = y < side ? y : 2 * side - 1 - y;
            const Uint32 alpha = mask[static_cast<size_t>(my * side + mx)];
            pixels[static_cast<size_t>(y * 2 * side + x)] = (alpha << 24) | rgb;
        }
    }
    TexturePtr texture(SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, 2 * side, 2 * side));
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(),
                      2 * side * static_cast<int>(sizeof(Uint32)));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return corners_.emplace(key, std::move(texture)).first->second.get();
}

DrawListPainter::GlyphKey DrawListPainter::keyOf(engine::FontFace face, int pixelSize,
                                                 char32_t codePoint, SDL_Color color) const {
    const std::uint32_t rgb = batched_ ? 0
                                       : (static_cast<std::uint32_t>(color.r) << 16) |
                                             (static_cast<std::uint32_t>(color.g) << 8) | color.b;
    return {(static_cast<std::uint64_t>(face) << 56) |
                (static_cast<std::uint64_t>(pixelSize & 0xffffff) << 32) | codePoint,
            rgb};
}

RenderedGlyph DrawListPainter::renderTinted(engine::FontFace face, int pixelSize,
                                            char32_t codePoint, std::uint32_t rgb) {
    RenderedGlyph rendered = fonts_.render(face, pixelSize, codePoint);
    if (batched_) return rendered;
    SDL_Surface* surface = rendered.surface.get();
    // The colour goes into the pixels: a glyph drawn with a colour modulation takes the
    // software renderer's slowest blit, several times slower than a plain blend.
    if (surface != nullptr && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        SDL_LockSurface(surface) == 0) {
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                  y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) row[x] = (row[x] & 0xff000000u) | rgb;
        }
        SDL_UnlockSurface(surface);
        rendered.tinted = true;
    }
    return rendered;
}

const DrawListPainter::CachedGlyph& DrawListPainter::store(const GlyphKey& key,
                                                           RenderedGlyph rendered) {
    if (glyphs_.size() >= maxCachedGlyphs) forgetImages();
    renderedGlyphs_ = true;
    CachedGlyph cached;
    if (SDL_Surface* surface = rendered.surface.get()) {
        cached.tinted = rendered.tinted;
        if (batched_) {
            if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                SDL_LockSurface(surface) == 0) {
                cached.slot = addToAtlas(surface->pixels, surface->pitch, surface->w, surface->h);
                SDL_UnlockSurface(surface);
            }
        } else {
            cached.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface));
        }
        if (cached.texture) SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
        cached.left = rendered.left;
        cached.top = rendered.top;
        cached.width = surface->w;
        cached.height = surface->h;
    }
    return glyphs_.insert_or_assign(key, std::move(cached)).first->second;
}

const DrawListPainter::CachedGlyph& DrawListPainter::glyph(engine::FontFace face, int pixelSize,
                                                           char32_t codePoint, SDL_Color color) {
    const GlyphKey key = keyOf(face, pixelSize, codePoint, color);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;
    return store(key, renderTinted(face, pixelSize, codePoint, key.rgb));
}

void DrawListPainter::paintGlyph(const engine::DrawGlyph& draw) {
    if (draw.color.a <= 0) return;
    const SDL_Color color = toSdl(draw.color);
    const CachedGlyph& cached = glyph(draw.face, glyphPixels(draw), draw.codePoint, color);
    if (!cached.texture) return;
    if (cached.tinted) {
        SDL_SetTextureAlphaMod(cached.texture.get(), color.a);
    } else {
        SDL_SetTextureColorMod(cached.texture.get(), color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(cached.texture.get(), color.a);
    }
    // Whole pixels keep the hinted glyph crisp.
    const SDL_Rect target{static_cast<int>(std::lround(draw.x * ratio_.x)) + cached.left,
                          static_cast<int>(std::lround(draw.baseline * ratio_.y)) + cached.top,
                          cached.width, cached.height};
    SDL_RenderCopy(&renderer_, cached.texture.get(), nullptr, &target);
}

void DrawListPainter::paintClip(const engine::DrawClip& clip) {
    if (clip.begin) {
        const PixelBox pixels = toPixels(clip.box);
        SDL_Rect box{pixels.x, pixels.y, pixels.w, pixels.h};
        const SDL_Rect* outer = !clips_.empty() ? &clips_.back()
                                : baseClip_     ? &*baseClip_
                                                : nullptr;
        if (outer != nullptr) {
            SDL_Rect inside{0, 0, 0, 0};
            if (!SDL_IntersectRect(outer, &box, &inside)) inside = {box.x, box.y, 0, 0};
            box = inside;
        }
        clips_.push_back(box);
    } else if (!clips_.empty()) {
        clips_.pop_back();
    }
    if (clips_.empty()) {
        SDL_RenderSetClipRect(&renderer_, baseClip_ ? &*baseClip_ : nullptr);
    } else if (clips_.back().w == 0 || clips_.back().h == 0) {
        // SDL treats an empty clip rectangle as no clip at all; clip to a point off screen.
        const SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(&renderer_, &nowhere);
    } else {
        SDL_RenderSetClipRect(&renderer_, &clips_.back());
    }
}

}  // namespace sdl

namespace sdl {

void DrawListPainter::forgetImages() {
    // What the batch holds refers to the atlas as it is: it is drawn first.
    flushBatch();
    glyphs_.clear();
    corners_.clear();
    cornerSlots_.clear();
    if (atlas_) atlas_->clear();
}

std::optional<TextureAtlas::Slot> DrawListPainter::addToAtlas(const void* pixels, int pitch, int w,
                                                              int h) {
    if (!atlas_) return std::nullopt;
    std::optional<TextureAtlas::Slot> slot = atlas_->add(pixels, pitch, w, h);
    if (!slot && w <= atlas_->side() && h <= atlas_->side()) {
        // Every page is full: the atlas starts again with what the frames ahead use.
        forgetImages();
        slot = atlas_->add(pixels, pitch, w, h);
    }
    return slot;
}

void DrawListPainter::batchCommands(const engine::DrawList& list, size_t first,
                                    std::optional<SDL_Color> fillClip) {
    batchPage_ = -1;
    if (fillClip && baseClip_) quad(0, *baseClip_, nullptr, *fillClip);
    for (size_t i = first; i < list.commands.size(); ++i) {
        const engine::DrawCommand& command = list.commands[i];
        if (const auto* rect = std::get_if<engine::DrawRect>(&command)) batchRect(*rect);
        if (const auto* glyph = std::get_if<engine::DrawGlyph>(&command)) batchGlyph(*glyph);
        if (const auto* clip = std::get_if<engine::DrawClip>(&command)) {
            flushBatch();
            paintClip(*clip);
        }
    }
    flushBatch();
    SDL_RenderSetClipRect(&renderer_, nullptr);
}

void DrawListPainter::quad(int page, const SDL_Rect& target, const SDL_Rect* source,
                           SDL_Color color, bool mirrorX, bool mirrorY) {
    // What lies outside the clip would be cut away by the GPU, after the vertices were
    // sent and set up: a repaint of a small rectangle sends only what touches it.
    const SDL_Rect* clip = !clips_.empty() ? &clips_.back() : baseClip_ ? &*baseClip_ : nullptr;
    if (clip != nullptr && !SDL_HasIntersection(clip, &target)) return;
    if (batchPage_ != page) {
        flushBatch();
        batchPage_ = page;
    }
    const float side = static_cast<float>(atlas_->side());
    float u0 = TextureAtlas::whiteTexel / side, v0 = u0, u1 = u0, v1 = u0;
    if (source != nullptr) {
        u0 = static_cast<float>(source->x) / side;
        v0 = static_cast<float>(source->y) / side;
        u1 = static_cast<float>(source->x + source->w) / side;
        v1 = static_cast<float>(source->y + source->h) / side;
        if (mirrorX) std::swap(u0, u1);
        if (mirrorY) std::swap(v0, v1);
    }
    const float x0 = static_cast<float>(target.x), y0 = static_cast<float>(target.y);
    const float x1 = static_cast<float>(target.x + target.w);
    const float y1 = static_cast<float>(target.y + target.h);
    const int first = static_cast<int>(vertices_.size());
    vertices_.push_back({{x0, y0}, color, {u0, v0}});
    vertices_.push_back({{x1, y0}, color, {u1, v0}});
    vertices_.push_back({{x1, y1}, color, {u1, v1}});
    vertices_.push_back({{x0, y1}, color, {u0, v1}});
    for (int corner : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + corner);
}

void DrawListPainter::flushBatch() {
    if (!indices_.empty() && batchPage_ >= 0) {
        SDL_RenderGeometry(&renderer_, atlas_->page(batchPage_), vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

std::optional<TextureAtlas::Slot> DrawListPainter::cornerSlot(const RoundedPieces& pieces) {
    const CornerKey key{pieces.corner, pieces.radius, pieces.outline, 0};
    auto found = cornerSlots_.find(key);
    if (found != cornerSlots_.end()) return found->second;
    const int side = pieces.corner;
    const std::vector<std::uint8_t> mask = maskOf(pieces);
    std::vector<Uint32> pixels(mask.size());
    for (size_t i = 0; i < mask.size(); ++i)
        pixels[i] = (static_cast<Uint32>(mask[i]) << 24) | 0xffffffu;
    const std::optional<TextureAtlas::Slot> slot =
        addToAtlas(pixels.data(), side * static_cast<int>(sizeof(Uint32)), side, side);
    cornerSlots_.emplace(key, slot);
    return slot;
}

void DrawListPainter::batchRect(const engine::DrawRect& rect) {
    const SDL_Color color = toSdl(rect.color);
    if (color.a == 0 || rect.box.w <= 0 || rect.box.h <= 0) return;
    const RoundedPieces pieces = piecesOf(rect);
    if (pieces.corner > 0) {
        if (const std::optional<TextureAtlas::Slot> slot = cornerSlot(pieces)) {
            // The mask is the top-left corner; the others are it mirrored.
            for (int i = 0; i < 4; ++i) {
                const PixelBox& to = pieces.corners[static_cast<size_t>(i)];
                quad(slot->page, {to.x, to.y, to.w, to.h}, &slot->box, color, i == 1 || i == 2,
                     i == 2 || i == 3);
            }
        }
    }
    const int page = batchPage_ >= 0 ? batchPage_ : 0;
    for (const PixelBox& band : pieces.bands)
        quad(page, {band.x, band.y, band.w, band.h}, nullptr, color);
}

void DrawListPainter::batchGlyph(const engine::DrawGlyph& draw) {
    if (draw.color.a <= 0) return;
    const SDL_Color color = toSdl(draw.color);
    const CachedGlyph& cached = glyph(draw.face, glyphPixels(draw), draw.codePoint, color);
    if (!cached.slot) return;
    const SDL_Rect target{static_cast<int>(std::lround(draw.x * ratio_.x)) + cached.left,
                          static_cast<int>(std::lround(draw.baseline * ratio_.y)) + cached.top,
                          cached.width, cached.height};
    quad(cached.slot->page, target, &cached.slot->box, color);
}

}  // namespace sdl
