#pragma once

// Character units. The app's texts are UTF-8 std::strings; one "unit" is one code
// point of the Basic Multilingual Plane, which is exactly one UTF-16 unit, so every
// count and index the exercise works with matches what a UTF-16 system would give.
// Code points outside that plane and invalid byte sequences are never units: they are
// skipped when a string is split, so they can never be judged or stored as a key.

#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Splits text into its units, each a UTF-8 string of one BMP code point, in order.
std::vector<std::string> units(std::string_view text);

// Number of units in text (what units(text).size() would be).
int unitCount(std::string_view text);

// Decodes the BMP code points of text; skipped bytes as for units().
std::u32string codePoints(std::string_view text);

// Encodes one code point as UTF-8 (empty for a surrogate or a value past U+10FFFF).
std::string encode(char32_t codePoint);

// The start of text that holds its first count units (and the bytes skipped among
// them); all of text when it holds fewer. It reads no further than it keeps.
std::string_view firstUnits(std::string_view text, int count);

// Text without its last unit; text without any unit stays as it is.
std::string dropLastUnit(std::string_view text);

// Keeps only the units of text, dropping invalid bytes and non-BMP code points.
std::string sanitize(std::string_view text);

}  // namespace engine::utf8
