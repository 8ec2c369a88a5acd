#pragma once

// The character keys of the main on-screen keyboard, row by row from the digits down, as
// F-layout upper-case entries; each row starts this many key widths from the left edge,
// staggered like a PC keyboard. Both the typing keyboard and the heat maps are laid out
// from it.

#include <array>
#include <string>
#include <vector>

struct KeyRow {
    float offset;
    std::vector<std::string> keys;
};

inline const std::array<KeyRow, 4>& characterKeyRows() {
    static const std::array<KeyRow, 4> rows = {{
        {0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}},
        {0.5f, {"F", "G", "Ğ", "I", "O", "D", "R", "N", "H", "P", "Q", "W"}},
        {0.75f, {"U", "İ", "E", "A", "Ü", "T", "K", "M", "L", "Y", "Ş", "X"}},
        {1.25f, {"J", "Ö", "V", "C", "Ç", "Z", "S", "B", ".", ","}},
    }};
    return rows;
}

// The space bar, under the bottom row.
inline constexpr float spaceKeyOffset = 3.25f;
inline constexpr float spaceKeyWidth = 6.25f;
