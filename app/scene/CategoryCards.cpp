/*
 * Keeps the category cards in one constant table and serves it whole, split into lessons and the
 * weak-key card, or as key and title pairs.
 */
#include "app/scene/CategoryCards.h"

namespace sceneParts {

namespace {

// The weak-key card must stay last: lessonCards and weakKeyCard split the table by position, not
// by key.
constexpr std::array<CategoryCard, 8> kCategoryCards = {{
    {"orta", "Orta Sıra", "Parmakların durduğu ana sıra", "U İ E A", true},
    {"ust", "Üst Sıra", "Ana sıranın üstündeki harfler", "F G Ğ I", true},
    {"alt", "Alt Sıra", "Alt sıra, nokta ve virgül", "J Ö V C", true},
    {"alistirma", "Alıştırma", "Rastgele kelimelerle pratik", "ELMA"},
    {"buyukKucuk", "Büyük Küçük Harf", "Shift ile büyük harfler", "Aa Kk"},
    {"sayilar", "Sayılar", "Rakam sırası", "1 2 3"},
    {"kelimeleriSenBelirle", "Kelimeleri Sen Belirle", "Kendi kelimelerinle çalış", "+ kelime"},
    {"zayifTuslar", "Zayıf Tuşlar", "", "? ? ?"},
}};

}  // namespace

const std::array<CategoryCard, 8>& categoryCards() {
    return kCategoryCards;
}

std::span<const CategoryCard> lessonCards() {
    // With eight cards this views the first seven, without copying them.
    return std::span(kCategoryCards).first(kCategoryCards.size() - 1);
}

const CategoryCard& weakKeyCard() {
    return kCategoryCards.back();
}

std::vector<std::pair<std::string, std::string>> chartCategories() {
    std::vector<std::pair<std::string, std::string>> categories;
    // Unlike lessonCards, this takes in the weak-key card too.
    for (const CategoryCard& card : kCategoryCards) categories.emplace_back(card.key, card.title);
    return categories;
}

}  // namespace sceneParts
