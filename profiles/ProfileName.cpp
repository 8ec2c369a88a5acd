/*
 * Checks and compares profile names by decoded characters rather than bytes. Tidying settles the
 * spaces, folding tidies and then lowers each letter, and checkProfileName() uses both, so names
 * that differ only in case or spacing count as the same. One table serves as the letters allowed
 * beyond ASCII and as their lower-case mapping.
 */
#include "profiles/ProfileName.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/Utf8.h"

namespace profiles {
namespace {

// The letters beyond ASCII that a name may hold, each upper case with its lower case.
constexpr std::array<std::pair<char32_t, char32_t>, 9> kLetterCases{{
    {U'Ç', U'ç'},
    {U'Ğ', U'ğ'},
    {U'İ', U'i'},
    {U'Ö', U'ö'},
    {U'Ş', U'ş'},
    {U'Ü', U'ü'},
    {U'Â', U'â'},
    {U'Î', U'î'},
    {U'Û', U'û'},
}};

bool asciiLetterOrDigit(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

char32_t lowerOf(char32_t c) {
    if (c == U'I') return U'ı';
    for (const auto& [upper, lower] : kLetterCases) {
        if (c == upper) return lower;
    }
    if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
    return c;
}

}  // namespace

bool fitsProfileName(std::string_view unit) {
    const std::u32string points = engine::utf8::codePoints(unit);
    if (points.size() != 1) return false;
    const char32_t c = points.front();
    // ı is named here because its upper case is the ASCII I, so no pair in the table holds it.
    if (asciiLetterOrDigit(c) || c == U' ' || c == U'-' || c == U'.' || c == U'\'' || c == U'ı')
        return true;
    return std::any_of(kLetterCases.begin(), kLetterCases.end(),
                       [c](const auto& pair) { return c == pair.first || c == pair.second; });
}

std::string tidyProfileName(std::string_view name) {
    std::string tidy;
    bool space = false;
    for (const std::string& unit : engine::utf8::units(name)) {
        if (unit == " " || unit == "\t" || unit == "\n" || unit == "\r") {
            // A space is only remembered, then written before the next other unit, so trailing
            // ones vanish: "  Ali   Can " becomes "Ali Can".
            space = !tidy.empty();
            continue;
        }
        if (space) tidy += ' ';
        space = false;
        tidy += unit;
    }
    return tidy;
}

std::string foldedProfileName(std::string_view name) {
    std::string folded;
    for (const char32_t c : engine::utf8::codePoints(tidyProfileName(name)))
        folded += engine::utf8::encode(lowerOf(c));
    return folded;
}

NameProblem checkProfileName(std::string_view name, const std::vector<std::string>& others) {
    // Bytes that are no character of the plane a name is typed in, which the tidy name
    // would leave out.
    if (engine::utf8::sanitize(name).size() != name.size()) return NameProblem::badCharacter;
    const std::string tidy = tidyProfileName(name);
    if (tidy.empty()) return NameProblem::empty;
    // Counted after tidying and in units, so surplus spaces and the two bytes of Ö do not use up
    // the limit.
    if (engine::utf8::unitCount(tidy) > kLongestProfileName) return NameProblem::tooLong;
    for (const std::string& unit : engine::utf8::units(tidy)) {
        if (!fitsProfileName(unit)) return NameProblem::badCharacter;
    }
    const std::string folded = foldedProfileName(tidy);
    for (const std::string& other : others) {
        if (foldedProfileName(other) == folded) return NameProblem::taken;
    }
    return NameProblem::none;
}

std::string describe(NameProblem problem) {
    switch (problem) {
        case NameProblem::none:
            return "";
        case NameProblem::empty:
            return "Bir ad yaz.";
        case NameProblem::tooLong:
            return "Ad en çok " + std::to_string(kLongestProfileName) + " harf olabilir.";
        case NameProblem::badCharacter:
            return "Adda yalnızca harf, rakam, boşluk ve - . ' olabilir.";
        case NameProblem::taken:
            return "Bu adla bir profil var.";
        case NameProblem::listFull:
            return "Daha fazla profil eklenemez.";
    }
    // Reached only by a value outside the enumeration; without a default, compilers can warn of a
    // case left out.
    return "";
}

}  // namespace profiles
