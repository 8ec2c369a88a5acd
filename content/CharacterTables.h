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

// Whether entry is one of the 32 upper-case letters (typed with Shift): "K", "İ", "I".
bool isCapitalLetter(const std::string& entry);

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

// What Shift types on the punctuation keys of both layouts, each with the entry of its key
// typed without Shift: ":" on the key of ".", ";" on the key of ",".
std::vector<std::pair<std::string, std::string>> shiftedPunctuationPairs();

// The character that a key typed on a physical keyboard of one layout types on the same key
// of the other, in the case it was typed: a lower-case entry (a caseless one too, typed
// without Shift) gives the lower-case entry, an upper-case entry the upper-case one, and a
// shifted punctuation mark the upper-case letter on its key, so that "," on a Q keyboard
// gives "x" and ";" gives "X". No result for a shifted mark whose key carries no letter in
// the other layout, or for any other string.
std::optional<std::string> mapTypedAcrossLayouts(const std::string& typed, const StringMap& map,
                                                 const StringMap& upperLower,
                                                 const StringMap& lowerUpper);

// typed in the case of expected when the two are one letter in two cases ("a" for "A",
// "i" for "İ", "ı" for "I"); otherwise typed as it is.
std::string inCaseOf(const std::string& typed, const std::string& expected,
                     const StringMap& upperLower, const StringMap& lowerUpper);
