/*
 * Holds one row of traits per lesson category and answers lookups by key or by menu position.
 * Every lookup reads the same array, built on the first call and kept until the program ends, so
 * the references, pointers and spans handed out stay valid. Row order carries meaning: the main
 * menu takes its lessons from the front, and the next lesson is simply the next row.
 */
#include "content/CategoryTable.h"

#include <array>

#include "content/Categories.h"

namespace categories {
namespace {

// A field that a row leaves out takes its default from Category, so a row names just what sets it
// apart.
const std::array<Category, 8>& rows() {
    static const std::array<Category, 8> built = {{
        {.key = orta,
         .card = {"Orta Sıra", "Parmakların durduğu ana sıra", "U İ E A", true},
         .keyDrillLevels = allLevels},
        {.key = ust,
         .card = {"Üst Sıra", "Ana sıranın üstündeki harfler", "F G Ğ I", true},
         .picture = 1,
         .keyDrillLevels = allLevels},
        {.key = alt,
         .card = {"Alt Sıra", "Alt sıra, nokta ve virgül", "J Ö V C", true},
         .picture = 2,
         .keyDrillLevels = allLevels},
        {.key = alistirma,
         .card = {"Alıştırma", "Rastgele kelimelerle pratik", "ELMA"},
         .movesStraightOn = true,
         .levels = LevelSource::drawnAtRandom},
        // The first six levels pair the two cases of each key's letter; the words after
        // them are typed as written.
        {.key = buyukKucuk,
         .card = {"Büyük Küçük Harf", "Shift ile büyük harfler", "Aa Kk"},
         .picture = 3,
         .keyDrillLevels = 6,
         .keyboardPanel = KeyboardPanel::lettersAndShift,
         .movesStraightOn = true,
         .caseCounts = true},
        {.key = sayilar,
         .card = {"Sayılar", "Rakam sırası", "1 2 3"},
         .picture = 4,
         .keyboardPanel = KeyboardPanel::digits},
        {.key = kelimeleriSenBelirle,
         .card = {"Kelimeleri Sen Belirle", "Kendi kelimelerinle çalış", "+ kelime"},
         .keyboardPanel = KeyboardPanel::lettersAndShift,
         .levels = LevelSource::ownWords},
        {.key = zayifTuslar,
         .card = {"Zayıf Tuşlar", "", "? ? ?"},
         .movesStraightOn = true,
         .levels = LevelSource::weakKeyLines,
         .linesPerResults = 10},
    }};
    return built;
}

}  // namespace

std::span<const Category> table() {
    return rows();
}

std::span<const Category> mainMenuLessons() {
    // Takes the first 7 of the 8 rows, which leaves out zayifTuslar; a new menu lesson needs both
    // a key in all and a row before that last one.
    return table().first(all.size());
}

const Category& categoryOf(const std::string& key) {
    for (const Category& row : rows()) {
        if (row.key == key) return row;
    }
    // Static because the caller receives a reference to it, which must outlive the call.
    static const Category none{
        .key = {}, .card = {}, .picture = -1, .keyboardPanel = KeyboardPanel::none};
    return none;
}

const Category* lessonAfter(const std::string& key) {
    const std::span<const Category> lessons = mainMenuLessons();
    // Stopping one short keeps i + 1 in range: sayilar at index 5 gives the lesson at index 6,
    // while the last lesson is never matched and falls through to null.
    for (size_t i = 0; i + 1 < lessons.size(); ++i) {
        if (lessons[i].key == key) return &lessons[i + 1];
    }
    return nullptr;
}

}  // namespace categories
