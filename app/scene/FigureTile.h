#pragma once

// A figure on a raised tile, its caption along the tile's bottom: the results' figures,
// of a level and of an exam.

#include <array>
#include <string>

#include "app/scene/Elements.h"

namespace sceneParts {

struct FigureTileLook {
    Vec2 wideSize;      // the tile's size in a wide window
    Vec2 tallSize;      // and in a tall one
    float captionSize;  // the caption's letters
    float valueSize;    // the figure's letters
};

// Where figure i of five stands: wide, the five in a row at height y; tall, three in a
// row at height tallY and the other two under them.
Vec2 figureCentre(size_t i, float y);
Vec2 tallFigureCentre(size_t i, float tallY);

// One of the five figures: its label's name, its caption, what it shows at first, its
// colour.
struct Figure {
    const char* name;
    const char* caption;
    const char* initial;
    engine::Color color;
};
using FiveFigures = std::array<Figure, 5>;

// The five figures' tiles in their rows at y and tallY; answers their labels in order.
std::array<engine::Label*, 5> addFigureTiles(Object& screen, const FiveFigures& figures, float y,
                                             float tallY, const FigureTileLook& look);

// The tile "<name>Tile" centred at wide and tall, and over it the figure's label name,
// which is answered.
engine::Label& addFigureTile(Object& screen, const std::string& name, const std::string& caption,
                             const std::string& initial, engine::Color color, Vec2 wide, Vec2 tall,
                             const FigureTileLook& look);

}  // namespace sceneParts
