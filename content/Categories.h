#pragma once

// The seven lesson category keys, compared exactly.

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

// The categories whose finished levels move straight on instead of showing results.
inline bool movesStraightOn(const std::string& category) {
    return category == alistirma || category == buyukKucuk;
}

}  // namespace categories
