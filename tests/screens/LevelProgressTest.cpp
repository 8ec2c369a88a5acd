#include <cmath>

#include "screens/LevelSummary.h"
#include "screens/Theme.h"
#include "tests/support/AppFixture.h"

namespace {

using LevelProgress = AppFixture;

// The tint of the results' heat-map key named after fEntry.
engine::Color heatOf(const std::string& fEntry) {
    for (const HeatMap::Key& key : LevelSummary::Instance->heatMap->keys) {
        if (key.fEntry == fEntry) return key.cap->color;
    }
    ADD_FAILURE() << "no heat key " << fEntry;
    return {};
}
bool warm(engine::Color color) {
    return color.r > color.b;
}

TEST_F(LevelProgress, ALevelOnAKnownClockGivesItsTimeSpeedKeysAndConfusion) {
    play("sayilar", 4);  // "7721881"
    // Seven keys half a second apart, two of them wrong: 2 as 3 and 8 as 9.
    const std::string given = "7731891";
    for (size_t i = 0; i < given.size(); ++i) {
        if (i > 0) app->advance(0.5f);
        loop().keyDownParent(given.substr(i, 1));
    }
    ASSERT_TRUE(results().shown());
    EXPECT_EQ(results().trueText->text(), "5");
    EXPECT_EQ(results().rateText->text(), "%71");
    LevelSummary& summary = *LevelSummary::Instance;
    EXPECT_EQ(summary.timeText->text(), "0:03");
    // Six key intervals are too few for a speed.
    EXPECT_EQ(summary.speedText->text(), "—");
    EXPECT_EQ(summary.wordSpeedText->text(), "");
    EXPECT_EQ(summary.confusionText->text(), "2 yerine 3: 1");
    EXPECT_EQ(summary.confusionText->color, theme::danger);
    EXPECT_TRUE(warm(heatOf("2")));
    EXPECT_TRUE(warm(heatOf("8")));
    EXPECT_FALSE(warm(heatOf("7")));
    EXPECT_FALSE(warm(heatOf("1")));
    // A key the level never asked for is not shown as good: it keeps the plain key colour.
    EXPECT_EQ(heatOf("5"), theme::keyCapWide);

    // The level is written once the frame that shows its end is made, never inside it;
    // then it is in the history with its keys and the layout and keyboard it was typed on.
    EXPECT_EQ(history.totals().levels, 0);
    app->frame();
    ASSERT_EQ(history.totals().levels, 1);
    const auto points = history.chart(progress::ChartBy::Level, "sayilar");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FALSE(points[0].cpm);
    EXPECT_NEAR(points[0].accuracy, 5 / 7.0f, 1e-6);
    EXPECT_EQ(history.judgedKeys(), 7);
    EXPECT_EQ(history.confusions('F', 5).size(), 2u);
    const progress::PlayedLevel& level = loop().measuredLevel();
    EXPECT_EQ(level.category, "sayilar");
    EXPECT_EQ(level.levelI, 4);
    EXPECT_FALSE(level.physical);
    EXPECT_FLOAT_EQ(level.seconds, 3);
}

TEST_F(LevelProgress, ALevelWithoutAMistakeSaysSoInTheColourOfSuccess) {
    // A faultless level's line was shown in the red of a mistake.
    play("sayilar", 4);
    judge("7731891");
    ASSERT_TRUE(results().shown());
    results().OnClickReflesh();
    app->advance(0.5f);
    judge(shownText());
    ASSERT_TRUE(results().shown());
    EXPECT_EQ(LevelSummary::Instance->confusionText->text(), "Karışan tuş yok");
    EXPECT_EQ(LevelSummary::Instance->confusionText->color, theme::success);
}

TEST_F(LevelProgress, RepeatingALevelStartsItsMeasureAfreshAndLevelsThatMoveOnAreRecordedToo) {
    play("sayilar", 4);
    judge("77");
    // The level is half typed; loading it again drops what was measured of it.
    loop().levelLoad();
    EXPECT_TRUE(loop().measuredLevel().keys.empty());
    EXPECT_EQ(history.totals().levels, 0);

    start();
    play("alistirma", 0);
    judge(shownText());
    app->frame();
    EXPECT_EQ(history.totals().levels, 1);
    EXPECT_EQ(history.chart(progress::ChartBy::Level, "alistirma").size(), 1u);
}

}  // namespace

namespace {

TEST_F(LevelProgress, TheWeakKeyLessonOpensAfterEnoughKeysAndMovesOnWithoutAdverts) {
    engine::Object& card = app->object("TopMenu/MainMenu/zayifTuslar");
    app->frame();
    EXPECT_FALSE(card.get<engine::Button>()->interactable);

    // 200 keys with Ş typed as S every time.
    progress::PlayedLevel level;
    level.category = "orta";
    for (int i = 0; i < 200; ++i) {
        const bool sh = i % 4 == 0;
        level.keys.push_back({sh ? "Ş" : "A", sh ? "S" : "A", i == 0 ? 0.0f : 0.3f});
        level.right += sh ? 0 : 1;
    }
    level.total = 200;
    level.seconds = 0.3f * 199;
    history.record(level);
    app->frame();
    ASSERT_TRUE(card.get<engine::Button>()->interactable);
    EXPECT_EQ(card.findChild("sample")->get<engine::Label>()->text(), "Ş");

    tapObject(card);
    app->advance(2.5f);
    ASSERT_TRUE(game().shown());
    EXPECT_FALSE(list().shown());
    const std::string line = shownText();
    EXPECT_EQ(line.rfind("ŞŞŞ", 0), 0u) << line;
    EXPECT_EQ(game().numberText->text(), "1");

    const int32_t moves = loop().advertMoves();
    judge(line);
    EXPECT_EQ(game().numberText->text(), "2");
    EXPECT_FALSE(results().shown());
    EXPECT_EQ(loop().advertMoves(), moves);
    app->frame();
    EXPECT_EQ(history.chart(progress::ChartBy::Level, "zayifTuslar").size(), 1u);

    // The close button leads back to the main menu, as for the practice words.
    app->tap("TopMenu/GameMenu/closeButton");
    app->advance(0.5f);
    EXPECT_TRUE(MainMenu::Instance->shown());
}

// Five home-row levels typed on the F layout with every Ş typed as S: 215 keys.
void recordHomeRow(progress::History& history) {
    const std::string line = "KKK AAA MMM EEE LLL İİİ YYY UUU ŞŞŞ ÜÜÜ TTT";
    for (int levelI = 0; levelI < 5; ++levelI) {
        progress::PlayedLevel level;
        level.category = "orta";
        level.levelI = levelI;
        for (const std::string& unit : engine::utf8::units(line)) {
            const std::string given = unit == "Ş" ? "S" : unit;
            level.keys.push_back({unit, given, level.keys.empty() ? 0.0f : 0.3f});
            level.right += given == unit ? 1 : 0;
        }
        level.total = static_cast<int>(level.keys.size());
        level.seconds = 0.3f * static_cast<float>(level.total - 1);
        history.record(level);
    }
}

// Broke: after only the home row the lesson gave "ŞANLIURFA DERYA SİVAS".
TEST_F(LevelProgress, TheWeakKeyLessonAsksOnlyForKeysTheStudentHasTyped) {
    recordHomeRow(history);
    app->frame();
    app->tap("TopMenu/MainMenu/zayifTuslar");
    app->advance(2.5f);
    ASSERT_TRUE(game().shown());
    const std::string homeRow = "KAMELİYUŞÜT";
    for (int lineI = 0; lineI < 9; ++lineI) {
        const std::string line = shownText();
        ASSERT_GE(engine::utf8::units(line).size(), 10u) << line;
        for (const std::string& unit : engine::utf8::units(line)) {
            EXPECT_TRUE(unit == " " || homeRow.find(unit) != std::string::npos) << line;
        }
        judge(line);
    }
}

// Broke: the weak-key lesson never showed a result.
TEST_F(LevelProgress, TheWeakKeyLessonShowsTheResultsOfEveryTenLinesAndNextGoesOn) {
    recordHomeRow(history);
    app->frame();
    app->tap("TopMenu/MainMenu/zayifTuslar");
    app->advance(2.5f);
    ASSERT_TRUE(game().shown());
    const int32_t moves = loop().advertMoves();
    // Ten lines with a key every quarter second, the first key of each mistyped; answers
    // how many keys were typed.
    const auto typeTenLines = [&] {
        int keys = 0;
        for (int lineI = 0; lineI < 10; ++lineI) {
            EXPECT_FALSE(results().shown()) << "after " << lineI << " lines";
            const std::vector<std::string> units = engine::utf8::units(shownText());
            for (size_t i = 0; i < units.size(); ++i) {
                if (keys++ > 0) app->advance(0.25f, 0.25f);
                loop().keyDownParent(i == 0 ? "1" : units[i]);
            }
        }
        return keys;
    };
    for (const char* lines : {"1 to 10", "11 to 20"}) {
        const int keys = typeTenLines();
        ASSERT_TRUE(results().shown()) << lines;
        EXPECT_EQ(results().sumText->text(), std::to_string(keys)) << lines;
        EXPECT_EQ(results().trueText->text(), std::to_string(keys - 10)) << lines;
        // The time runs from the first key of the ten lines to the last.
        EXPECT_EQ(LevelSummary::Instance->timeText->text(),
                  levelSummary::timeOf(0.25f * static_cast<float>(keys - 1)))
            << lines;
        EXPECT_EQ(LevelSummary::Instance->speedText->text(),
                  std::to_string(std::lround(240.0 * (keys - 10) / keys)))
            << lines;
        EXPECT_EQ(LevelSummary::Instance->wordSpeedText->text(),
                  std::to_string(std::lround(48.0 * (keys - 10) / keys)) + " kelime/dk")
            << lines;
        EXPECT_TRUE(warm(heatOf("Ş"))) << lines;
        EXPECT_TRUE(results().nextButton->interactable) << lines;
        app->advance(0.5f);
        app->tap("TopMenu/EndGameMenu/nextButton");
        app->advance(0.5f);
        EXPECT_FALSE(results().shown()) << lines;
        EXPECT_TRUE(game().shown()) << lines;
    }
    EXPECT_EQ(game().numberText->text(), "21");
    EXPECT_EQ(loop().advertMoves(), moves);
}

}  // namespace
