#pragma once

// Paints an engine::DrawList with an SDL_Renderer: rectangles as plain fills with
// antialiased corner textures (cached by size and colour), glyphs from a texture
// cache keyed by face, pixel size, code point and colour, and clip rectangles. The list
// is in window units; the painter maps them to the target's pixels, and rasterizes
// glyphs and corners at the target's pixel size, so that a high-density screen shows
// them crisp.
//
// On a GPU renderer a frame is a handful of draw calls: glyphs and corner masks live
// white in a texture atlas, and every command becomes coloured triangles of one
// geometry batch, split only where a clip changes or the atlas page does. The software
// renderer, whose triangles are slow and snap to whole pixels, fills and copies
// rectangles instead, with glyphs and corners tinted in their colour.

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/RoundedRectPieces.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextureAtlas.h"

namespace sdl {

class DrawListPainter {
    // Sans, SansBold, Mono and MonoBold.
    static constexpr size_t faceCount = static_cast<size_t>(engine::FontFace::MonoBold) + 1;

  public:
    // Batched for a GPU renderer, direct for the software renderer; a test may choose.
    enum class Painting { ByRenderer, Batched, Direct };
    DrawListPainter(SDL_Renderer& renderer, SdlFonts& fonts,
                    Painting painting = Painting::ByRenderer);

    // Target pixels per window unit, across and down (1 unless the drawable is larger
    // than the window).
    void setPixelRatio(engine::Vec2 ratio) { ratio_ = ratio; }
    engine::Vec2 pixelRatio() const { return ratio_; }

    // Clears to the list's background and paints its commands; the caller presents.
    void paint(const engine::DrawList& list);
    // Repaints, over what `shown` left on the target, only a few rectangles that hold
    // every command in which list differs from it, and answers them (in target pixels,
    // within bounds; none when nothing differs). For a target that keeps its pixels
    // between frames, such as the software renderer's window surface.
    std::vector<SDL_Rect> paintChanges(const engine::DrawList& list, const engine::DrawList& shown,
                                       SDL_Rect bounds);
    size_t cachedGlyphCount() const { return glyphs_.size(); }
    // Whether glyphs were rendered since the last call.
    bool takeRenderedGlyphs() { return std::exchange(renderedGlyphs_, false); }
    // Whether frames are painted as geometry batches over a texture atlas.
    bool batches() const { return batched_; }

  private:
    struct CachedGlyph {
        TexturePtr texture;  // null for a glyph with nothing to draw, or one in the atlas
        std::optional<TextureAtlas::Slot> slot;  // its place in the atlas, when batched
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool tinted = false;  // drawn in its key's colour; else white, to be modulated
    };
    // A glyph (face, pixel size and code point) in one colour.
    struct GlyphKey {
        std::uint64_t glyph = 0;
        std::uint32_t rgb = 0;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& key) const {
            return std::hash<std::uint64_t>()(key.glyph * 31 + key.rgb);
        }
    };
    // The steps of paint(). A first frame's glyphs, and its corners' masks, rendered
    // beside the main thread while it clears the target.
    struct PendingGlyph {
        GlyphKey key;
        engine::FontFace face;
        int pixelSize;
        char32_t codePoint;
        RenderedGlyph rendered;
    };
    using MaskKey = std::tuple<int, int, int>;  // side, radius, outline
    struct FirstFrameWork {
        std::vector<PendingGlyph> pending;
        std::set<MaskKey> masks;
        std::array<int, faceCount> shareOf{};      // the thread that renders each face
        std::vector<std::future<void>> rendering;  // last, so that it is waited for first
    };
    void collectFirstFrameWork(const engine::DrawList& list, FirstFrameWork& work);
    void renderBesideMainThread(FirstFrameWork& work);
    SDL_Point targetSize() const;
    // Clears to the list's background, or to the colour of an opaque rectangle over the
    // whole target, and answers the first command that still shows.
    size_t clearTarget(const engine::DrawList& list, SDL_Point target);
    void makeAtlas(SDL_Point target);
    // Waits for the threads and keeps what they rendered.
    void storeRendered(FirstFrameWork& work);

    // Paints the list's commands from the first given on.
    void paintCommands(const engine::DrawList& list, size_t first = 0);
    // The first command not hidden in area by an opaque rectangle (outside any clip), and
    // the colour under it: that rectangle's when there is one, else left as it was.
    size_t firstVisible(const engine::DrawList& list, const SDL_Rect& area,
                        engine::Color& under) const;
    // A rectangle in window units as target pixels, its edges on the nearest pixel edges.
    PixelBox toPixels(engine::Rect box) const;
    int glyphPixels(const engine::DrawGlyph& glyph) const;
    RoundedPieces piecesOf(const engine::DrawRect& rect) const;
    // A corner square's mask, worked out now unless the first frame's pre-pass did.
    std::vector<std::uint8_t> maskOf(const RoundedPieces& pieces);
    // The pixels a command may touch.
    SDL_Rect extent(const engine::DrawCommand& command);
    void paintRect(const engine::DrawRect& rect);
    void paintGlyph(const engine::DrawGlyph& glyph);
    void paintClip(const engine::DrawClip& clip);
    // Batched glyphs are kept white and coloured by their vertices: the key has no colour.
    GlyphKey keyOf(engine::FontFace face, int pixelSize, char32_t codePoint, SDL_Color color) const;
    // Touches no renderer state, so that glyphs can be rendered beside the main thread.
    RenderedGlyph renderTinted(engine::FontFace face, int pixelSize, char32_t codePoint,
                               std::uint32_t rgb);
    const CachedGlyph& store(const GlyphKey& key, RenderedGlyph rendered);
    const CachedGlyph& glyph(engine::FontFace face, int pixelSize, char32_t codePoint,
                             SDL_Color color);
    SDL_Texture* cornerTexture(const RoundedPieces& pieces, SDL_Color color);
    using CornerKey = std::tuple<int, int, int, std::uint32_t>;  // side, radius, outline, colour

    // The geometry batch.
    // fillClip, when given, fills the base clip (the rectangle being repainted) as the
    // batch's first quad, before the commands.
    void batchCommands(const engine::DrawList& list, size_t first = 0,
                       std::optional<SDL_Color> fillClip = std::nullopt);
    void batchRect(const engine::DrawRect& rect);
    void batchGlyph(const engine::DrawGlyph& glyph);
    // A quad over target pixels showing the source pixels of an atlas page, mirrored
    // across and down as asked; a fill uses the page's white block.
    void quad(int page, const SDL_Rect& target, const SDL_Rect* source, SDL_Color color,
              bool mirrorX = false, bool mirrorY = false);
    void flushBatch();
    std::optional<TextureAtlas::Slot> cornerSlot(const RoundedPieces& pieces);
    // Empties the glyph and corner caches (and the atlas) at once.
    void forgetImages();
    std::optional<TextureAtlas::Slot> addToAtlas(const void* pixels, int pitch, int w, int h);

    SDL_Renderer& renderer_;
    SdlFonts& fonts_;
    engine::Vec2 ratio_{1, 1};
    std::unordered_map<GlyphKey, CachedGlyph, GlyphKeyHash> glyphs_;
    std::vector<SDL_Rect> clips_;
    // The clip under every clip command: the whole target, or the rectangle repainted.
    std::optional<SDL_Rect> baseClip_;
    std::map<CornerKey, TexturePtr> corners_;
    std::map<MaskKey, std::vector<std::uint8_t>> preparedMasks_;  // during a first frame
    std::vector<SDL_Rect> bands_;

    bool batched_ = false;
    bool renderedGlyphs_ = false;
    std::unique_ptr<TextureAtlas> atlas_;
    std::map<CornerKey, std::optional<TextureAtlas::Slot>> cornerSlots_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int batchPage_ = -1;
};

}  // namespace sdl
