#include "progress/WeakKeyLesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "content/CharacterTables.h"
#include "content/LessonCatalogue.h"
#include "engine/Utf8.h"
#include "progress/PhysicalKeys.h"

namespace {

using progress::KeyStat;

// Share of the characters of lines that fKey types in layout.
double shareOf(const std::vector<std::string>& lines, const std::string& fKey, char layout) {
    size_t hits = 0, all = 0;
    for (const std::string& line : lines) {
        for (const std::string& unit : engine::utf8::units(line)) {
            if (unit == " ") continue;
            ++all;
            hits += progress::physicalKeyOf(unit, layout) == fKey ? 1 : 0;
        }
    }
    return all == 0 ? 0 : static_cast<double>(hits) / all;
}

TEST(WeakKeyLessonTest, WeighsErrorsAndSlownessAndAddsBothLayoutsOfAKey) {
    const std::vector<KeyStat> stats = {
        {"A", 100, 2, 0.30f},  // good
        {"Ş", 40, 10, 0.30f},  // a quarter wrong
        {"Ğ", 20, 2, 0.90f},   // a tenth wrong and three times as slow
        {"K", 3, 3, 0.30f},    // too few presses to judge
        {" ", 50, 20, 0.30f},  // the space bar is never drilled
        {"Ş", 40, 10, 0.30f},  // the same key in the other layout
    };
    const auto weak = progress::weakestKeys(stats, 5);
    ASSERT_EQ(weak.size(), 3u);
    EXPECT_EQ(weak[0].key, "Ğ");
    EXPECT_EQ(weak[1].key, "Ş");
    EXPECT_EQ(weak[2].key, "A");
    EXPECT_FLOAT_EQ(weak[1].weight, 0.25f);
    EXPECT_EQ(progress::weakestKeys(stats, 1).size(), 1u);
    EXPECT_TRUE(progress::weakestKeys({{"A", 50, 0, 0.3f}}, 5).empty());
    // Learned: five presses or more, both layouts together, never the space bar.
    EXPECT_EQ(progress::knownKeys(stats), (std::vector<std::string>{"A", "Ğ", "Ş"}));
    EXPECT_EQ(progress::knownKeys({{"K", 3, 0, 0.3f}, {"K", 2, 0, 0.3f}}),
              std::vector<std::string>{"K"});
}

TEST(WeakKeyLessonTest, LinesFavourTheWeakKeysInEitherLayout) {
    const std::vector<progress::WeakKey> weak = {{"Ş", 0.5f}, {"Ğ", 0.3f}};
    const StringList everyKey = upperLetterEntries();
    std::mt19937 random(7);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (char layout : {'F', 'Q'}) {
        std::vector<std::string> lines, sample;
        for (int i = 0; i < 30; ++i) {
            lines.push_back(progress::weakKeyLine(weak, everyKey, practiceWords(), layout, below));
            const std::string line = lines.back();
            EXPECT_LE(engine::utf8::units(line).size(), 36u) << line;
            // The line opens with a drill of the weakest key, in the layout's character.
            EXPECT_EQ(
                line.rfind(progress::entryOn("Ş", layout) + progress::entryOn("Ş", layout), 0), 0u)
                << line;
        }
        for (const std::string& word : practiceWords()) sample.push_back(word);
        EXPECT_GT(shareOf(lines, "Ş", layout), 4 * shareOf(sample, "Ş", 'F')) << layout;
        EXPECT_GT(shareOf(lines, "Ğ", layout), 4 * shareOf(sample, "Ğ", 'F')) << layout;
    }
    // With no weak key the line is still there to type: practice words.
    const std::string plain = progress::weakKeyLine({}, everyKey, practiceWords(), 'F', below);
    EXPECT_GE(engine::utf8::units(plain).size(), 10u) << plain;
}

// Broke: after only the home row the lesson asked for "ŞANLIURFA DERYA SİVAS".
TEST(WeakKeyLessonTest, LinesUseOnlyLearnedKeysAndTooFewWordsGiveDrillsOfThem) {
    struct Case {
        std::vector<std::string> known;
        bool words;  // whether enough practice words are made of those keys
    };
    const Case cases[] = {
        {{"U", "İ", "E", "A", "Ü", "T", "K", "M", "L", "Y", "Ş"}, true},
        {{"A", "K", "Ş"}, false},
    };
    std::mt19937 random(11);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (const Case& c : cases) {
        for (char layout : {'F', 'Q'}) {
            const std::string label = std::to_string(c.known.size()) + " keys in " + layout;
            bool wordSeen = false;
            for (int i = 0; i < 20; ++i) {
                const std::string line =
                    progress::weakKeyLine({{"Ş", 0.5f}}, c.known, practiceWords(), layout, below);
                EXPECT_GE(engine::utf8::units(line).size(), 10u) << label << ": " << line;
                for (const std::string& unit : engine::utf8::units(line)) {
                    if (unit == " ") continue;
                    const std::string key = progress::physicalKeyOf(unit, layout);
                    EXPECT_NE(std::find(c.known.begin(), c.known.end(), key), c.known.end())
                        << label << ": " << line;
                }
                std::istringstream pieces(line);
                for (std::string piece; pieces >> piece;) {
                    wordSeen = wordSeen || std::find(practiceWords().begin(), practiceWords().end(),
                                                     piece) != practiceWords().end();
                }
            }
            EXPECT_EQ(wordSeen, c.words) << label;
        }
    }
}

}  // namespace
