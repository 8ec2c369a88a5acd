/*
 * Checks the figures that History and speedOf derive from played levels, using levels small enough
 * to work out by hand. typed() builds a level at a constant pace, record() adds it to a History,
 * and the tests then read confusions, key statistics, charts and totals back from that same
 * object. The Histories here are constructed without a preferences store, so the tests need no
 * file.
 */
#include "progress/History.h"

#include <gtest/gtest.h>

#include "engine/Utf8.h"
#include "progress/PhysicalKeys.h"

namespace {

using progress::ChartBy;
using progress::History;
using progress::PlayedLevel;

// A level typed at a steady pace: given[i] answers expected[i], a key every step seconds.
PlayedLevel typed(const std::string& expected, const std::string& given, float step,
                  char layout = 'F', const std::string& category = "orta",
                  int64_t finishedAt = 1'800'000'000) {
    PlayedLevel level;
    level.category = category;
    level.layout = layout;
    level.finishedAt = finishedAt;
    // Split into units first, since a letter such as "Ş" takes two bytes in UTF-8 and indexing
    // bytes would cut it in half. Both strings need the same number of units, because the answers
    // are looked up by the position in shown.
    const auto shown = engine::utf8::units(expected);
    const auto answers = engine::utf8::units(given);
    for (size_t i = 0; i < shown.size(); ++i) {
        // Nothing comes before the first key, so it gets no time, and five keys at 0.25 s last 1
        // s.
        level.keys.push_back({shown[i], answers[i], i == 0 ? 0.0f : step});
        level.right += shown[i] == answers[i] ? 1 : 0;
    }
    level.total = static_cast<int>(shown.size());
    level.seconds = step * static_cast<float>(shown.size() - 1);
    return level;
}

TEST(SpeedTest, CountsKeyIntervalsFromTheFirstKey) {
    // Eleven keys half a second apart: ten intervals in five seconds, 120 a minute.
    const PlayedLevel level = typed("KKK AAA MMM", "KKK AAS MMM", 0.5f);
    const progress::Speed speed = progress::speedOf(level);
    EXPECT_FLOAT_EQ(speed.grossCpm, 120);
    // Net speed is the gross speed times the share of right keys, here 10 of 11.
    EXPECT_FLOAT_EQ(speed.netCpm, 120.0f * 10 / 11);
    // A word counts as five characters: 120 / 5 = 24.
    EXPECT_FLOAT_EQ(speed.grossWpm, 24);
    EXPECT_FLOAT_EQ(speed.netWpm, 24.0f * 10 / 11);

    // One key, or no time between keys, has no speed rather than an infinite one.
    EXPECT_FLOAT_EQ(progress::speedOf(typed("K", "K", 0)).grossCpm, 0);
    EXPECT_FLOAT_EQ(progress::speedOf(typed("KK", "KK", 0)).netCpm, 0);
}

TEST(PhysicalKeysTest, NamesTheKeyByItsFEntryInEitherLayout) {
    // Case is folded the Turkish way, so "i" belongs to "İ" and "ı" to "I". In Q the character
    // first picks a key, which is then named by what F has in that place. The space, "7" and "?"
    // come back as they are.
    const struct {
        const char* shown;
        char layout;
        const char* key;
    } cases[] = {
        {"ş", 'F', "Ş"}, {"Ş", 'F', "Ş"}, {"i", 'F', "İ"}, {"ı", 'F', "I"},
        {"i", 'Q', "Ş"}, {"s", 'Q', "İ"}, {"a", 'Q', "U"}, {"ç", 'Q', "."},
        {".", 'Q', ","}, {" ", 'Q', " "}, {"7", 'F', "7"}, {"?", 'F', "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(progress::physicalKeyOf(c.shown, c.layout), c.key)
            << c.shown << " in " << c.layout;
    }
}

TEST(HistoryTest, KnownMistakesGiveConfusionsAndKeyOrder) {
    History history;
    // Ş is typed as S four times, A as E once; Ş is also slow.
    ASSERT_TRUE(history.record(typed("ŞAŞAŞ", "SASES", 0.25f)));
    PlayedLevel slow = typed("ŞKŞK", "SKŞK", 0.25f);
    // Only this key's interval is changed; the level's total stays at 0.75 s, which does not
    // matter here because the test reads times per key.
    slow.keys[2].sincePrevious = 1.25f;
    ASSERT_TRUE(history.record(slow));

    const auto confusions = history.confusions('F', 10);
    // The most frequent pair comes first: Ş as S three times in the first level and once in the
    // second, then A as E once.
    ASSERT_EQ(confusions.size(), 2u);
    EXPECT_EQ(confusions[0].expected, "Ş");
    EXPECT_EQ(confusions[0].given, "S");
    EXPECT_EQ(confusions[0].count, 4);
    EXPECT_EQ(confusions[1].expected, "A");
    EXPECT_EQ(confusions[1].given, "E");
    // The second argument caps the length of the list.
    EXPECT_EQ(history.confusions('F', 1).size(), 1u);
    EXPECT_TRUE(history.confusions('Q', 10).empty());

    const auto stats = history.keyStats('F');
    // The order puts Ş first with 4 errors in 5 presses, then A with 1 in 2, then K with 0 in 2.
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].key, "Ş");
    EXPECT_EQ(stats[0].presses, 5);
    EXPECT_EQ(stats[0].errors, 4);
    // The first key of each level has no previous key and no time.
    EXPECT_FLOAT_EQ(stats[0].meanSeconds, (0.25f + 0.25f + 1.25f) / 3);
    EXPECT_EQ(stats[1].key, "A");
    EXPECT_EQ(stats[1].errors, 1);
    EXPECT_EQ(stats[2].key, "K");
    EXPECT_EQ(stats[2].errors, 0);
    EXPECT_EQ(history.judgedKeys(), 9);
}

TEST(HistoryTest, ALevelInQCountsOnTheKeysItWasTypedOn) {
    History history;
    // In Q the key that types "i" is the one named "Ş" on F.
    ASSERT_TRUE(history.record(typed("iia", "ida", 0.5f, 'Q')));
    const auto stats = history.keyStats('Q');
    // Two presses fall on the key of "i" and one on that of "a". The wrong "d" counts against the
    // key that was asked for, so the key of "d" gets no entry.
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].key, "Ş");
    EXPECT_EQ(stats[0].errors, 1);
    EXPECT_EQ(stats[1].key, "U");
    EXPECT_TRUE(history.keyStats('F').empty());
    ASSERT_EQ(history.confusions('Q', 5).size(), 1u);
    // Confusions keep the characters as shown and typed, without renaming them to F keys.
    EXPECT_EQ(history.confusions('Q', 5)[0].expected, "i");
    EXPECT_EQ(history.confusions('Q', 5)[0].given, "d");
}

TEST(HistoryTest, ChartsByLevelAndByDayAndTotals) {
    History history;
    // This is 08:00 UTC, so 60 s later is still the same day and 86400 s later is the next.
    const int64_t day = 1'800'000'000;
    history.record(typed("AAAAA", "AAAAA", 0.5f, 'F', "orta", day));          // 120, 100%
    history.record(typed("AAAAA", "AAAAE", 0.25f, 'F', "ust", day + 60));     // 240, 80%
    history.record(typed("AAAAA", "AAAAA", 1.0f, 'F', "orta", day + 86400));  // 60, 100%

    const auto byLevel = history.chart(ChartBy::Level, "");
    ASSERT_EQ(byLevel.size(), 3u);
    // Levels are numbered from 1 in the order recorded, so the second point has x 2. Its speed is
    // net: 240 * 0.8 = 192.
    EXPECT_EQ(byLevel[1].x, 2);
    EXPECT_FLOAT_EQ(byLevel[1].cpm, 240 * 0.8f);
    EXPECT_FLOAT_EQ(byLevel[1].accuracy, 0.8f);
    const auto orta = history.chart(ChartBy::Level, "orta");
    ASSERT_EQ(orta.size(), 2u);
    EXPECT_FLOAT_EQ(orta[1].cpm, 60);

    const auto byDay = history.chart(ChartBy::Day, "");
    ASSERT_EQ(byDay.size(), 2u);
    EXPECT_LT(byDay[0].x, byDay[1].x);
    // A day's speed weighs each level by its time: 2 s at 120 and 1 s at 192.
    EXPECT_FLOAT_EQ(byDay[0].cpm, (120 * 2 + 192 * 1) / 3.0f);
    EXPECT_FLOAT_EQ(byDay[0].accuracy, 9 / 10.0f);

    const progress::Totals totals = history.totals();
    EXPECT_EQ(totals.levels, 3);
    EXPECT_EQ(totals.keys, 15);
    // Five keys make four intervals per level: 4 * 0.5, 4 * 0.25 and 4 * 1 seconds.
    EXPECT_DOUBLE_EQ(totals.seconds, 2 + 1 + 4);
    // The best speed is net as well, otherwise the level with 240 gross would give 240.
    EXPECT_FLOAT_EQ(totals.bestCpm, 192);
    // A plain mean over the levels, 124, unlike the day's speed, which is weighted by time.
    EXPECT_FLOAT_EQ(totals.recentCpm, (120 + 192 + 60) / 3.0f);
}

TEST(HistoryTest, EraseEmptiesEverythingAndTellsTheScreen) {
    History history;
    int changes = 0;
    history.onChange = [&] { ++changes; };
    history.record(typed("AŞ", "AS", 0.5f));
    ASSERT_TRUE(history.erase());
    // One call for the recorded level and one for the erase.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(history.totals().levels, 0);
    EXPECT_EQ(history.judgedKeys(), 0);
    EXPECT_TRUE(history.keyStats('F').empty());
    EXPECT_TRUE(history.confusions('F', 5).empty());
    EXPECT_TRUE(history.chart(ChartBy::Day, "").empty());
}

}  // namespace
