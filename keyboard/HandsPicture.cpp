/*
 * Draws both hands from proportions of the component's box, so they scale with it. The sizes are
 * worked out once, then one loop draws the left hand and its mirror image: palm, four fingers,
 * thumb. A finger named by lit or litShift gets the bright colour and a ring; an empty one matches
 * no finger.
 */
#include "keyboard/HandsPicture.h"

#include <algorithm>

#include "engine/DrawContext.h"
#include "keyboard/FingerLook.h"
#include "screens/Theme.h"

namespace {

using engine::Rect;
using fingers::Finger;

// A finger's length as a share of the room above the palm, little finger first.
constexpr float kLengths[4] = {0.62f, 0.84f, 1.0f, 0.86f};

}  // namespace

void HandsPicture::draw(engine::DrawContext& context) const {
    const Rect box = context.box;
    if (box.w <= 0 || box.h <= 0) return;
    // Each hand takes a little under half the width; the thumbs point at each other.
    const float handWidth = std::min(box.w * 0.46f, box.h * 1.25f);
    // In a 1000 by 300 box handWidth is min(460, 375) = 375, which leaves a gap of 250; the gap is
    // never under 8% of the width.
    const float gap = box.w - 2 * handWidth;
    const float palmHeight = box.h * 0.42f;
    const float palmWidth = handWidth * 0.72f;
    const float fingerRoom = box.h - palmHeight;
    const float fingerGap = std::max(1.0f, palmWidth * 0.04f);
    // Four fingers and the three gaps between them fill the palm: a palm 270 wide has gaps of 10.8
    // and fingers of 59.4.
    const float fingerWidth = (palmWidth - 3 * fingerGap) / 4;
    const float radius = fingerWidth / 2;
    const engine::Color palm = theme::keyCap;

    auto lights = [&](Finger finger) { return lit == finger || litShift == finger; };
    auto colour = [&](Finger finger) {
        const fingerLook::Colours colours = fingerLook::coloursOf(finger);
        return engine::tinted(lights(finger) ? colours.lit : colours.key, context.opacity);
    };
    auto fill = [&](Rect rect, engine::Color color, float corner) {
        context.add(engine::DrawRect{rect, color, corner, 0});
    };
    // The lit finger also carries a light edge, which reads on any of the colours.
    const float edge = std::max(1.0f, 3 * context.scale);
    // Reaches outside the shape by edge on every side; the corner grows by the same amount so that
    // the ring follows the outline.
    auto ring = [&](Rect rect, float corner) {
        context.add(
            engine::DrawRect{{rect.x - edge, rect.y - edge, rect.w + 2 * edge, rect.h + 2 * edge},
                             engine::tinted(fingerLook::nextKeyRing, context.opacity),
                             corner + edge,
                             edge});
    };

    const Finger leftFingers[4] = {Finger::solSerce, Finger::solYuzuk, Finger::solOrta,
                                   Finger::solIsaret};
    const Finger rightFingers[4] = {Finger::sagSerce, Finger::sagYuzuk, Finger::sagOrta,
                                    Finger::sagIsaret};
    for (int hand = 0; hand < 2; ++hand) {
        const bool left = hand == 0;
        const float handX = left ? box.x : box.x + handWidth + gap;
        // The palm sits on the outer side, the thumb on the inner one.
        const float palmX = left ? handX : handX + handWidth - palmWidth;
        const float palmY = box.y + box.h - palmHeight;
        fill({palmX, palmY, palmWidth, palmHeight}, engine::tinted(palm, context.opacity), radius);
        const Finger* own = left ? leftFingers : rightFingers;
        for (int i = 0; i < 4; ++i) {
            // Little finger at the outer edge.
            const int column = left ? i : 3 - i;
            // The extra radius sinks the finger's rounded base into the palm. The tip still stands
            // fingerRoom * kLengths[i] above the palm, which for the middle finger is the top of
            // the box.
            const float height = fingerRoom * kLengths[i] + radius;
            const float x = palmX + static_cast<float>(column) * (fingerWidth + fingerGap);
            const Rect finger{x, palmY + radius - height, fingerWidth, height};
            fill(finger, colour(own[i]), radius);
            if (lights(own[i])) ring(finger, radius);
        }
        const float thumbWidth = handWidth - palmWidth - fingerGap;
        const float thumbHeight = palmHeight * 0.7f;
        // The thumb takes the width the palm leaves in handWidth, right of the left palm and left
        // of the right one.
        const float thumbX = left ? palmX + palmWidth + fingerGap : handX;
        const Rect thumb{thumbX, palmY + palmHeight * 0.1f, thumbWidth, thumbHeight};
        fill(thumb, colour(Finger::basparmak), std::min(thumbWidth, thumbHeight) / 2);
        if (lights(Finger::basparmak)) ring(thumb, std::min(thumbWidth, thumbHeight) / 2);
    }
}
