/*
 * Checks the figures worked out from typed levels: speed, physical keys, mistakes, key times,
 * charts, totals and runs. The tests build levels through typed, sometimes change single key
 * times, and then either call the free functions directly or record the levels in a History and
 * read the figures back. The expected speeds follow from interval arithmetic: n keys give n - 1
 * intervals, and pauses are taken out before dividing. No History object is shared between tests,
 * but the time zone belongs to the whole process, so the test that changes it has to put it back.
 */
#include "progress/History.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/Utf8.h"
#include "progress/LevelFigures.h"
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
    // Splitting into units keeps a letter such as Ş, two bytes in UTF-8, as one key. given needs
    // at least as many units as expected, because answers is indexed by the length of shown.
    const auto shown = engine::utf8::units(expected);
    const auto answers = engine::utf8::units(given);
    for (size_t i = 0; i < shown.size(); ++i) {
        level.keys.push_back({shown[i], answers[i], i == 0 ? 0.0f : step});
        level.right += shown[i] == answers[i] ? 1 : 0;
    }
    level.total = static_cast<int>(shown.size());
    // Eleven keys at 0.5 s make 5 s. expected must not be empty: size() - 1 is unsigned and would
    // wrap to a huge number.
    level.seconds = step * static_cast<float>(shown.size() - 1);
    return level;
}

TEST(SpeedTest, CountsKeyIntervalsFromTheFirstKey) {
    // Eleven keys half a second apart: ten intervals in five seconds, 120 a minute.
    const PlayedLevel level = typed("KKK AAA MMM", "KKK AAS MMM", 0.5f);
    const std::optional<progress::Speed> speed = progress::speedOf(level);
    ASSERT_TRUE(speed);
    EXPECT_FLOAT_EQ(speed->grossCpm, 120);
    // One wrong key of eleven, S for A, scales the net figures by 10/11, to about 109.1 here. The
    // two spaces count as keys.
    EXPECT_FLOAT_EQ(speed->netCpm, 120.0f * 10 / 11);
    // A word is five keys: 120 / 5 = 24.
    EXPECT_FLOAT_EQ(speed->grossWpm, 24);
    EXPECT_FLOAT_EQ(speed->netWpm, 24.0f * 10 / 11);
}

TEST(SpeedTest, TooFewIntervalsOrPausesMakeNoSpeed) {
    // Two keys 1 ms apart were 10784 keys a minute, and two quick taps 597.
    struct Case {
        const char* name;
        PlayedLevel level;
        std::optional<float> grossCpm;
    };
    // Twelve keys make 11 intervals; with the long one left out, 10 remain in 5 s, still 120 a
    // minute.
    PlayedLevel paused = typed("KKKKKKKKKKKK", "KKKKKKKKKKKK", 0.5f);
    paused.keys[6].sincePrevious = 600;  // ten minutes away: a pause, not typing
    // One key fewer leaves 9 intervals, too few for a speed. Were 3.5 s not taken as a pause,
    // there would be 10 intervals in 8 s and a speed of 75.
    PlayedLevel pausedShort = typed("KKKKKKKKKKK", "KKKKKKKKKKK", 0.5f);
    pausedShort.keys[6].sincePrevious = 3.5f;
    const Case cases[] = {
        {"one key", typed("K", "K", 0), std::nullopt},
        {"two keys 1 ms apart", typed("KK", "KK", 0.001f), std::nullopt},
        {"nine intervals", typed("KKKKKKKKKK", "KKKKKKKKKK", 0.1f), std::nullopt},
        {"ten intervals of no time", typed("KKKKKKKKKKK", "KKKKKKKKKKK", 0), std::nullopt},
        {"ten intervals", typed("KKKKKKKKKKK", "KKKKKKKKKKK", 0.1f), 600.0f},
        {"a pause left out", paused, 120.0f},
        {"a pause leaves nine", pausedShort, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<progress::Speed> speed = progress::speedOf(c.level);
        // A mismatch stops the test here, so the expected value below is read only when both sides
        // hold one.
        ASSERT_EQ(speed.has_value(), c.grossCpm.has_value()) << c.name;
        if (speed) {
            EXPECT_NEAR(speed->grossCpm, *c.grossCpm, 0.01f) << c.name;
        }
    }
}

TEST(PhysicalKeysTest, NamesTheKeyByItsFEntryInEitherLayout) {
    // Case folds the Turkish way, i to İ and ı to I. In Q the answer is the F name of the same
    // physical key, so Q's i gives Ş.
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
    // Only the first key is wrong; the second Ş is right, so Ş ends with 5 presses and 4 errors
    // over both levels.
    PlayedLevel slow = typed("ŞKŞK", "SKŞK", 0.25f);
    slow.keys[2].sincePrevious = 1.25f;
    ASSERT_TRUE(history.record(slow));

    // The second argument caps the list, which puts the commoner confusion first: Ş as S is 3 + 1
    // = 4, A as E is 1.
    const auto confusions = history.confusions('F', 10);
    ASSERT_EQ(confusions.size(), 2u);
    EXPECT_EQ(confusions[0].expected, "Ş");
    EXPECT_EQ(confusions[0].given, "S");
    EXPECT_EQ(confusions[0].count, 4);
    EXPECT_EQ(confusions[1].expected, "A");
    EXPECT_EQ(confusions[1].given, "E");
    EXPECT_EQ(history.confusions('F', 1).size(), 1u);
    EXPECT_TRUE(history.confusions('Q', 10).empty());

    const auto stats = history.keyStats('F');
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
    // The stats go by physical key, so both presses of i fall on Ş, while the confusions below
    // keep the characters as shown and typed, i and d.
    const auto stats = history.keyStats('Q');
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].key, "Ş");
    EXPECT_EQ(stats[0].errors, 1);
    EXPECT_EQ(stats[1].key, "U");
    EXPECT_TRUE(history.keyStats('F').empty());
    ASSERT_EQ(history.confusions('Q', 5).size(), 1u);
    EXPECT_EQ(history.confusions('Q', 5)[0].expected, "i");
    EXPECT_EQ(history.confusions('Q', 5)[0].given, "d");
}

TEST(HistoryTest, ChartsByLevelAndByDayAndTotals) {
    History history;
    const int64_t day = 1'800'000'000;
    const std::string eleven = "AAAAAAAAAAA";
    history.record(typed(eleven, eleven, 0.5f, 'F', "orta", day));              // 120, 100%
    history.record(typed(eleven, "AAAAAAAAAAE", 0.25f, 'F', "ust", day + 60));  // 240, 10/11
    history.record(typed(eleven, eleven, 1.0f, 'F', "orta", day + 86400));      // 60, 100%

    // An empty category takes in the levels of all categories; x counts levels from 1.
    const auto byLevel = history.chart(ChartBy::Level, "");
    ASSERT_EQ(byLevel.size(), 3u);
    EXPECT_EQ(byLevel[1].x, 2);
    ASSERT_TRUE(byLevel[1].cpm);
    EXPECT_FLOAT_EQ(*byLevel[1].cpm, 240.0f * 10 / 11);
    EXPECT_FLOAT_EQ(byLevel[1].accuracy, 10 / 11.0f);
    const auto orta = history.chart(ChartBy::Level, "orta");
    ASSERT_EQ(orta.size(), 2u);
    EXPECT_FLOAT_EQ(orta[1].cpm.value_or(0), 60);

    const auto byDay = history.chart(ChartBy::Day, "");
    ASSERT_EQ(byDay.size(), 2u);
    EXPECT_LT(byDay[0].x, byDay[1].x);
    // A day's speed pools its levels' intervals: twenty in 7.5 s, 21 of 22 keys right.
    EXPECT_FLOAT_EQ(byDay[0].cpm.value_or(0), 160.0f * 21 / 22);
    EXPECT_FLOAT_EQ(byDay[0].accuracy, 21 / 22.0f);

    const progress::Totals totals = history.totals();
    EXPECT_EQ(totals.levels, 3);
    EXPECT_EQ(totals.keys, 33);
    EXPECT_DOUBLE_EQ(totals.seconds, 5 + 2.5 + 10);
    EXPECT_FLOAT_EQ(totals.bestCpm.value_or(0), 240.0f * 10 / 11);
    // Unlike a day's point, the recent speed is the unweighted mean of the levels' net speeds,
    // about 132.7.
    EXPECT_FLOAT_EQ(totals.recentCpm.value_or(0), (120 + 240.0f * 10 / 11 + 60) / 3);
}

TEST(HistoryTest, ALevelWithoutASpeedIsLeftOutOfTheSpeeds) {
    // A two-key level typed 1 ms apart became the best speed for good, and one without a
    // speed counted as 0 in the mean of the last ten.
    History history;
    const std::string eleven = "AAAAAAAAAAA";
    history.record(typed(eleven, eleven, 0.5f));  // 120
    history.record(typed("AA", "AA", 0.001f));
    const auto points = history.chart(ChartBy::Level, "");
    ASSERT_EQ(points.size(), 2u);
    // The short level keeps its point and its accuracy, so whoever draws the chart must expect a
    // missing cpm.
    EXPECT_FALSE(points[1].cpm);
    EXPECT_FLOAT_EQ(points[1].accuracy, 1);
    const progress::Totals totals = history.totals();
    EXPECT_FLOAT_EQ(totals.bestCpm.value_or(0), 120);
    EXPECT_FLOAT_EQ(totals.recentCpm.value_or(0), 120);

    History empty;
    empty.record(typed("AA", "AA", 0.001f));
    EXPECT_FALSE(empty.totals().bestCpm);
    EXPECT_FALSE(empty.totals().recentCpm);
}

TEST(HistoryTest, LinesOfAStraightOnLessonPlayedTogetherAreOneRun) {
    // Each line of practice words is too short for a speed of its own.
    History history;
    const int64_t at = 1'800'000'000;
    for (int i = 0; i < 3; ++i) {
        PlayedLevel line = typed("KALEM", "KALEM", 0.25f, 'F', "alistirma", at + i * 5);
        // The level numbers fall, 7, 6, 5, while time goes on, so the run's firstLevelI and
        // lastLevelI below are the lowest and highest number, not the first and last played.
        line.levelI = 7 - i;
        history.record(line);
    }
    history.record(typed("KALEM", "KALEM", 0.25f, 'F', "alistirma", at + 3600));  // later on
    history.record(typed("AAAAAAAAAAA", "AAAAAAAAAAA", 0.5f, 'F', "orta", at + 3700));
    const auto points = history.chart(ChartBy::Level, "");
    ASSERT_EQ(points.size(), 3u);
    // x and lastX number the levels, not the points: the run covers levels 1 to 3, so the next
    // point starts at 4.
    EXPECT_EQ(points[0].x, 1);
    EXPECT_EQ(points[0].lastX, 3);
    EXPECT_EQ(points[0].firstLevelI, 5);
    EXPECT_EQ(points[0].lastLevelI, 7);
    // Twelve intervals in three seconds; the gaps between lines are not measured.
    EXPECT_FLOAT_EQ(points[0].cpm.value_or(0), 240);
    // The hour's wait keeps this line out of the run, and its 4 intervals alone make no speed.
    EXPECT_EQ(points[1].x, 4);
    EXPECT_FALSE(points[1].cpm);
    EXPECT_EQ(points[2].x, 5);
}

TEST(HistoryTest, APauseCountsInNoKeyTimeNorSpeed) {
    // Ten minutes away made V the slowest key (2.00 s against 0.72) and its level slow.
    History history;
    PlayedLevel level = typed("AVAVAVAVAVAV", "AVAVAVAVAVAV", 0.5f);
    level.keys[3].sincePrevious = 600;
    // The level's own time takes in the whole wait, 5.5 + 599.5 = 605 s. A speed taken from it
    // would be about 1 a minute; the 120 below comes from the 10 intervals left, in 5 s.
    level.seconds += 600 - 0.5f;
    history.record(level);
    for (const progress::KeyStat& stat : history.keyStats('F')) {
        EXPECT_FLOAT_EQ(stat.meanSeconds, 0.5f) << stat.key;
    }
    const auto points = history.chart(ChartBy::Level, "");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].cpm.value_or(0), 120);
    for (const progress::KeyStat& stat : progress::keyStatsOf(level)) {
        EXPECT_FLOAT_EQ(stat.meanSeconds, 0.5f) << stat.key;
    }
}

TEST(HistoryTest, DaysAreMadeInTheTimeZoneOfNow) {
    // A level played at 01:30 in a zone three hours east of UTC kept that zone's day when
    // shown under UTC.
    const char* before = std::getenv("TZ");
    // Copied, because setenv may overwrite or move the text getenv pointed to.
    const std::string kept = before != nullptr ? before : "";
    const auto setZone = [](const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    };
    const int64_t midnightUtc = 1'798'761'600;  // 2027-01-01 00:00 UTC
    History history;
    // POSIX counts offsets as positive to the west, so -3 is three hours east of UTC. The level
    // ends at 22:30 UTC, 01:30 of the next day there.
    setZone("<+03>-3");
    history.record(
        typed("AAAAAAAAAAA", "AAAAAAAAAAA", 0.5f, 'F', "orta", midnightUtc + 22 * 3600 + 1800));
    setZone("UTC0");
    const auto utc = history.chart(ChartBy::Day, "");
    setZone("<+03>-3");
    const auto east = history.chart(ChartBy::Day, "");
    // The zone is put back before the assertions, since a failed ASSERT returns at once and would
    // leave later tests in the wrong zone. A TZ that was unset is unset again, which is not the
    // same as an empty one.
    if (before != nullptr) {
        setZone(kept.c_str());
    } else {
        unsetenv("TZ");
        tzset();
    }
    ASSERT_EQ(utc.size(), 1u);
    EXPECT_EQ(utc[0].x, midnightUtc);
    ASSERT_EQ(east.size(), 1u);
    // The eastern day begins at 21:00 UTC, 75600 s after midnightUtc.
    EXPECT_EQ(east[0].x, midnightUtc + 86400 - 3 * 3600);
}

TEST(HistoryTest, EraseEmptiesEverythingAndTellsTheScreen) {
    History history;
    int changes = 0;
    history.onChange = [&] { ++changes; };
    // Ş typed as S leaves a confusion, so the empty list after erase proves something.
    history.record(typed("AŞ", "AS", 0.5f));
    ASSERT_TRUE(history.erase());
    // One call comes from record and one from erase.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(history.totals().levels, 0);
    EXPECT_EQ(history.judgedKeys(), 0);
    EXPECT_TRUE(history.keyStats('F').empty());
    EXPECT_TRUE(history.confusions('F', 5).empty());
    EXPECT_TRUE(history.chart(ChartBy::Day, "").empty());
}

}  // namespace
