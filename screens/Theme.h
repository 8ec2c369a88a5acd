#pragma once

// The look of the app: colours and the sizes that several parts of the scene share.
// Sizes are in canvas units of the 1920x1080 design canvas, y up.

#include "engine/Geometry.h"

namespace theme {

constexpr engine::Color rgb(int hex, float alpha = 1) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
            alpha};
}

// Surfaces, from the back to the front.
inline constexpr engine::Color background = rgb(0x0F172A);
inline constexpr engine::Color card = rgb(0x1E293B);
inline constexpr engine::Color cardRaised = rgb(0x273449);
inline constexpr engine::Color cardEdge = rgb(0x334155);
inline constexpr engine::Color backdrop = rgb(0x020617, 0.72f);

// Text on the dark surfaces.
inline constexpr engine::Color text = rgb(0xF1F5F9);
inline constexpr engine::Color textMuted = rgb(0x94A3B8);
inline constexpr engine::Color textFaint = rgb(0x64748B);

// The accent and what sits on it.
inline constexpr engine::Color accent = rgb(0x38BDF8);
inline constexpr engine::Color accentDeep = rgb(0x0EA5E9);
inline constexpr engine::Color onAccent = rgb(0x082F49);
inline constexpr engine::Color success = rgb(0x4ADE80);
inline constexpr engine::Color danger = rgb(0xF87171);

// The level text card: light, so that the green, red, white and grey highlight boxes
// all stand apart from it and from the dark text on them.
inline constexpr engine::Color textCard = rgb(0xCBD5E1);
inline constexpr engine::Color textOnCard = rgb(0x0F172A);

// The layout controls are tinted white (chosen) or grey by the screen, so they are
// white underneath and carry dark text.
inline constexpr engine::Color segment = rgb(0xFFFFFF);
inline constexpr engine::Color onSegment = rgb(0x0F172A);
// The tints of a chosen and of an unchosen segment.
inline constexpr engine::Color segmentLit{1, 1, 1, 1};
inline constexpr engine::Color segmentUnlit{0.5f, 0.5f, 0.5f, 1};
// The height of the tab under a red box that shows the letter typed, as a share of the
// box's height.
inline constexpr float typedTabRoom = 0.45f;
// The edge of the blinking box on the next character: a hair darker than its grey, so
// that it does not show until the high-contrast look gives it a colour of its own (that
// box's grey is light there, on a white card).
inline constexpr engine::Color currentBoxEdge = rgb(0x7C7C7C);

// Keyboard.
inline constexpr engine::Color keyboardTray = rgb(0x1E293B);
inline constexpr engine::Color keyCap = rgb(0x3B4A5F);
inline constexpr engine::Color keyCapWide = rgb(0x2E3B4E);
inline constexpr engine::Color keyLabel = rgb(0xF8FAFC);
inline constexpr engine::Color homeMark = accent;

// Shared sizes.
// The smallest text drawn, in window units (CSS pixels in a browser), at any window size.
inline constexpr float minimumTextSize = 12;
inline constexpr float designWidth = 1920;
inline constexpr float designHeight = 1080;
inline constexpr float margin = 40;
inline constexpr float topBarHeight = 120;
inline constexpr float controlHeight = 84;
inline constexpr float cardRadius = 24;
// The larger cards that stand alone over a screen: the results, a question.
inline constexpr float panelRadius = 32;
inline constexpr float controlRadius = 18;
inline constexpr float keyRadius = 14;

// The keyboard holder on the typing screen, and the word-entry keyboard area that must
// cover the same rectangle: bottom centre, this far up from the bottom edge.
inline constexpr engine::Vec2 keyboardSize{1800, 690};
inline constexpr float keyboardBottom = 24;
// The digit panel, also bottom centre.
inline constexpr engine::Vec2 digitPanelSize{1800, 360};

// The level text: one line of the monospaced face, fitted down for long lines.
inline constexpr float levelTextSize = 84;
inline constexpr float levelTextMinSize = 24;
inline constexpr engine::Vec2 levelTextRect{1760, 104};

// The tall design, for windows taller than wide (an upright phone): 1080 units across,
// the canvas growing downwards. The top bar has two rows there.
inline constexpr float tallDesignWidth = 1080;
inline constexpr float tallDesignHeight = 1920;
inline constexpr float tallMargin = 24;
inline constexpr float tallBarRow = 110;
inline constexpr float tallBarHeight = 2 * tallBarRow + 12;
// The keyboard spans the width at the bottom, in twelve columns, this far in from the
// window's edges.
inline constexpr float tallKeyboardHeight = 780;
inline constexpr float tallKeyboardBottom = 12;
inline constexpr float tallKeyboardSide = 10;
inline constexpr float tallDigitPanelHeight = 326;
inline constexpr float tallKeyLabelSize = 56;
inline constexpr engine::Vec2 tallLevelTextRect{980, 104};
// Tall, the level text takes the room between the bar and the keyboard, in lines that
// wrap at spaces, at this size or, for a long level, down to the smaller one.
inline constexpr float tallLevelTextSize = 90;
inline constexpr float tallLevelTextMinSize = 56;
inline constexpr engine::Vec2 tallWordCellSize{980, 140};

// Level list cells.
inline constexpr engine::Vec2 numberCellSize{170, 170};
inline constexpr engine::Vec2 wordCellSize{540, 140};
inline constexpr engine::Vec2 cellSpacing{24, 24};

}  // namespace theme
