#include "content/Fingers.h"

#include <vector>

namespace fingers {
namespace {

using F = Finger;

// The keys of each row from left to right, by their F-layout entries.
const std::vector<std::vector<std::string>>& rows() {
    static const std::vector<std::vector<std::string>> table = {
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "back"},
        {"F", "G", "Ğ", "I", "O", "D", "R", "N", "H", "P", "Q", "W"},
        {"U", "İ", "E", "A", "Ü", "T", "K", "M", "L", "Y", "Ş", "X"},
        {"J", "Ö", "V", "C", "Ç", "Z", "S", "B", ".", ","},
    };
    return table;
}

// The finger of each column, the same in every row: each hand's four fingers keep a
// column each from the home row's rest, the index fingers reach one column inwards too,
// and the right little finger takes every column beyond its own.
constexpr Finger kColumns[] = {
    F::solSerce,  F::solYuzuk, F::solOrta,  F::solIsaret, F::solIsaret, F::sagIsaret,
    F::sagIsaret, F::sagOrta,  F::sagYuzuk, F::sagSerce,  F::sagSerce,  F::sagSerce,
};

struct Names {
    std::string_view key;
    std::string_view shown;
};

// In the order of Finger.
constexpr Names kNames[] = {
    {"solSerce", "sol serçe parmağı"},   {"solYuzuk", "sol yüzük parmağı"},
    {"solOrta", "sol orta parmak"},      {"solIsaret", "sol işaret parmağı"},
    {"sagIsaret", "sağ işaret parmağı"}, {"sagOrta", "sağ orta parmak"},
    {"sagYuzuk", "sağ yüzük parmağı"},   {"sagSerce", "sağ serçe parmağı"},
    {"basparmak", "başparmak"},
};

}  // namespace

std::string_view fingerKey(Finger finger) {
    return kNames[static_cast<size_t>(finger)].key;
}

std::string_view fingerDisplayName(Finger finger) {
    return kNames[static_cast<size_t>(finger)].shown;
}

std::optional<Finger> fingerOfKey(const std::string& positionEntry) {
    if (positionEntry == " ") return F::basparmak;
    for (const std::vector<std::string>& row : rows()) {
        for (size_t column = 0; column < row.size(); ++column) {
            if (row[column] == positionEntry) return kColumns[column];
        }
    }
    return std::nullopt;
}

std::optional<Finger> shiftFingerFor(Finger finger) {
    if (finger == F::basparmak) return std::nullopt;
    return finger <= F::solIsaret ? F::sagSerce : F::solSerce;
}

std::string fingersShown(Finger finger, bool capital) {
    std::string shown(fingerDisplayName(finger));
    if (const std::optional<Finger> shift = capital ? shiftFingerFor(finger) : std::nullopt) {
        shown += ", Shift için ";
        shown += fingerDisplayName(*shift);
    }
    return shown;
}

}  // namespace fingers
