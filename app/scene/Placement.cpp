/*
 * Turns sizes and distances into rectangles anchored to a point or an edge of the parent. Point
 * anchorings go through UiRect::at, while the stretched ones set anchors, pivot, size and position
 * themselves. Callers give distances inward from an edge as positive numbers; since y runs up,
 * those from the top are negated here, as are those from the right.
 */
#include "app/scene/Placement.h"

namespace sceneParts {

using engine::UiRect;
using engine::Vec2;

namespace {

// The middle of one row of a tall window's bar, down from the top edge.
float tallBarY(int row) {
    // Row 0 has its middle half a row below the top edge, row 1 one and a half rows, each 6 units
    // lower still.
    return -(static_cast<float>(row) + 0.5f) * theme::tallBarRow - 6;
}

}  // namespace

UiRect barLeft(Vec2 size, float x) {
    return UiRect().at({0, 1}, size, {x, -theme::topBarHeight / 2}, {0, 0.5f});
}
UiRect barRight(Vec2 size, float x) {
    return UiRect().at({1, 1}, size, {-x, -theme::topBarHeight / 2}, {1, 0.5f});
}
UiRect tallBarLeft(Vec2 size, float x, int row) {
    return UiRect().at({0, 1}, size, {x, tallBarY(row)}, {0, 0.5f});
}
UiRect tallBarRight(Vec2 size, float x, int row) {
    return UiRect().at({1, 1}, size, {-x, tallBarY(row)}, {1, 0.5f});
}

UiRect leftMiddle(Vec2 size, float x) {
    return UiRect().at({0, 0.5f}, size, {x, 0});
}
UiRect rightMiddle(Vec2 size, float x) {
    return UiRect().at({1, 0.5f}, size, {-x, 0});
}
UiRect centred(Vec2 size, Vec2 position) {
    return UiRect().at({0.5f, 0.5f}, size, position);
}
UiRect fromTop(Vec2 size, float y, float x) {
    return UiRect().at({0.5f, 1}, size, {x, -y});
}
UiRect fromTopLeft(Vec2 size, Vec2 position) {
    return UiRect().at({0, 1}, size, {position.x, -position.y});
}
UiRect fromTopRight(Vec2 size, Vec2 position) {
    return UiRect().at({1, 1}, size, {-position.x, -position.y});
}

UiRect columnFromTop(float from, float to, float y, float height, float leftInset,
                     float rightInset) {
    UiRect rect;
    rect.anchorMin = {from, 1};
    rect.anchorMax = {to, 1};
    rect.pivot = {0, 1};
    // With the anchors apart, sizeDelta.x is added to the anchored width, so insets of 32 and 20
    // give -52. The pivot is on the left edge, so shifting by the left inset alone leaves the
    // other 20 free on the right.
    rect.sizeDelta = {-(leftInset + rightInset), height};
    rect.anchoredPosition = {leftInset, -y, 0};
    return rect;
}

UiRect acrossFromTop(float y, float height) {
    UiRect rect;
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {-2 * theme::tallMargin, height};
    rect.anchoredPosition = {0, -y, 0};
    return rect;
}

UiRect acrossTheBottom(float height, float side, float bottom) {
    UiRect rect;
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    rect.pivot = {0.5f, 0};
    rect.sizeDelta = {-2 * side, height};
    rect.anchoredPosition = {0, bottom, 0};
    return rect;
}

Place keyboardPlace() {
    return {UiRect().at({0.5f, 0}, theme::keyboardSize, {0, theme::keyboardBottom}),
            acrossTheBottom(theme::tallKeyboardHeight)};
}

}  // namespace sceneParts
