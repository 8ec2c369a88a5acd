#pragma once

// The seven lesson category keys, compared exactly, and the lesson from the weakest keys.

#include <array>
#include <string>

namespace categories {

inline const std::string orta = "orta";
inline const std::string ust = "ust";
inline const std::string alt = "alt";
inline const std::string alistirma = "alistirma";
inline const std::string buyukKucuk = "buyukKucuk";
inline const std::string sayilar = "sayilar";
inline const std::string kelimeleriSenBelirle = "kelimeleriSenBelirle";

inline const std::array<std::string, 7> all = {
    orta, ust, alt, alistirma, buyukKucuk, sayilar, kelimeleriSenBelirle};

// Lines made anew from the keys with the most errors and the slowest times; it has no
// levels in the catalogue. Its traits, like every category's, are in CategoryTable.h.
inline const std::string zayifTuslar = "zayifTuslar";

}  // namespace categories
