#include "screens/settings/Look.h"

#include <string>

#include "content/StoredKeys.h"
#include "engine/Scene.h"
#include "screens/Theme.h"
#include "screens/settings/SettingsTable.h"

namespace settings {

namespace {

// The ring around the keyboard focus, canvas units: wider and yellow in high contrast.
constexpr float kRingWidth = 4;
constexpr float kHighContrastRingWidth = 9;
constexpr engine::Color kHighContrastRing = theme::rgb(0xFFE600);

}  // namespace

bool highContrastOn() {
    return chosenValue(settingNamed(storedKeys::highContrast)) == storedKeys::highContrastOn;
}

float textScale() {
    const std::string_view chosen = chosenValue(settingNamed(storedKeys::textSize));
    if (chosen.empty()) return 1;
    return std::stof(std::string(chosen)) / 100.0f;
}

const engine::Palette& highContrastPalette() {
    using theme::rgb;
    static const engine::Palette palette{{
        // Surfaces: black, the raised ones a dark grey, edges white.
        {theme::background, rgb(0x000000)},  // also the dark text on light surfaces
        {theme::card, rgb(0x000000)},        // also the keyboard tray
        {theme::cardRaised, rgb(0x262626)},
        {theme::cardEdge, rgb(0xFFFFFF)},
        {theme::backdrop, rgb(0x000000)},
        {theme::keyCap, rgb(0x333333)},
        {theme::keyCapWide, rgb(0x1F1F1F)},
        // Text.
        {theme::text, rgb(0xFFFFFF)},
        {theme::textMuted, rgb(0xE6E6E6)},
        {theme::textFaint, rgb(0xCCCCCC)},
        {theme::keyLabel, rgb(0xFFFFFF)},
        {theme::textCard, rgb(0xFFFFFF)},
        // The accent is light enough as it is (and the heat map's cool end); what sits on
        // it black.
        {theme::onAccent, rgb(0x000000)},
        {theme::success, rgb(0x5CFF8F)},
        {theme::danger, rgb(0xFF9C9C)},
        // The level text's highlight boxes, light enough for the black letters on them.
        {{1, 0, 0, 1}, rgb(0xFF9C9C)},
        {{0.5f, 0.5f, 0.5f, 1}, rgb(0xBDBDBD)},
        {theme::currentBoxEdge, rgb(0x000000)},
    }};
    return palette;
}

void applyLook(engine::Scene& scene) {
    const bool high = highContrastOn();
    scene.palette = high ? highContrastPalette() : engine::Palette{};
    scene.focusRing.width = high ? kHighContrastRingWidth : kRingWidth;
    scene.focusRing.color = high ? kHighContrastRing : theme::accent;
    scene.textScale = textScale();
}

}  // namespace settings
