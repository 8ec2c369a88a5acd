#pragma once

// The colours of the fingers: a soft, dark tint for the keys each finger types, under
// white letters, and a bright one for the finger lit on the hands. The two hands share
// the colours finger for finger, so five colours name the ten fingers.

#include "content/Fingers.h"
#include "engine/Geometry.h"
#include "screens/Theme.h"

namespace fingerLook {

struct Colours {
    engine::Color key;
    engine::Color lit;
};

// In the order of fingers::Finger: little, ring, middle and index fingers of the left
// hand, the same of the right from the index finger out, and the thumbs.
inline constexpr Colours kFingerColours[] = {
    {theme::rgb(0x6E3D5A), theme::rgb(0xF9A8D4)}, {theme::rgb(0x6A5530), theme::rgb(0xFCD34D)},
    {theme::rgb(0x335C45), theme::rgb(0x86EFAC)}, {theme::rgb(0x2F4F7F), theme::rgb(0x93C5FD)},
    {theme::rgb(0x2F4F7F), theme::rgb(0x93C5FD)}, {theme::rgb(0x335C45), theme::rgb(0x86EFAC)},
    {theme::rgb(0x6A5530), theme::rgb(0xFCD34D)}, {theme::rgb(0x6E3D5A), theme::rgb(0xF9A8D4)},
    {theme::rgb(0x475569), theme::rgb(0xE2E8F0)},
};

inline Colours coloursOf(fingers::Finger finger) {
    return kFingerColours[static_cast<size_t>(finger)];
}

// The legend's five entries, each with a finger that stands for its colour.
struct LegendEntry {
    fingers::Finger finger;
    const char* name;
};
inline constexpr LegendEntry legend[] = {
    {fingers::Finger::solSerce, "Serçe"},      {fingers::Finger::solYuzuk, "Yüzük"},
    {fingers::Finger::solOrta, "Orta"},        {fingers::Finger::solIsaret, "İşaret"},
    {fingers::Finger::basparmak, "Başparmak"},
};

// A key typed on the keyboard map flashes in the judging's colours, deep enough for its
// white letter.
inline constexpr engine::Color typedRight = theme::rgb(0x16A34A);
inline constexpr engine::Color typedWrong = theme::rgb(0xDC2626);
// The next key's ring.
inline constexpr engine::Color nextKeyRing = theme::rgb(0xF8FAFC);
inline constexpr float nextKeyRingWidth = 6;

}  // namespace fingerLook
