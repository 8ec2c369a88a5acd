#pragma once

// Which finger types each key in ten-finger typing. Keys are named by position, with the
// F-layout upper-case entry on them (as the on-screen key cells are): a Q keyboard's key
// in the same place is typed by the same finger. The thumbs take the space bar.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fingers {

enum class Finger {
    solSerce,
    solYuzuk,
    solOrta,
    solIsaret,
    sagIsaret,
    sagOrta,
    sagYuzuk,
    sagSerce,
    basparmak,
};

inline constexpr std::array<Finger, 9> allFingers = {
    Finger::solSerce, Finger::solYuzuk, Finger::solOrta,  Finger::solIsaret, Finger::sagIsaret,
    Finger::sagOrta,  Finger::sagYuzuk, Finger::sagSerce, Finger::basparmak,
};

// The finger's name in the scene dump: "solIsaret".
std::string_view fingerKey(Finger finger);
// What the screen calls it: "sol işaret parmağı", "başparmak".
std::string_view fingerDisplayName(Finger finger);

// The finger for the key whose F-layout upper-case entry is positionEntry: a character key,
// the space " ", or "back". No result for any other entry ("shift" has one key at each
// end of the row, typed by the little finger of that side).
std::optional<Finger> fingerOfKey(const std::string& positionEntry);

// The finger that holds Shift while finger types a capital: the other hand's little
// finger, so that one hand holds Shift and the other strikes. None for the thumbs.
std::optional<Finger> shiftFingerFor(Finger finger);

// What the screen and the spoken guide call the fingers of a key: "sağ işaret parmağı",
// and for a capital "sağ işaret parmağı, Shift için sol serçe parmağı".
std::string fingersShown(Finger finger, bool capital);

}  // namespace fingers
