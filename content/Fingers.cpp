#include "content/Fingers.h"

#include <utility>
#include <vector>

namespace fingers {
namespace {

using F = Finger;

// One row of keys from left to right, by their F-layout entries, with the finger of each.
struct Row {
    std::vector<std::string> keys;
    std::vector<Finger> fingers;
};

// The standard assignment: each hand's four fingers keep a column each from the home
// row's rest, the index fingers reach one column inwards too, and the little fingers take
// every column beyond theirs.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "back"},
         {F::solSerce, F::solYuzuk, F::solOrta, F::solIsaret, F::solIsaret, F::sagIsaret,
          F::sagIsaret, F::sagOrta, F::sagYuzuk, F::sagSerce, F::sagSerce}},
        {{"F", "G", "Ğ", "I", "O", "D", "R", "N", "H", "P", "Q", "W"},
         {F::solSerce, F::solYuzuk, F::solOrta, F::solIsaret, F::solIsaret, F::sagIsaret,
          F::sagIsaret, F::sagOrta, F::sagYuzuk, F::sagSerce, F::sagSerce, F::sagSerce}},
        {{"U", "İ", "E", "A", "Ü", "T", "K", "M", "L", "Y", "Ş", "X"},
         {F::solSerce, F::solYuzuk, F::solOrta, F::solIsaret, F::solIsaret, F::sagIsaret,
          F::sagIsaret, F::sagOrta, F::sagYuzuk, F::sagSerce, F::sagSerce, F::sagSerce}},
        {{"J", "Ö", "V", "C", "Ç", "Z", "S", "B", ".", ","},
         {F::solSerce, F::solYuzuk, F::solOrta, F::solIsaret, F::solIsaret, F::sagIsaret,
          F::sagIsaret, F::sagOrta, F::sagYuzuk, F::sagSerce}},
        {{" "}, {F::basparmak}},
    };
    return table;
}

struct Names {
    std::string_view key;
    std::string_view shown;
};

Names namesOf(Finger finger) {
    switch (finger) {
        case F::solSerce:
            return {"solSerce", "sol serçe parmağı"};
        case F::solYuzuk:
            return {"solYuzuk", "sol yüzük parmağı"};
        case F::solOrta:
            return {"solOrta", "sol orta parmak"};
        case F::solIsaret:
            return {"solIsaret", "sol işaret parmağı"};
        case F::sagIsaret:
            return {"sagIsaret", "sağ işaret parmağı"};
        case F::sagOrta:
            return {"sagOrta", "sağ orta parmak"};
        case F::sagYuzuk:
            return {"sagYuzuk", "sağ yüzük parmağı"};
        case F::sagSerce:
            return {"sagSerce", "sağ serçe parmağı"};
        case F::basparmak:
            break;
    }
    return {"basparmak", "başparmak"};
}

}  // namespace

std::string_view fingerKey(Finger finger) {
    return namesOf(finger).key;
}

std::string_view fingerDisplayName(Finger finger) {
    return namesOf(finger).shown;
}

Hand handOf(Finger finger) {
    if (finger == F::basparmak) return Hand::thumbs;
    return static_cast<int>(finger) <= static_cast<int>(F::solIsaret) ? Hand::left : Hand::right;
}

std::optional<Finger> fingerOfKey(const std::string& positionEntry) {
    for (const Row& row : rows()) {
        for (size_t i = 0; i < row.keys.size(); ++i) {
            if (row.keys[i] == positionEntry) return row.fingers[i];
        }
    }
    return std::nullopt;
}

}  // namespace fingers
