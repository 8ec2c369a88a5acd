/*
 * Supplies the lists of character entries and the key pairs of the two layouts, and translates a
 * character from one layout to the other. The translators own no maps: the caller passes a
 * key-position map, whose direction decides which layout is the source, and the two case maps.
 * Letters cross in lower case, since the position map has only lower-case keys, and get their
 * capital back afterwards. The order in which the case maps are tested decides what happens to
 * entries without case, which are in both.
 */
#include "content/CharacterTables.h"

#include <algorithm>

namespace {

// Shared tail of both case lists: entries that have no case and map to themselves.
const StringList& caselessEntries() {
    // Kept in one place so that both case lists end in the same 15 entries in the same order;
    // isCapitalLetter also relies on this size to find where the letters stop.
    static const StringList entries = {".", ",", " ", "shift", "0", "1", "2",   "3",
                                       "4", "5", "6", "7",     "8", "9", "back"};
    return entries;
}

StringList withCaselessEntries(StringList letters) {
    const StringList& tail = caselessEntries();
    letters.insert(letters.end(), tail.begin(), tail.end());
    return letters;
}

}  // namespace

StringList upperLetterEntries() {
    return withCaselessEntries({"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H", "I",
                                "İ", "J", "K", "L", "M", "N", "O", "Ö", "P", "R", "S",
                                "Ş", "T", "U", "Ü", "V", "Y", "Z", "Q", "W", "X"});
}

bool isCapitalLetter(const std::string& entry) {
    static const StringList entries = upperLetterEntries();
    // 47 entries less the 15 caseless ones leaves the first 32, so the search ends before "." or
    // "shift", which are in the list but are not capitals.
    const size_t letters = entries.size() - caselessEntries().size();
    return std::find(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(letters),
                     entry) != entries.begin() + static_cast<std::ptrdiff_t>(letters);
}

StringList lowerLetterEntries() {
    return withCaselessEntries({"a", "b", "c", "ç", "d", "e", "f", "g", "ğ", "h", "ı",
                                "i", "j", "k", "l", "m", "n", "o", "ö", "p", "r", "s",
                                "ş", "t", "u", "ü", "v", "y", "z", "q", "w", "x"});
}

StringList leadingAllLetterEntries() {
    return {".", ",", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
}

// No entry repeats on either side, so the pairs can also be swapped to map from F to Q;
// OrderedMap::add throws on a repeated key.
std::vector<std::pair<std::string, std::string>> qfKeyPositionPairs() {
    return {
        // Top row.
        {"q", "f"},
        {"w", "g"},
        {"e", "ğ"},
        {"r", "ı"},
        {"t", "o"},
        {"y", "d"},
        {"u", "r"},
        {"ı", "n"},
        {"o", "h"},
        {"p", "p"},
        {"ğ", "q"},
        {"ü", "w"},
        // Home row.
        {"a", "u"},
        {"s", "i"},
        {"d", "e"},
        {"f", "a"},
        {"g", "ü"},
        {"h", "t"},
        {"j", "k"},
        {"k", "m"},
        {"l", "l"},
        {"ş", "y"},
        {"i", "ş"},
        {",", "x"},
        // Bottom row.
        {"z", "j"},
        {"x", "ö"},
        {"c", "v"},
        {"v", "c"},
        {"b", "ç"},
        {"n", "z"},
        {"m", "s"},
        {"ö", "b"},
        {"ç", "."},
        {".", ","},
        // Keys that type the same entry in both layouts.
        {" ", " "},
        {"shift", "shift"},
        {"0", "0"},
        {"1", "1"},
        {"2", "2"},
        {"3", "3"},
        {"4", "4"},
        {"5", "5"},
        {"6", "6"},
        {"7", "7"},
        {"8", "8"},
        {"9", "9"},
        {"back", "back"},
    };
}

std::optional<std::string> mapAcrossLayouts(const std::string& character, const StringMap& map,
                                            const StringMap& upperLower,
                                            const StringMap& lowerUpper) {
    // Goes down to lower case, across, and up again: from Q to F, "K" becomes "k", then "m", then
    // "M". A gap at either later step gives no result.
    if (const std::string* lower = upperLower.find(character)) {
        const std::string* mapped = map.find(*lower);
        if (mapped == nullptr) return std::nullopt;
        const std::string* upper = lowerUpper.find(*mapped);
        if (upper == nullptr) return std::nullopt;
        return *upper;
    }
    // With case maps made from the lists above, only lower-case letters get this far, because the
    // caseless entries already matched as upper case.
    if (lowerUpper.containsKey(character)) {
        if (const std::string* mapped = map.find(character)) return *mapped;
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> shiftedPunctuationPairs() {
    return {{":", "."}, {";", ","}};
}

std::optional<std::string> mapTypedAcrossLayouts(const std::string& typed, const StringMap& map,
                                                 const StringMap& upperLower,
                                                 const StringMap& lowerUpper) {
    // Lower case is tested first here, the reverse of mapAcrossLayouts, so an unshifted "," from Q
    // to F stays lower case as "x" instead of becoming "X".
    if (lowerUpper.containsKey(typed)) {
        if (const std::string* mapped = map.find(typed)) return *mapped;
        return std::nullopt;
    }
    // Caseless entries have returned by now, which leaves the capital letters for the shared rule.
    if (upperLower.containsKey(typed)) return mapAcrossLayouts(typed, map, upperLower, lowerUpper);
    for (const auto& [shifted, unshifted] : shiftedPunctuationPairs()) {
        if (typed != shifted) continue;
        const std::string* mapped = map.find(unshifted);
        // A shifted mark is in neither case map, so it is looked up through its unshifted key:
        // from F to Q, ":" goes by "." to "ç" and then "Ç".
        const std::string* upper = mapped == nullptr ? nullptr : lowerUpper.find(*mapped);
        // An entry that is its own upper case is no letter: from Q to F, ":" leads to ",", which
        // has no capital to give.
        if (upper == nullptr || *upper == *mapped) return std::nullopt;
        return *upper;
    }
    return std::nullopt;
}

std::string inCaseOf(const std::string& typed, const std::string& expected,
                     const StringMap& upperLower, const StringMap& lowerUpper) {
    // Both directions are looked up because typed may be in either case; a string in neither map
    // leaves both pointers null and comes back unchanged.
    const std::string* lower = upperLower.find(typed);
    const std::string* upper = lowerUpper.find(typed);
    // The partner must equal expected exactly, which keeps the two Turkish i letters apart: "ı"
    // typed for "İ" has the partner "I" and stays "ı".
    if ((lower != nullptr && *lower == expected) || (upper != nullptr && *upper == expected))
        return expected;
    return typed;
}
