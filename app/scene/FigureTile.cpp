/*
 * Lays out five figures as tiles for both window shapes and hands back the labels that show their
 * values. The two centre functions turn an index into a position, addFigureTiles pairs them for
 * each figure, and addFigureTile builds the tile and its label from the pair.
 */
#include "app/scene/FigureTile.h"

namespace sceneParts {
namespace {

// The figure sits this far above its tile's centre, and this much narrower than it.
constexpr float kValueRise = 18;
constexpr float kValueInset = 20;

}  // namespace

// Index 2 is the middle, so the x values run -690, -345, 0, 345, 690.
Vec2 figureCentre(size_t i, float y) {
    return {345.0f * (static_cast<float>(i) - 2), y};
}

// The first three stand at x -325, 0 and 325; indices 3 and 4 give 165 * -1 and 165 * 1, centred
// 220 lower.
Vec2 tallFigureCentre(size_t i, float tallY) {
    const bool firstRow = i < 3;
    return {
        firstRow ? 325.0f * (static_cast<float>(i) - 1) : 165.0f * (static_cast<float>(i) * 2 - 7),
        firstRow ? tallY : tallY - 220};
}

std::array<engine::Label*, 5> addFigureTiles(Object& screen, const FiveFigures& figures, float y,
                                             float tallY, const FigureTileLook& look) {
    std::array<engine::Label*, 5> labels{};
    for (size_t i = 0; i < figures.size(); ++i) {
        const Figure& figure = figures[i];
        labels[i] =
            &addFigureTile(screen, figure.name, figure.caption, figure.initial, figure.color,
                           figureCentre(i, y), tallFigureCentre(i, tallY), look);
    }
    return labels;
}

engine::Label& addFigureTile(Object& screen, const std::string& name, const std::string& caption,
                             const std::string& initial, engine::Color color, Vec2 wide, Vec2 tall,
                             const FigureTileLook& look) {
    auto& tile = addImage(screen, name + "Tile",
                          Place{centred(look.wideSize, wide), centred(look.tallSize, tall)},
                          theme::cardRaised, theme::cardRadius);
    tile.raycastTarget = false;
    addLabel(tile.object(), "caption", engine::UiRect().at({0.5f, 0}, {300, 46}, {0, 16}), caption,
             {FontFace::Sans, look.captionSize, theme::textMuted});
    // The value label is a child of the screen, not of the tile, so it needs both centres again;
    // moving the tile alone would leave it behind.
    return addLabel(
        screen, name,
        Place{centred({look.wideSize.x - kValueInset, 100}, {wide.x, wide.y + kValueRise}),
              centred({look.tallSize.x - kValueInset, 100}, {tall.x, tall.y + kValueRise})},
        initial, {FontFace::SansBold, look.valueSize, color});
}

}  // namespace sceneParts
