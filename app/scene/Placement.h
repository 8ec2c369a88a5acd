#pragma once

// Where the elements of the screens sit. An element laid out for both window shapes
// keeps its two rectangles side by side in one Place; the anchorings below are the ones
// that several screens share. Sizes are in canvas units, y up.

#include "engine/Object.h"
#include "engine/ShapedLayout.h"
#include "screens/Theme.h"

namespace sceneParts {

// An element's rectangle in a wide window and in a tall one.
struct Place {
    engine::UiRect wide;
    engine::UiRect tall;
};

// Controls of the bar along the top edge of a screen: vertically centred in the bar, x
// from the left or the right edge.
engine::UiRect barLeft(engine::Vec2 size, float x);
engine::UiRect barRight(engine::Vec2 size, float x);
// The same in one of the two rows of a tall window's bar.
engine::UiRect tallBarLeft(engine::Vec2 size, float x, int row = 0);
engine::UiRect tallBarRight(engine::Vec2 size, float x, int row = 0);

// Rectangles anchored to a point of the parent, the pivot on the same point.
engine::UiRect leftMiddle(engine::Vec2 size, float x);
engine::UiRect rightMiddle(engine::Vec2 size, float x);
engine::UiRect centred(engine::Vec2 size, engine::Vec2 position = {});
engine::UiRect fromTop(engine::Vec2 size, float y, float x = 0);
// position measured right and down from the corner.
engine::UiRect fromTopLeft(engine::Vec2 size, engine::Vec2 position);
// position measured left and down from the corner.
engine::UiRect fromTopRight(engine::Vec2 size, engine::Vec2 position);

// A column of the parent from fraction from to fraction to of its width, less the
// insets (canvas units) on each side, height high and y down from the top: cards side by
// side that share out a window wider than the design between them.
engine::UiRect columnFromTop(float from, float to, float y, float height, float leftInset,
                             float rightInset);

// The whole width but a tall margin on each side, height high, y down from the top: how
// the cards of a tall window stand one under the other.
engine::UiRect acrossFromTop(float y, float height);
// A strip across the bottom of a tall window, side in from its sides and bottom up from
// its bottom edge; by default where its keyboards sit.
engine::UiRect acrossTheBottom(float height, float side = theme::tallKeyboardSide,
                               float bottom = theme::tallKeyboardBottom);

// The keyboard holder's rectangle on the typing screen, which the level list's
// word-entry keyboard area repeats.
Place keyboardPlace();

}  // namespace sceneParts
