// The stars kept per level: the best of every play, worked out in SQL as goals::starsFor
// does, filled once from a history played before the table existed.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>

#include "content/LevelGoals.h"
#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "progress/History.h"
#include "progress/LevelStars.h"
#include "progress/Speed.h"
#include "tests/support/TempFolder.h"

namespace {

// A level of keys keys, right of them right, a key every interval seconds.
progress::PlayedLevel played(const std::string& category, int levelI, int keys, int right,
                             float interval) {
    progress::PlayedLevel level;
    level.category = category;
    level.levelI = levelI;
    level.finishedAt = 1'800'000'000;
    for (int i = 0; i < keys; ++i)
        level.keys.push_back({"A", i < right ? "A" : "S", i == 0 ? 0.0f : interval});
    level.right = right;
    level.total = keys;
    level.seconds = interval * static_cast<float>(keys - 1);
    return level;
}

int cppStars(const progress::PlayedLevel& level) {
    const auto speed = progress::speedOf(level);
    return goals::starsFor(level.category, level.right, level.total,
                           speed ? std::optional<float>(speed->netCpm) : std::nullopt);
}

TEST(LevelStars, TheStoredStarsAreTheBestPlayAndAgreeWithTheGoals) {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    progress::History history;
    struct Play {
        int levelI, keys, right;
        float interval;
    };
    // Slow, quick, short and sloppy plays of three levels of the home row.
    const Play plays[] = {{0, 30, 30, 1.0f}, {0, 30, 30, 0.3f},  {0, 30, 24, 0.3f},
                          {1, 30, 28, 0.5f}, {1, 30, 30, 2.0f},  {2, 9, 9, 0.1f},
                          {3, 30, 20, 0.3f}, {4, 40, 39, 0.55f}, {4, 40, 40, 0.85f}};
    std::map<int32_t, int> best;
    for (const Play& play : plays) {
        const progress::PlayedLevel level =
            played("orta", play.levelI, play.keys, play.right, play.interval);
        ASSERT_TRUE(history.record(level));
        const int stars = cppStars(level);
        if (stars > 0) best[play.levelI] = std::max(best[play.levelI], stars);
    }
    EXPECT_EQ(history.levelStars("orta"), best);
    EXPECT_EQ(best.at(0), 3);      // 100 a minute, every key right
    EXPECT_EQ(best.count(3), 0u);  // two thirds right earns nothing
    EXPECT_TRUE(history.levelStars("ust").empty());

    // The practice words earn none, and erasing the history takes the stars too.
    ASSERT_TRUE(history.record(played("alistirma", 0, 30, 30, 0.2f)));
    EXPECT_TRUE(history.levelStars("alistirma").empty());
    ASSERT_TRUE(history.erase());
    EXPECT_TRUE(history.levelStars("orta").empty());
}

TEST(LevelStars, AHistoryFromBeforeTheStarsIsFilledOnceAtOpening) {
    engine::Runtime rt;
    engine::Runtime::Current current{rt};
    TempFolder folder{"fqstars"};
    const std::string file = (folder / "prefs.sqlite").string();
    {
        engine::SqlitePrefs prefs(file, progress::History::migrations());
        progress::History history(prefs);
        ASSERT_TRUE(history.record(played("orta", 0, 30, 30, 0.3f)));
        ASSERT_TRUE(history.record(played("orta", 0, 30, 27, 0.3f)));
        ASSERT_TRUE(history.record(played("alt", 5, 30, 28, 0.5f)));
    }
    // The file as the app wrote it before it kept the stars.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE levelStars; PRAGMA user_version = 3", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::SqlitePrefs prefs(file, progress::History::migrations());
    progress::History history(prefs);
    EXPECT_EQ(history.levelStars("orta"), (std::map<int32_t, int>{{0, 3}}));
    EXPECT_EQ(history.levelStars("alt"), (std::map<int32_t, int>{{5, 2}}));
    ASSERT_TRUE(history.record(played("alt", 5, 30, 30, 0.2f)));
    EXPECT_EQ(history.levelStars("alt"), (std::map<int32_t, int>{{5, 3}}));
}

}  // namespace
