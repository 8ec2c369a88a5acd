/*
 * Pins down the built-in lesson lists: the order and size of the categories, the exact spacing of
 * some levels, the characters each key drill may use, and the make-up of the practice words. The
 * tests fetch a category's levels by name through levelsOf and compare text by UTF-8 units, since
 * a Turkish letter can take two bytes. The figures are exact, so adding, removing or repeating a
 * practice word means updating the totals that depend on it.
 */
#include "content/Categories.h"
#include "content/LessonCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "content/StoredKeys.h"
#include "engine/Utf8.h"

namespace {

// The returned reference points into the list from builtInCategories(), so that list must outlive
// the call. An unknown name throws, which fails the test that asked instead of letting it pass
// over an empty list.
const StringList& levelsOf(const std::string& category) {
    for (const auto& [key, levels] : builtInCategories()) {
        if (key == category) return levels;
    }
    throw std::out_of_range("no category " + category);
}

// Takes off plain spaces at both ends and leaves inner ones alone. Text of spaces alone must
// return early, because substr would throw if it were given npos as its start.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// True when every unit of text is in allowed.
bool usesOnly(const std::string& text, const std::set<std::string>& allowed) {
    // Compares whole characters, not bytes: "İ" and "Ü" take two bytes each, and single bytes
    // could match parts of other letters. Empty text passes.
    for (const std::string& unit : engine::utf8::units(text)) {
        if (allowed.count(unit) == 0) return false;
    }
    return true;
}

std::set<std::string> unitsOf(const std::string& text) {
    const auto units = engine::utf8::units(text);
    return {units.begin(), units.end()};
}

TEST(LessonCatalogueTest, CategoriesComeInCatalogueOrderWithTheirLevelCounts) {
    const auto& categories = builtInCategories();
    const std::pair<std::string, size_t> expected[] = {
        {"orta", 12},       {"ust", 11},        {"alt", 2},
        {"alistirma", 787}, {"buyukKucuk", 57}, {"sayilar", 7},
    };
    // Must stop the test on a mismatch, because the loop below reads expected by the index of
    // categories.
    ASSERT_EQ(categories.size(), std::size(expected));
    for (size_t i = 0; i < categories.size(); ++i) {
        EXPECT_EQ(categories[i].first, expected[i].first);
        EXPECT_EQ(categories[i].second.size(), expected[i].second) << expected[i].first;
        // categories::all follows the same order but ends with the user's own words, which have no
        // built-in levels and so are checked apart.
        EXPECT_EQ(categories::all[i], categories[i].first);
    }
    EXPECT_EQ(categories::all.back(), categories::kelimeleriSenBelirle);
    // The key for the stored own words is the category name with "keep" added, so renaming the
    // category would break the match with the saved key.
    EXPECT_EQ(categories::kelimeleriSenBelirle + "keep", storedKeys::ownWords);
}

TEST(LessonCatalogueTest, LevelStringsKeepTheirEndSpacesAndTrimToSingleSpacedGroups) {
    const std::string& homeVowels = levelsOf("orta")[1];
    EXPECT_EQ(homeVowels, " AA AE Aİ AU AÜ  ");
    // One space in front, 14 units of text and two spaces behind make 17; trimming leaves five
    // pairs and the four spaces between them, 5 * 2 + 4 = 14.
    EXPECT_EQ(engine::utf8::unitCount(homeVowels), 17);
    EXPECT_EQ(engine::utf8::unitCount(trimmed(homeVowels)), 14);
    EXPECT_EQ(levelsOf("alt")[1], "J , Ö . V B Ç Z C S Ö Ç V Z . B ");
    EXPECT_EQ(levelsOf("buyukKucuk")[5], "Zzz Sss Bbb");
    EXPECT_EQ(levelsOf("buyukKucuk")[6], "Bir");
    EXPECT_EQ(levelsOf("buyukKucuk")[56], "İyi ÇalıŞMaLaR");
    EXPECT_EQ(levelsOf("sayilar")[6], "912873465");

    for (const auto& [category, levels] : builtInCategories()) {
        if (category == "alistirma") continue;  // Checked with the practice words below.
        for (const std::string& level : levels) {
            const std::string played = trimmed(level);
            EXPECT_FALSE(played.empty()) << category;
            // A double space inside the trimmed level would leave an empty group between two
            // words.
            EXPECT_EQ(played.find("  "), std::string::npos) << category << " \"" << level << "\"";
        }
    }
}

TEST(LessonCatalogueTest, KeyDrillsUseOnlyTheirRowOfTheFLayout) {
    // Each row ends with a space because the levels use it to part their groups; the bottom row
    // also has the full stop and the comma.
    const std::map<std::string, std::string> rows = {
        {"orta", "KAMELİYUŞÜT "},
        {"ust", "FGĞIODRNHP "},
        {"alt", "JÖVCÇZSB., "},
        {"sayilar", "0123456789 "},
    };
    for (const auto& [category, keys] : rows) {
        const std::set<std::string> allowed = unitsOf(keys);
        for (const std::string& level : levelsOf(category)) {
            EXPECT_TRUE(usesOnly(level, allowed)) << category << " \"" << level << "\"";
        }
    }
    // Every level of the bottom row drill covers the whole row.
    for (const std::string& level : levelsOf("alt")) {
        // Comparing the sets for equality catches both a missing key and a foreign one, where
        // usesOnly would notice only the foreign one.
        EXPECT_EQ(unitsOf(level), unitsOf(rows.at("alt"))) << level;
    }
}

// The practice list is hand-made; this guards every property the category relies on.
TEST(LessonCatalogueTest, PracticeWordsHaveTheListProperties) {
    const StringList& words = practiceWords();
    EXPECT_EQ(levelsOf("alistirma"), words);
    ASSERT_EQ(words.size(), 787u);

    std::map<std::string, int> counts;
    for (const std::string& word : words) ++counts[word];
    EXPECT_EQ(counts.size(), 755u);
    int twice = 0;
    for (const auto& [word, count] : counts) {
        EXPECT_LE(count, 2) << word;
        if (count == 2) ++twice;
    }
    // No word comes more than twice, so the totals must agree: 755 different words plus 32 second
    // appearances make 787.
    EXPECT_EQ(twice, 32);

    const std::set<std::string> allowed = unitsOf("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ .");
    const std::set<std::string> homeRow = unitsOf("UİEAÜTKMLYŞ ");
    int shortest = 100, longest = 0, singleWords = 0;
    std::map<size_t, int> multiWordBySize;
    std::set<std::string> multiWordDistinct;
    StringList endingInSpace, withFullStop;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const int length = engine::utf8::unitCount(word);
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
        EXPECT_TRUE(usesOnly(word, allowed)) << word;
        EXPECT_NE(word.front(), ' ') << word;
        EXPECT_EQ(word.find("  "), std::string::npos) << word;
        if (word.back() == ' ') endingInSpace.push_back(word);
        if (word.find('.') != std::string::npos) withFullStop.push_back(word);
        // The first 17 entries keep to the home row, and the check on words[17] after the loop
        // shows that the run ends exactly there.
        if (i < 17) {
            EXPECT_TRUE(usesOnly(word, homeRow)) << word;
        }

        // One space at the end is dropped before counting, so "ALMA " is one group and not two.
        // "Mİ MÜ MA ME MU MI" has five inner spaces and so six groups.
        const std::string inner = word.back() == ' ' ? word.substr(0, word.size() - 1) : word;
        const size_t groups = std::count(inner.begin(), inner.end(), ' ') + 1;
        if (groups == 1) {
            ++singleWords;
        } else {
            ++multiWordBySize[groups];
            multiWordDistinct.insert(word);
        }
    }
    EXPECT_FALSE(usesOnly(words[17], homeRow)) << words[17];
    EXPECT_EQ(shortest, 2);
    EXPECT_EQ(longest, 24);
    EXPECT_EQ(singleWords, 719);
    // 64 + 3 + 1 = 68 entries have several groups, which with the 719 single words gives 787. Only
    // 66 of the 68 differ, so two of them appear twice.
    EXPECT_EQ(multiWordBySize, (std::map<size_t, int>{{2, 64}, {3, 3}, {6, 1}}));
    EXPECT_EQ(multiWordDistinct.size(), 66u);
    EXPECT_EQ(endingInSpace, (StringList{"ALMA ", "HAREKAT "}));
    // Sorted so that the place of these words in the list does not matter, whereas endingInSpace
    // is compared in list order.
    std::sort(withFullStop.begin(), withFullStop.end());
    EXPECT_EQ(withFullStop, (StringList{"DR.", "UZM.", "VB."}));

    const StringList firstLevels(words.begin(), words.begin() + 17);
    for (const char* word :
         {"AL", "ALMA ", "ELMA", "EL", "EŞ", "İŞ", "AT", "EK", "EKMEK", "KEMİK"}) {
        EXPECT_NE(std::find(firstLevels.begin(), firstLevels.end(), word), firstLevels.end())
            << word;
    }
    for (const char* word : {"ÇİM",       "ÖZEL",      "GÜZEL",          "DERE",
                             "SİSTEM",    "DÜNYA",     "KÖPRÜ",          "YOL",
                             "KALEM",     "KİTAP",     "ARABA",          "FİZİK",
                             "KAHVE",     "ÇAY",       "SONBAHAR",       "SOKAK",
                             "TELEFON",   "PENCERE",   "BALKON",         "BİLET",
                             "ÇATAL",     "BARDAK",    "DAKTİLO",        "KELEBEK",
                             "BAHÇE",     "GÖZLÜK",    "İYİ ÇALIŞMALAR", "KIRMIZI KAPI",
                             "SU BİDONU", "DOĞAL GAZ", "UZAY ÇAĞI",      "Mİ MÜ MA ME MU MI"}) {
        // The map holds each word once as a key, so this asks whether the word is present, not how
        // often.
        EXPECT_EQ(counts.count(word), 1u) << word;
    }
}

}  // namespace
