// A level's stars from its right keys and speed, at and around each goal.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/LevelGoals.h"

namespace {

// One result of a level and the stars it must earn. An empty cpm stands for a level too short to
// time, where the share of right keys decides alone.
struct Case {
    const char* what;
    std::string category;
    int right, total;
    std::optional<float> cpm;
    int stars;
};

// A star needs both its share and its speed, so the weaker of the two decides: all keys right at
// 99.9 still gives two. Untimed, 8 of 9 is about 89 %, which lies between the 80 and 90 % goals
// and gives one star. In "sayilar" a speed of 80 earns three stars, while on the home row it would
// stop at two.
TEST(LevelGoals, StarsAtAndAroundEachGoal) {
    // The home row: 80 % and 40, 90 % and 70, 97 % and 100.
    const Case cases[] = {
        {"every goal met", "orta", 100, 100, 150.0f, 3},
        {"exactly the top goal", "orta", 97, 100, 100.0f, 3},
        {"one key short of 97 %", "orta", 96, 100, 150.0f, 2},
        {"quick enough for two only", "orta", 100, 100, 99.9f, 2},
        {"exactly the first goal", "orta", 80, 100, 40.0f, 1},
        {"below the first share", "orta", 79, 100, 200.0f, 0},
        {"below the first speed", "orta", 100, 100, 39.0f, 0},
        {"too short to time: right keys alone", "orta", 9, 9, std::nullopt, 3},
        {"too short to time, 8 of 9", "orta", 8, 9, std::nullopt, 1},
        {"nothing typed", "orta", 0, 0, std::nullopt, 0},
        {"digits ask for less speed", "sayilar", 100, 100, 80.0f, 3},
        {"own words have no goals", "kelimeleriSenBelirle", 10, 10, 300.0f, 0},
        {"practice words have no goals", "alistirma", 10, 10, 300.0f, 0},
        {"nor does a category that is none", "yok", 10, 10, 300.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(goals::starsFor(c.category, c.right, c.total, c.cpm), c.stars) << c.what;
}

TEST(LevelGoals, EveryLessonWithALevelListHasRisingGoals) {
    for (const char* category : {"orta", "ust", "alt", "buyukKucuk", "sayilar"}) {
        // The pointer may share the namespace's name, because a name before :: is never looked up
        // as a variable.
        const auto* goals = goals::goalsOf(category);
        // Stops here on null, since the loop reads through the pointer.
        ASSERT_NE(goals, nullptr) << category;
        for (size_t i = 1; i < goals->size(); ++i) {
            EXPECT_GT((*goals)[i].percent, (*goals)[i - 1].percent) << category;
            EXPECT_GT((*goals)[i].perMinute, (*goals)[i - 1].perMinute) << category;
        }
    }
    EXPECT_EQ(goals::starText(2), "★★☆");
    EXPECT_EQ(goals::starText(0), "☆☆☆");
    EXPECT_EQ(goals::goalText({90, 70}), "%90 doğru, dakikada 70 doğru vuruş");
}

}  // namespace
