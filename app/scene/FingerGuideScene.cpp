// The fingers on the typing screen: two hands in the bottom row's room left of the space
// bar, with the name of the next key's finger, and on the right the legend of the
// colours. The two keyboard panels have their space bar in the same place, so one guide
// serves both. Tall, the compact form keeps the hands and the name and leaves the legend
// out: the hands themselves are drawn in the fingers' colours.

#include "app/scene/Elements.h"
#include "app/scene/KeyboardScene.h"
#include "engine/Scene.h"
#include "keyboard/FingerGuide.h"
#include "keyboard/FingerLook.h"
#include "keyboard/HandsPicture.h"
#include "screens/GameMenu.h"
#include "screens/Theme.h"

namespace sceneParts {
namespace {

// The room beside the space bar, wide: 434 by 116 units, this far from the middle and
// from the bottom; tall: 261 by 137 units, this far in from the window's sides.
constexpr Vec2 kWideRoom{434, 116};
// Wide, the hands' share of the room; the name takes the rest, room enough for
// "başparmak" on one line.
constexpr float kWideHands = 196;
constexpr float kWideFromMiddle = 652.7f;
constexpr float kWideBottom = 54;
constexpr Vec2 kTallRoom{261, 137};
constexpr float kTallSide = 12;
constexpr float kTallBottom = 31;

UiRect wideRoom(float side) {
    return UiRect().at({0.5f, 0}, kWideRoom, {side * kWideFromMiddle, kWideBottom}, {0.5f, 0});
}
UiRect tallRoom(float side) {
    const float anchor = side < 0 ? 0.0f : 1.0f;
    return UiRect().at({anchor, 0}, kTallRoom, {-side * kTallSide, kTallBottom}, {anchor, 0});
}

// Shows the legend in wide windows only.
class WideOnly : public engine::Component {
  public:
    Object* shown = nullptr;
    void onFrame() override {
        const bool wide = object().scene()->shape() != engine::WindowShape::Tall;
        if (shown != nullptr && shown->activeSelf() != wide) shown->setActive(wide);
    }
};

void buildLegend(Object& guide) {
    Object& legend = addBox(guide, "fingerLegend", wideRoom(1));
    constexpr float kRowHeight = 48;
    constexpr float kChip = 26;
    int i = 0;
    for (const fingerLook::LegendEntry& entry : fingerLook::legend) {
        const int row = i < 3 ? 0 : 1;
        const int column = row == 0 ? i : i - 3;
        const float width = row == 0 ? kWideRoom.x / 3 : kWideRoom.x / 2;
        const float x = static_cast<float>(column) * width;
        const float y = -(10 + static_cast<float>(row) * (kRowHeight + 4));
        Object& item = addBox(legend, "legendEntry",
                              UiRect().at({0, 1}, {width - 8, kRowHeight}, {x, y}, {0, 1}));
        auto& chip =
            addImage(item, "chip", UiRect().at({0, 0.5f}, {kChip, kChip}, {0, 0}, {0, 0.5f}),
                     fingerLook::coloursOf(entry.finger).key, 6);
        chip.outline = 2;
        chip.outlineColor = fingerLook::coloursOf(entry.finger).lit;
        chip.raycastTarget = false;
        UiRect name = UiRect().stretch();
        name.sizeDelta.x = -(kChip + 8);
        name.anchoredPosition.x = (kChip + 8) / 2;
        addLabel(item, "name", name, entry.name,
                 {FontFace::Sans, 26, theme::textMuted, HAlign::Left});
        ++i;
    }
    guide.add<WideOnly>().shown = &legend;
}

}  // namespace

void buildFingerGuide(Object& gameMenuObject, GameMenu& menu) {
    Object& guide = addBox(gameMenuObject, "fingerGuide", UiRect().stretch());
    menu.fingerGuide = &guide;

    // Wide, the hands take the room's left and the name its right; tall, the hands take
    // the left room and the name the right one.
    UiRect wideHands = wideRoom(-1);
    wideHands.sizeDelta.x = kWideHands;
    wideHands.anchoredPosition.x -= (kWideRoom.x - kWideHands) / 2;
    Object& hands = addBox(guide, "hands", Place{wideHands, tallRoom(-1)});
    hands.add<HandsPicture>();

    UiRect wideName = wideRoom(-1);
    wideName.sizeDelta.x = kWideRoom.x - kWideHands - 12;
    wideName.anchoredPosition.x += (kWideHands + 12) / 2;
    auto& name =
        addLabel(guide, "fingerName", Place{wideName, tallRoom(1)}, "",
                 {FontFace::SansBold, 28, theme::text, HAlign::Left, VAlign::Middle, true});
    // A long word shrinks rather than break in two ("başparmak" in large text).
    name.settings.bestFit = true;
    name.settings.keepsWordsWhole = true;
    name.settings.minSize = 16;
    textByShape(name, 36);
    buildLegend(guide);

    // On the keyboard map, the space bar says which layout the physical keyboard is taken
    // to have and how to change it, as the hint does when the map is hidden.
    UiRect wideBar = UiRect().at({0.5f, 0}, {2 * kWideFromMiddle - kWideRoom.x - 40, kWideRoom.y},
                                 {0, kWideBottom}, {0.5f, 0});
    UiRect tallBar = UiRect().at({0.5f, 0}, kTallRoom, {0, kTallBottom}, {0.5f, 0});
    tallBar.anchorMin.x = 0;
    tallBar.anchorMax.x = 1;
    tallBar.sizeDelta.x = -2 * (kTallRoom.x + kTallSide + 8);
    auto& hint =
        addLabel(guide, "mapLayoutHint", Place{wideBar, tallBar}, "",
                 {FontFace::Sans, 24, theme::keyLabel, HAlign::Center, VAlign::Middle, true});
    hint.settings.bestFit = true;
    hint.settings.minSize = 12;
    hint.object().setActive(false);
    menu.mapLayoutHint = &hint;
}

void buildFingerFollower(Object& top, GameMenu& menu) {
    auto& follower = addBox(top, "FingerGuide", UiRect()).add<FingerGuide>();
    follower.hands = menu.fingerGuide->findChild("hands")->get<HandsPicture>();
    follower.fingerName = menu.fingerGuide->findChild("fingerName")->get<engine::Label>();
}

}  // namespace sceneParts
