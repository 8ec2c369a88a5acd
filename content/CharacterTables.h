#pragma once

// The fixed vocabulary of character entries and the F/Q key-position pairs. The exercise
// controller builds its case maps and layout maps from these lists at start-up; this unit
// holds only the data and the one rule that crosses layouts.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/OrderedMap.h"

// The 47 upper-case entries: the 32 letters, then the 15 caseless entries
// ".", ",", " ", "shift", "0" to "9" and "back". Index-aligned with lowerLetterEntries().
StringList upperLetterEntries();

// The 47 lower-case entries, index by index the case partners of upperLetterEntries():
// "I" pairs with "ı" and "İ" with "i".
StringList lowerLetterEntries();

// The 12 entries that head the list of characters a physical keyboard may send:
// ".", "," and the ten digits. The lower-case and then the upper-case entries follow them.
StringList leadingAllLetterEntries();

// The 47 (Q-layout entry, F-layout entry) pairs of the same physical key, row by row from
// left to right, then the 13 entries that every key position keeps: the space, "shift",
// the digits and "back". Keys and values are each a permutation of the lower-case entries.
std::vector<std::pair<std::string, std::string>> qfKeyPositionPairs();

// The entry on the same physical key of the other layout, in the case of character.
// map is a key-position map keyed by lower-case entries; upperLower and lowerUpper are
// the two case maps. The upper-case test comes first, so a caseless entry that shares its
// key with a letter becomes that letter in upper case ("." gives "Ç" from F to Q).
// No result for a string that is in neither case map.
std::optional<std::string> mapAcrossLayouts(const std::string& character, const StringMap& map,
                                            const StringMap& upperLower,
                                            const StringMap& lowerUpper);
