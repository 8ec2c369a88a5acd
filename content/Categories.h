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
// levels in the catalogue and no level list, and its lines follow one another at once but
// for the results of every ten.
inline const std::string zayifTuslar = "zayifTuslar";

// The categories whose finished levels move straight on instead of showing results.
inline bool movesStraightOn(const std::string& category) {
    return category == alistirma || category == buyukKucuk || category == zayifTuslar;
}

// The categories that open on the typing screen without a level list.
inline bool skipsLevelList(const std::string& category) {
    return category == alistirma || category == zayifTuslar;
}

}  // namespace categories
