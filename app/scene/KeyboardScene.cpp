// The on-screen keyboards: the main panel laid out like a PC keyboard (rows staggered,
// the home-row index keys marked), the shift group over its bottom row, and the digit
// panel. Every key is an object "buttonCell" whose first child is named after the key's
// F-layout upper-case entry and carries the label that the key cell relabels.

#include <array>
#include <optional>
#include <string>

#include "app/scene/Elements.h"
#include "app/scene/KeyboardScene.h"
#include "content/Fingers.h"
#include "keyboard/FingerLook.h"
#include "keyboard/KeyRows.h"
#include "keyboard/buttonCell.h"
#include "screens/GameMenu.h"
#include "screens/Theme.h"

namespace sceneParts {
namespace {

// The grid that keys are placed on. A key spans units across (the width of a standard
// key is one unit) and one row down, and keeps a gap to its neighbours.
struct KeyGrid {
    Vec2 panelSize;
    int rows = 1;
    float padding = 24;
    float gap = 12;
    float unitsAcross = 12.75f;

    float unit() const { return (panelSize.x - 2 * padding) / unitsAcross; }
    float pitch() const { return (panelSize.y - 2 * padding) / static_cast<float>(rows); }

    // The rectangle of a key from the panel's top-left corner.
    UiRect place(float xUnits, int row, float widthUnits) const {
        UiRect rect;
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.pivot = {0, 1};
        rect.sizeDelta = {widthUnits * unit() - gap, pitch() - gap};
        rect.anchoredPosition = {padding + xUnits * unit() + gap / 2,
                                 -(padding + static_cast<float>(row) * pitch() + gap / 2), 0};
        return rect;
    }
};

// The grid of a tall window: twelve columns across the whole width of the panel, however
// wide that is, with thin gaps, so that a key of an upright phone is as wide as it can be
// beside the panel's margin from the window's edges.
struct TallKeyGrid {
    float panelHeight = theme::tallKeyboardHeight;
    int rows = 5;
    float padding = 12;
    float gapAcross = 4;
    float gapDown = 14;
    static constexpr float columns = 12;

    float pitch() const { return (panelHeight - 2 * padding) / static_cast<float>(rows); }

    UiRect place(float column, int row, float widthColumns) const {
        UiRect rect;
        rect.anchorMin = {column / columns, 1};
        rect.anchorMax = {(column + widthColumns) / columns, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {-gapAcross, pitch() - gapDown};
        rect.anchoredPosition = {0, -(padding + static_cast<float>(row) * pitch() + gapDown / 2),
                                 0};
        return rect;
    }
};

// Where a key sits in each shape.
struct KeyPlace {
    float x = 0;
    int row = 0;
    float width = 1;
    float tallX = 0;
    float tallWidth = 1;
};

enum class KeyMark { None, HomeIndex };

// The symbol that stands for a named key; its entry's own label stays on the key for
// the key cell to fill, drawn transparent.
std::string symbolFor(const std::string& entry) {
    if (entry == "back") return "⌫";
    if (entry == "shift") return "⇧";
    return {};
}

buttonCell& addKey(Object& panel, const KeyGrid& grid, const TallKeyGrid& tallGrid,
                   const std::string& entry, const KeyPlace& place, KeyMark mark, float labelSize) {
    Object& key = panel.addChild("buttonCell");
    key.rect = grid.place(place.x, place.row, place.width);
    byShape(key, tallGrid.place(place.tallX, place.row, place.tallWidth));
    const bool named = entry == "back" || entry == "shift" || entry == " ";
    auto& cap = key.add<engine::Image>();
    cap.color = named ? theme::keyCapWide : theme::keyCap;
    // Tinted by the finger that types it; a shift key by the little finger of its side.
    std::optional<fingers::Finger> finger = fingers::fingerOfKey(entry);
    if (entry == "shift")
        finger = place.x < 6 ? fingers::Finger::solSerce : fingers::Finger::sagSerce;
    if (finger) {
        cap.color = fingerLook::coloursOf(*finger).key;
        key.setDumpField("finger", std::string(fingers::fingerKey(*finger)));
    }
    cap.radius = theme::keyRadius;
    // The engine's draw shows the pressed state of a button's image; the button has no
    // click of its own, the key cell acts on the pointer going down.
    key.add<engine::Button>();
    auto& cell = key.add<buttonCell>();

    const std::string symbol = symbolFor(entry);
    LabelStyle style{engine::FontFace::SansBold, labelSize, theme::keyLabel};
    if (!symbol.empty()) style.color.a = 0;
    auto& label = addLabel(key, entry, UiRect().stretch(), entry, style);
    textByShape(label, theme::tallKeyLabelSize);
    if (!symbol.empty()) {
        auto& shown = addLabel(key, "symbol", UiRect().stretch(), symbol,
                               {engine::FontFace::SansBold, labelSize * 1.2f, theme::keyLabel});
        textByShape(shown, theme::tallKeyLabelSize * 1.2f);
    }
    if (mark == KeyMark::HomeIndex) {
        // The bump of the index-finger keys, where the fingers rest.
        addImage(key, "homeMark", UiRect().at({0.5f, 0}, {34, 6}, {0, 14}), theme::homeMark, 3)
            .raycastTarget = false;
    }
    return cell;
}

void buildMainPanels(Object& holder, GameMenu& menu) {
    const Vec2 size = theme::keyboardSize;
    Object& main = addBox(holder, "mainKeyboardPanel", UiRect().stretch());
    auto& tray = main.add<engine::Image>();
    tray.color = theme::keyboardTray;
    tray.radius = theme::cardRadius;
    Object& shiftGroup = addBox(holder, "shiftGroupPanel", UiRect().stretch());
    shiftGroup.setActive(false);
    menu.mainKeyboardPanel = &main;
    menu.shiftGroupPanel = &shiftGroup;

    const KeyGrid grid{size, 5};
    const TallKeyGrid tallGrid;
    const float letterSize = 46;
    auto key = [&](Object& panel, const std::string& entry, const KeyPlace& place,
                   KeyMark mark = KeyMark::None) {
        menu.buttonCellList.push_back(
            &addKey(panel, grid, tallGrid, entry, place, mark, letterSize));
    };

    // Wide, the rows are staggered as on a PC keyboard; tall, every row takes the twelve
    // columns, the bottom row between its two shift keys.
    const auto& rows = characterKeyRows();
    for (size_t row = 0; row < rows.size(); ++row) {
        const float tallOffset = row == 3 ? 1.0f : 0.0f;
        for (size_t i = 0; i < rows[row].keys.size(); ++i) {
            const std::string& entry = rows[row].keys[i];
            const KeyMark mark = entry == "A" || entry == "K" ? KeyMark::HomeIndex : KeyMark::None;
            const auto x = static_cast<float>(i);
            key(main, entry, {rows[row].offset + x, static_cast<int>(row), 1, tallOffset + x, 1},
                mark);
        }
        // The back key ends the digit row.
        if (row == 0) key(main, "back", {10, 0, 2.75f, 10, 2});
    }

    key(main, " ", {spaceKeyOffset, 4, spaceKeyWidth, 3, 6});

    // The shift keys sit at the two ends of the bottom row, which the main panel leaves
    // free, so the two panels share one rectangle.
    key(shiftGroup, "shift", {0, 3, 1.25f, 0, 1});
    key(shiftGroup, "shift", {11.25f, 3, 1.5f, 11, 1});
}

void buildDigitPanel(Object& gameMenuObject, GameMenu& menu) {
    const Vec2 size = theme::digitPanelSize;
    Object& panel = addBox(gameMenuObject, "numberKeyboardPanel",
                           Place{UiRect().at({0.5f, 0}, size, {0, theme::keyboardBottom}),
                                 acrossTheBottom(theme::tallDigitPanelHeight)});
    auto& tray = panel.add<engine::Image>();
    tray.color = theme::keyboardTray;
    tray.radius = theme::cardRadius;
    panel.setActive(false);
    menu.numberKeyboardPanel = &panel;

    const KeyGrid grid{size, 2};
    const TallKeyGrid tallGrid{theme::tallDigitPanelHeight, 2};
    const float digitSize = 56;
    auto key = [&](const std::string& entry, const KeyPlace& place) {
        menu.buttonCellList.push_back(
            &addKey(panel, grid, tallGrid, entry, place, KeyMark::None, digitSize));
    };
    const std::array<const char*, 10> digits = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (size_t i = 0; i < digits.size(); ++i) {
        const auto x = static_cast<float>(i);
        key(digits[i], {x, 0, 1, x, 1});
    }
    key("back", {10, 0, 2.75f, 10, 2});
    key(" ", {3.25f, 1, 6.25f, 3, 6});
}

}  // namespace

void buildKeyboards(Object& gameMenuObject, GameMenu& menu) {
    Object& holder = addBox(gameMenuObject, "mainKeyboardParent", keyboardPlace());
    menu.mainKeyboardParent = &holder;
    buildMainPanels(holder, menu);
    buildDigitPanel(gameMenuObject, menu);
}

}  // namespace sceneParts
