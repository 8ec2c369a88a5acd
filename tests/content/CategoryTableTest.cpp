/*
 * Pins down the category table from three sides: which rows it holds and in what order, which
 * traits a lookup gives for a key, and which levels are drills of key positions. The tests look
 * rows up through categoryOf with plain string keys. A key that matches no row still gets a usable
 * category with plain traits, so callers have no failure to handle.
 */
#include "content/CategoryTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Categories.h"
#include "content/LessonCatalogue.h"

namespace {

using categories::categoryOf;
using categories::KeyboardPanel;
using categories::LevelSource;

TEST(CategoryTable, TheSevenLessonsInCatalogueOrderThenTheWeakKeyLessonEachFoundByItsKey) {
    std::vector<std::string> keys;
    for (const categories::Category& row : categories::table()) keys.push_back(row.key);
    std::vector<std::string> expected(categories::all.begin(), categories::all.end());
    expected.push_back(categories::zayifTuslar);
    EXPECT_EQ(keys, expected);

    ASSERT_EQ(categories::mainMenuLessons().size(), categories::all.size());
    for (size_t i = 0; i < builtInCategories().size(); ++i)
        EXPECT_EQ(categories::mainMenuLessons()[i].key, builtInCategories()[i].first);
    // A second row under one key would never be found.
    for (const categories::Category& row : categories::table()) {
        // Compares addresses, so the lookup must return the table's own row; an equal copy would
        // fail.
        EXPECT_EQ(&categoryOf(row.key), &row) << row.key;
        EXPECT_FALSE(row.card.title.empty()) << row.key;
    }
}

TEST(CategoryTable, WhatFollowsALevelWhichKeyboardAndPictureAndWhereTheLevelsComeFrom) {
    struct Case {
        std::string key;
        bool straightOn;
        bool adverts;
        bool levelList;
        KeyboardPanel panel;
        int32_t picture;
        LevelSource levels;
    };
    using enum LevelSource;
    // In these rows a category either moves straight on or counts towards adverts, never both. The
    // level list is a separate matter: buyukKucuk moves straight on and still has one, while the
    // random and weak-key lessons have none. "Orta" gets the plain traits because the lookup minds
    // upper and lower case.
    const Case cases[] = {
        {"orta", false, true, true, KeyboardPanel::letters, 0, catalogue},
        {"ust", false, true, true, KeyboardPanel::letters, 1, catalogue},
        {"alt", false, true, true, KeyboardPanel::letters, 2, catalogue},
        {"alistirma", true, false, false, KeyboardPanel::letters, 0, drawnAtRandom},
        {"buyukKucuk", true, false, true, KeyboardPanel::lettersAndShift, 3, catalogue},
        {"sayilar", false, true, true, KeyboardPanel::digits, 4, catalogue},
        {"kelimeleriSenBelirle", false, true, true, KeyboardPanel::lettersAndShift, 0, ownWords},
        {"zayifTuslar", true, false, false, KeyboardPanel::letters, 0, weakKeyLines},
        // A key of no category: plain traits, no keyboard, the picture left as it was.
        {"", false, true, true, KeyboardPanel::none, -1, catalogue},
        {"Orta", false, true, true, KeyboardPanel::none, -1, catalogue},
    };
    for (const Case& c : cases) {
        const categories::Category& row = categoryOf(c.key);
        EXPECT_EQ(row.movesStraightOn, c.straightOn) << c.key;
        EXPECT_EQ(row.countsTowardsAdverts(), c.adverts) << c.key;
        EXPECT_EQ(row.hasLevelList(), c.levelList) << c.key;
        EXPECT_EQ(row.keyboardPanel, c.panel) << c.key;
        EXPECT_EQ(row.picture, c.picture) << c.key;
        EXPECT_EQ(row.levels, c.levels) << c.key;
    }
}

TEST(CategoryTable, OnlyTheKeyDrillsAndTheFirstSixCaseLevelsAreShownInTheQLayout) {
    struct Case {
        std::string key;
        int32_t level;
        bool drills;
    };
    // For buyukKucuk the drills are levels 0 to 5, so 5 and 6 test the upper edge and -1 the lower
    // one. Level 10 of ust is still a drill, while sayilar is not one even at level 0.
    const Case cases[] = {
        {"orta", 0, true},
        {"ust", 10, true},
        {"alt", 1, true},
        {"buyukKucuk", 0, true},
        {"buyukKucuk", 5, true},
        {"buyukKucuk", 6, false},
        {"buyukKucuk", 56, false},
        {"buyukKucuk", -1, false},
        {"alistirma", 0, false},
        {"sayilar", 0, false},
        {"kelimeleriSenBelirle", 0, false},
        {"zayifTuslar", 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(categoryOf(c.key).drillsKeyPositions(c.level), c.drills)
            << c.key << " " << c.level;
}

}  // namespace
