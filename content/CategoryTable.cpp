#include "content/CategoryTable.h"

#include <array>

#include "content/Categories.h"

namespace categories {
namespace {

const std::array<Category, 8>& rows() {
    static const std::array<Category, 8> built = {{
        {.key = orta,
         .title = "Orta Sıra",
         .description = "Parmakların durduğu ana sıra",
         .sample = "U İ E A",
         .sampleNamesKeys = true,
         .picture = 0,
         .keyDrillLevels = allLevels,
         .keyboardPanel = KeyboardPanel::letters},
        {.key = ust,
         .title = "Üst Sıra",
         .description = "Ana sıranın üstündeki harfler",
         .sample = "F G Ğ I",
         .sampleNamesKeys = true,
         .picture = 1,
         .keyDrillLevels = allLevels,
         .keyboardPanel = KeyboardPanel::letters},
        {.key = alt,
         .title = "Alt Sıra",
         .description = "Alt sıra, nokta ve virgül",
         .sample = "J Ö V C",
         .sampleNamesKeys = true,
         .picture = 2,
         .keyDrillLevels = allLevels,
         .keyboardPanel = KeyboardPanel::letters},
        {.key = alistirma,
         .title = "Alıştırma",
         .description = "Rastgele kelimelerle pratik",
         .sample = "ELMA",
         .picture = 0,
         .keyboardPanel = KeyboardPanel::letters,
         .movesStraightOn = true,
         .countsTowardsAdverts = false,
         .hasLevelList = false,
         .drawsLevelsAtRandom = true},
        // The first six levels pair the two cases of each key's letter; the words after
        // them are typed as written.
        {.key = buyukKucuk,
         .title = "Büyük Küçük Harf",
         .description = "Shift ile büyük harfler",
         .sample = "Aa Kk",
         .picture = 3,
         .keyDrillLevels = 6,
         .keyboardPanel = KeyboardPanel::lettersAndShift,
         .movesStraightOn = true,
         .countsTowardsAdverts = false},
        {.key = sayilar,
         .title = "Sayılar",
         .description = "Rakam sırası",
         .sample = "1 2 3",
         .picture = 4,
         .keyboardPanel = KeyboardPanel::digits},
        {.key = kelimeleriSenBelirle,
         .title = "Kelimeleri Sen Belirle",
         .description = "Kendi kelimelerinle çalış",
         .sample = "+ kelime",
         .picture = 0,
         .keyboardPanel = KeyboardPanel::lettersAndShift,
         .levelsAreOwnWords = true},
        {.key = zayifTuslar,
         .title = "Zayıf Tuşlar",
         .description = "",
         .sample = "? ? ?",
         .picture = 0,
         .keyboardPanel = KeyboardPanel::letters,
         .movesStraightOn = true,
         .countsTowardsAdverts = false,
         .hasLevelList = false,
         .linesFromWeakKeys = true},
    }};
    return built;
}

}  // namespace

std::span<const Category> table() {
    return rows();
}

std::span<const Category> mainMenuLessons() {
    return table().first(all.size());
}

const Category& categoryOf(const std::string& key) {
    for (const Category& row : rows()) {
        if (row.key == key) return row;
    }
    static const Category none;
    return none;
}

}  // namespace categories
