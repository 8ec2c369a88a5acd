// The heat-map keyboard: the character keys and the space bar of the main keyboard, in
// the same staggered rows, each a tinted "heatKey" whose first child is named after the
// key's F-layout entry.

#include "app/scene/Elements.h"
#include "keyboard/KeyRows.h"
#include "screens/Theme.h"

namespace sceneParts {

// The key sizes come from size alone, as rect is not measured, so the two must agree or the keys
// will not fill the panel.
HeatMap& addHeatMap(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                    engine::Vec2 size) {
    engine::Object& panel = addBox(parent, name, rect);
    auto& map = panel.add<HeatMap>();
    // The main keyboard's width in key units, including its back key, which is not built here, so
    // the digit row ends short.
    const float unitsAcross = 12.75f;
    const float unit = size.x / unitsAcross;
    const float pitch = size.y / 5;
    // Half the gap is left on each side of a key. With size 1275 by 500, unit and pitch are 100
    // and gap is 10: a one-unit key at x 1, row 2 is 90 by 90 at (105, -205).
    const float gap = std::max(2.0f, unit * 0.1f);
    const auto addKey = [&](const std::string& entry, float xUnits, int row, float widthUnits) {
        engine::UiRect keyRect;
        keyRect.anchorMin = keyRect.anchorMax = {0, 1};
        keyRect.pivot = {0, 1};
        keyRect.sizeDelta = {widthUnits * unit - gap, pitch - gap};
        keyRect.anchoredPosition = {xUnits * unit + gap / 2,
                                    -(static_cast<float>(row) * pitch + gap / 2), 0};
        engine::Object& key = addBox(panel, "heatKey", keyRect);
        auto& cap = key.add<engine::Image>();
        cap.color = theme::keyCapWide;
        cap.radius = std::min(theme::keyRadius, pitch / 5);
        cap.raycastTarget = false;
        // The space bar's label object is still named " ", but its text stays blank.
        auto& label = addLabel(key, entry, engine::UiRect().stretch(), entry == " " ? "" : entry,
                               {engine::FontFace::SansBold, pitch * 0.5f, theme::textFaint});
        map.keys.push_back({entry, &cap, &label});
    };
    const auto& rows = characterKeyRows();
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t i = 0; i < rows[row].keys.size(); ++i) {
            addKey(rows[row].keys[i], rows[row].offset + static_cast<float>(i),
                   static_cast<int>(row), 1);
        }
    }
    // Row 4 is the last of the five that pitch divides the height into.
    addKey(" ", spaceKeyOffset, 4, spaceKeyWidth);
    return map;
}

}  // namespace sceneParts
