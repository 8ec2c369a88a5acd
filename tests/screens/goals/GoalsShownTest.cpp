// The goals and stars on screen: the typing screen's goal before a level, the results'
// stars and next goal after it, the level list's cells and the main menu's count.

#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8.h"
#include "screens/goals/LevelGoalsShown.h"
#include "tests/support/AppFixture.h"

namespace {

class GoalsShown : public AppFixture {
  protected:
    // Types the shown level, a key every interval seconds, wrong at the first wrongKeys.
    void typeLevel(float interval, int wrongKeys = 0) {
        int i = 0;
        for (const std::string& unit : engine::utf8::units(shownText())) {
            app->advance(interval, interval);
            loop().keyDownParent(i++ < wrongKeys ? "7" : unit);
        }
        ASSERT_TRUE(results().shown());
        app->advance(0.5f);  // the level is recorded once its frame is shown
    }
    std::string typingGoal() { return game().levelGoalText->text(); }
    std::string resultStars() { return LevelGoalsShown::Instance->resultStarsText->text(); }
    std::string nextGoal() { return LevelGoalsShown::Instance->resultGoalText->text(); }
    engine::Label& cellStars(size_t i) {
        return *list().cells()[i]->object().findChild("starsText")->get<engine::Label>();
    }
};

TEST_F(GoalsShown, ALevelShowsItsGoalThenItsStarsAndTheListAndMenuKeepThem) {
    play("orta", 0);
    EXPECT_EQ(typingGoal(), "☆☆☆  Hedef %80 · 40 vuruş/dk");
    // Every key right at 120 a minute: the three stars of the home row.
    typeLevel(0.5f);
    EXPECT_EQ(resultStars(), "★★★");
    EXPECT_EQ(nextGoal(), "Bu seviyenin üç yıldızı da sende.");
    EXPECT_TRUE(LevelGoalsShown::Instance->resultGoalText->object().activeSelf());

    // Again, slowly and with mistakes: this play earns less, the level keeps its best.
    app->tap("TopMenu/EndGameMenu/repeatButton");
    app->advance(0.5f);
    EXPECT_EQ(typingGoal(), "★★★  Üç yıldız da sende");
    typeLevel(1.0f, 10);
    EXPECT_EQ(resultStars(), "☆☆☆");
    EXPECT_EQ(nextGoal(), "Bu seviyenin üç yıldızı da sende.");

    app->tap("TopMenu/EndGameMenu/repeatButton");
    app->advance(0.5f);
    app->tap("TopMenu/GameMenu/closeButton");
    app->advance(0.5f);
    ASSERT_TRUE(list().shown());
    EXPECT_EQ(cellStars(0).text(), "★★★");
    EXPECT_EQ(cellStars(1).text(), "☆☆☆");
    app->tap("TopMenu/LevelMenu/backButton");
    app->advance(0.5f);
    ASSERT_TRUE(MainMenu::Instance->shown());
    auto count = [this](const std::string& category) {
        return app->object("TopMenu/MainMenu/" + category + "/starCountText")
            .get<engine::Label>()
            ->text();
    };
    EXPECT_EQ(count("orta"), "1 ★");
    EXPECT_EQ(count("ust"), "0 ★");
    // Lessons without levels to earn stars have no count.
    EXPECT_EQ(app->scene()
                  .root()
                  .findChild("TopMenu")
                  ->findChild("MainMenu")
                  ->findChild("alistirma")
                  ->findChild("starCountText"),
              nullptr);
}

TEST_F(GoalsShown, TheNextGoalGivesWayToTheLineOfAFinishedLesson) {
    play("orta", 0);
    loop().levelI = static_cast<int32_t>(loop().levelDictionary.at("orta").size()) - 1;
    loop().levelLoad();
    typeLevel(0.5f, 20);
    EXPECT_TRUE(results().lessonDoneText->object().activeSelf());
    EXPECT_FALSE(LevelGoalsShown::Instance->resultGoalText->object().activeSelf());
}

}  // namespace
