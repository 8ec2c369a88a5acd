#include <sqlite3.h>

#include "content/StoredKeys.h"
#include "engine/KeyboardFocus.h"
#include "progress/History.h"
#include "screens/ProgressMenu.h"
#include "screens/Theme.h"
#include "tests/support/AppFixture.h"

namespace {

sqlite3* openWithSchema() {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, progress::History::schema().c_str(), nullptr, nullptr, nullptr);
    return db;
}

// The app with a history in memory that the test fills by recording levels, on a store
// that the test can make refuse every write.
class ProgressScreen : public AppFixture {
  protected:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db{openWithSchema(), &sqlite3_close};
    bool refuseWrites = false;
    std::unique_ptr<progress::History> kept;

    void SetUp() override {
        progress::History::Store store;
        store.connection = [this] { return db.get(); };
        store.writeTransaction = [this](const std::function<bool(sqlite3*)>& body) {
            return !refuseWrites && body(db.get());
        };
        kept = std::make_unique<progress::History>(store);
        restart();
    }
    void restart() {
        start();
        progress::History::Instance = kept.get();
    }

    ProgressMenu& menu() { return *ProgressMenu::Instance; }
    void open() {
        app->tap("TopMenu/MainMenu/progressButton");
        app->advance(0.3f);
    }

    // A level typed in layout at an even pace: each pair is (expected, given).
    static progress::PlayedLevel level(const std::string& category, int64_t finishedAt,
                                       float secondsPerKey,
                                       const std::vector<std::pair<std::string, std::string>>& keys,
                                       char layout = 'F') {
        progress::PlayedLevel played;
        played.category = category;
        played.layout = layout;
        played.finishedAt = finishedAt;
        for (const auto& [expected, given] : keys) {
            played.keys.push_back({expected, given, played.keys.empty() ? 0 : secondsPerKey});
            played.right += expected == given ? 1 : 0;
        }
        played.total = static_cast<int>(keys.size());
        played.seconds = secondsPerKey * static_cast<float>(played.total - 1);
        return played;
    }
    // n right presses of each key in keys.
    static std::vector<std::pair<std::string, std::string>> right(const std::string& keys, int n) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const std::string& key : engine::utf8::units(keys)) {
            for (int i = 0; i < n; ++i) pairs.emplace_back(key, key);
        }
        return pairs;
    }

    std::vector<engine::Object*> chartPoints() {
        std::vector<engine::Object*> points;
        for (engine::Object* child : menu().chartArea->children()) {
            if (child->name() == "chartPoint") points.push_back(child);
        }
        return points;
    }
    // The heat map's key whose first child is named entry.
    engine::Object& heatKey(const std::string& entry) {
        for (engine::Object* key : menu().heatMap->object().children()) {
            if (key->name() == "heatKey" && key->children().front()->name() == entry) return *key;
        }
        throw std::runtime_error("no heat key " + entry);
    }
    std::string heatValue(const std::string& entry) {
        return heatKey(entry).children()[1]->get<engine::Label>()->text();
    }
    engine::Color heatColour(const std::string& entry) {
        return heatKey(entry).get<engine::Image>()->color;
    }
    std::vector<std::string> confusionLines() {
        std::vector<std::string> lines;
        for (engine::Label* text : menu().confusionTexts) {
            if (text->object().activeSelf()) lines.push_back(text->text());
        }
        return lines;
    }
};

// Red rises and blue falls from a cool key to a hot one.
float warmth(engine::Color c) {
    return c.r - c.b;
}

TEST_F(ProgressScreen, OpensFromTheMainMenuAndClosesByButtonOrBackKey) {
    EXPECT_FALSE(menu().shown());
    open();
    EXPECT_TRUE(menu().shown());
    EXPECT_FALSE(MainMenu::Instance->shown());
    EXPECT_EQ(menu().object().path(), "root/TopMenu/ProgressMenu");

    app->tap("TopMenu/ProgressMenu/closeButton");
    app->advance(0.3f);
    EXPECT_FALSE(menu().shown());
    EXPECT_TRUE(MainMenu::Instance->shown());

    // The back key answers an open confirmation first, then closes the screen; the app
    // quits only from the main menu.
    open();
    app->tap("TopMenu/ProgressMenu/eraseButton");
    EXPECT_FALSE(menu().confirming());  // nothing to erase yet: the button cannot be clicked
    kept->record(level("orta", 1000, 0.5f, right("A", 3)));
    restart();
    open();
    app->tap("TopMenu/ProgressMenu/eraseButton");
    EXPECT_TRUE(menu().confirming());
    app->tapBack();
    app->advance(0.2f);
    EXPECT_FALSE(menu().confirming());
    EXPECT_TRUE(menu().shown());
    app->tapBack();
    app->advance(0.3f);
    EXPECT_FALSE(menu().shown());
    EXPECT_TRUE(MainMenu::Instance->shown());
    EXPECT_FALSE(app->quitRequested());
    EXPECT_EQ(kept->totals().levels, 1);
}

TEST_F(ProgressScreen, AnEmptyHistorySaysSoAndDrawsNoPoints) {
    progress::History::Instance = nullptr;  // a run without a history at all
    open();
    EXPECT_TRUE(chartPoints().empty());
    EXPECT_TRUE(menu().chartEmptyText->object().activeSelf());
    EXPECT_TRUE(menu().confusionEmptyText->object().activeSelf());
    EXPECT_EQ(menu().levelsText->text(), "0");
    EXPECT_EQ(heatValue("A"), "");
    EXPECT_EQ(heatColour("A"), theme::keyCapWide);
}

TEST_F(ProgressScreen, TheChartHasAPointPerLevelOrDayPerCategoryAndMarksTheBest) {
    const int64_t day = 86400;
    const int64_t noon = 20 * 365 * day + day / 2;
    // Two levels on one day, one on the next; the second is the fastest.
    progress::PlayedLevel first = level("orta", noon, 1.0f, right("AK", 6));
    first.levelI = 4;
    progress::PlayedLevel third = level("orta", noon + day, 0.5f, right("AK", 6));
    third.levelI = 6;
    kept->record(first);
    kept->record(level("ust", noon + 60, 0.25f, right("FG", 6)));
    kept->record(third);
    kept->record(level("orta", noon + day + 60, 0.5f, right("A", 2)));  // no speed
    open();
    EXPECT_FALSE(menu().chartEmptyText->object().activeSelf());
    EXPECT_EQ(chartPoints().size(), 2u);  // by day first
    // The best day, named as a day: 22 intervals in 13.75 s, then 12 in 6 s.
    EXPECT_EQ(menu().bestText->text().rfind("En iyi gün: 120 doğru vuruş/dk, ", 0), 0u)
        << menu().bestText->text();
    app->tap("TopMenu/ProgressMenu/chartByLevel");
    const std::vector<engine::Object*> points = chartPoints();
    ASSERT_EQ(points.size(), 4u);
    // A level without a speed draws no bar (it drew one of zero), only its accuracy.
    EXPECT_FALSE(points[3]->findChild("speed")->activeSelf());
    EXPECT_FALSE(points[3]->findChild("bestMark")->activeSelf());
    std::vector<bool> best;
    std::vector<float> heights;
    for (engine::Object* point : std::vector<engine::Object*>(points.begin(), points.end() - 1)) {
        best.push_back(point->findChild("bestMark")->activeSelf());
        heights.push_back(point->findChild("speed")->rect.anchorMax.y);
        EXPECT_FLOAT_EQ(point->findChild("accuracy")->rect.anchorMax.y, 1);
    }
    EXPECT_EQ(best, (std::vector<bool>{false, true, false}));
    // 11 intervals in 11, 2.75 and 5.5 seconds: 60, 240 and 120 per minute, on an axis to
    // 240 in four steps of 60.
    EXPECT_NEAR(heights[0], 0.25f, 1e-4);
    EXPECT_NEAR(heights[1], 1.0f, 1e-4);
    EXPECT_NEAR(heights[2], 0.5f, 1e-4);
    EXPECT_EQ(menu().speedAxisLabels[1]->text(), "60");
    EXPECT_EQ(menu().speedAxisLabels.back()->text(), "240");
    EXPECT_EQ(menu().accuracyAxisLabels.back()->text(), "%100");
    // All categories count the levels finished, in the order played.
    EXPECT_EQ(menu().firstPointLabel->text(), "bitirilen 1. seviye");
    EXPECT_EQ(menu().lastPointLabel->text(), "bitirilen 4. seviye");
    EXPECT_EQ(menu().bestText->text(), "En hızlı seviye: 240 doğru vuruş/dk, bitirilen 2. seviye");

    // One category: the caption names it, only its levels are drawn, and they are named
    // by their own numbers (they were counted in the order played).
    app->tap("TopMenu/ProgressMenu/chartCategory");
    EXPECT_EQ(menu().category(), "orta");
    EXPECT_EQ(menu().categoryText->text(), "Orta Sıra");
    EXPECT_EQ(chartPoints().size(), 3u);
    EXPECT_EQ(menu().firstPointLabel->text(), "5. seviye");
    EXPECT_EQ(menu().lastPointLabel->text(), "1. seviye");
    EXPECT_EQ(menu().bestText->text(),
              "Bu kategoride en hızlı seviye: 120 doğru vuruş/dk, 7. seviye");
    // The points stay inside the plot at any window size.
    for (engine::Vec2 size : {engine::Vec2{1280, 720}, engine::Vec2{2560, 1080}}) {
        app->scene().setWindowSize(size);
        const engine::Rect plot = app->scene().windowRect(*menu().chartArea);
        for (engine::Object* point : chartPoints()) {
            const engine::Rect box = app->scene().windowRect(*point);
            EXPECT_GE(box.x, plot.x - 0.5f);
            EXPECT_LE(box.x + box.w, plot.x + plot.w + 0.5f);
        }
    }
}

TEST_F(ProgressScreen, ALongHistoryIsMergedIntoSpansThatCoverAllOfIt) {
    for (int i = 0; i < 150; ++i) {
        kept->record(level("orta", 1000 + i, i == 77 ? 0.1f : 1.0f, right("A", 11)));
    }
    open();
    app->tap("TopMenu/ProgressMenu/chartByLevel");
    const std::vector<engine::Object*> points = chartPoints();
    ASSERT_EQ(points.size(), ProgressMenu::kMostPoints);
    EXPECT_EQ(menu().firstPointLabel->text(), "bitirilen 1–2. seviye");
    EXPECT_EQ(menu().lastPointLabel->text(), "bitirilen 148–150. seviye");
    EXPECT_EQ(menu().bestText->text().rfind("En iyi dilim: ", 0), 0u) << menu().bestText->text();
    // Level 78 (the fast one) falls in the span of levels 78 to 80, the 32nd.
    EXPECT_TRUE(points[31]->findChild("bestMark")->activeSelf());
}

TEST_F(ProgressScreen, TheHeatMapColoursKeysByErrorRateOrSlownessAndMarksKeysWithFewPresses) {
    // A: 10 presses, 4 wrong; K: 10 presses, 1 wrong; E: 10 right but slow; L: 2 presses.
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 0; i < 10; ++i) keys.emplace_back("a", i < 4 ? "s" : "a");
    for (int i = 0; i < 10; ++i) keys.emplace_back("k", i < 1 ? "l" : "k");
    kept->record(level("orta", 1000, 0.2f, keys));
    kept->record(level("orta", 2000, 0.8f, right("e", 10)));
    kept->record(level("orta", 3000, 0.2f, right("l", 2)));
    open();

    // Every key of the main panel but the backspace, named as the key cells are.
    EXPECT_EQ(menu().heatMap->object().children().size(), 45u);
    EXPECT_EQ(heatValue("A"), "%40");
    EXPECT_EQ(heatValue("K"), "%10");
    EXPECT_EQ(heatValue("E"), "%0");
    EXPECT_EQ(heatValue("L"), "az veri");
    EXPECT_EQ(heatValue("Z"), "");  // never pressed: grey, without a figure
    EXPECT_EQ(heatColour("Z"), theme::keyCapWide);
    EXPECT_EQ(heatColour("A"), HeatMap::colourAt(1));
    EXPECT_EQ(heatColour("E"), HeatMap::colourAt(0));
    EXPECT_GT(warmth(heatColour("K")), warmth(heatColour("E")));
    EXPECT_LT(warmth(heatColour("K")), warmth(heatColour("A")));
    EXPECT_EQ(heatColour("L"), theme::keyCapWide);
    EXPECT_EQ(menu().heatLegendText->text(), "kırmızı: en yüksek hata oranı %40");

    app->tap("TopMenu/ProgressMenu/heatBySlowness");
    EXPECT_EQ(menu().heatBy(), ProgressMenu::HeatBy::Slowness);
    EXPECT_EQ(heatColour("E"), HeatMap::colourAt(1));
    EXPECT_EQ(heatValue("E"), "0,80 sn");
    EXPECT_EQ(heatColour("L"), theme::keyCapWide);
    EXPECT_EQ(menu().heatLegendText->text(), "kırmızı: en yavaş tuş, 0,80 sn");
}

TEST_F(ProgressScreen, TheQLayoutShowsItsOwnLabelsAndStatisticsOnTheSameKeys) {
    prefs.values[storedKeys::keyboardSelect] = "Q";
    // In Q, "f" is typed on the key named "A"; F-layout levels do not count here.
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 0; i < 6; ++i) keys.emplace_back("f", i < 3 ? "g" : "f");
    kept->record(level("orta", 1000, 0.3f, keys, 'Q'));
    kept->record(level("orta", 2000, 0.3f, right("k", 8), 'F'));
    restart();
    open();
    engine::Object& a = heatKey("A");
    EXPECT_EQ(a.children().front()->get<engine::Label>()->text(), "F");
    EXPECT_EQ(heatValue("A"), "%50");
    EXPECT_EQ(heatValue("K"), "");
    EXPECT_EQ(confusionLines(), std::vector<std::string>{"f yerine g: 3"});
}

TEST_F(ProgressScreen, ConfusionsComeMostFrequentFirstBesideTheTotals) {
    std::vector<std::pair<std::string, std::string>> keys = {
        {"ş", "s"}, {"ş", "s"}, {"ş", "s"}, {"ı", "i"}, {" ", "a"}, {" ", "a"}, {"a", "back"}};
    kept->record(level("orta", 1000, 0.5f, keys));
    kept->record(level("ust", 2000, 2.0f, right("abcdefghij", 100)));
    open();
    // The on-screen back key was named "back" here and ⌫ on the results.
    EXPECT_EQ(confusionLines(), (std::vector<std::string>{"ş yerine s: 3", "boşluk yerine a: 2",
                                                          "a yerine ⌫: 1", "ı yerine i: 1"}));
    EXPECT_FALSE(menu().confusionEmptyText->object().activeSelf());
    EXPECT_EQ(menu().levelsText->text(), "2");
    EXPECT_EQ(menu().keysText->text(), "1.007");
    EXPECT_EQ(menu().timeText->text(), "33 dk 21 sn");  // 3 s and 1998 s
    // Right keys and words a minute. The first level's six intervals make no speed: it
    // counted as 17 in the mean of the last ten (24).
    EXPECT_EQ(menu().bestSpeedText->text(), "30 · 6");
    EXPECT_EQ(menu().recentSpeedText->text(), "30 · 6");
}

TEST_F(ProgressScreen, ErasingTakesAConfirmationAndAFailureLosesNothing) {
    kept->record(level("orta", 1000, 0.5f, right("AK", 5)));
    open();
    app->tap("TopMenu/ProgressMenu/eraseButton");
    // Only the two answers take the keyboard's focus while the question is open.
    auto* focus = app->object("TopMenu").get<engine::KeyboardFocus>();
    std::vector<std::string> focusable;
    for (engine::Object* control : focus->focusable(menu().object())) {
        focusable.push_back(control->name());
    }
    EXPECT_EQ(focusable, (std::vector<std::string>{"eraseCancelButton", "eraseConfirmButton"}));
    app->tap("TopMenu/ProgressMenu/eraseConfirmPanel/card/eraseCancelButton");
    EXPECT_FALSE(menu().confirming());
    EXPECT_TRUE(
        app->object("TopMenu/ProgressMenu/closeButton").get<engine::Button>()->interactable);
    EXPECT_TRUE(menu().eraseButton->get<engine::Button>()->interactable);
    EXPECT_EQ(kept->totals().levels, 1);

    app->tap("TopMenu/ProgressMenu/eraseButton");
    app->tap("TopMenu/ProgressMenu/eraseConfirmPanel/card/eraseConfirmButton");
    EXPECT_EQ(kept->totals().levels, 0);
    EXPECT_TRUE(chartPoints().empty());
    EXPECT_EQ(menu().levelsText->text(), "0");
    EXPECT_FALSE(menu().eraseButton->get<engine::Button>()->interactable);
    // Broke: with nothing to erase, its red caption looked as it does when it can be used.
    EXPECT_LT(engine::Scene::effectiveOpacity(*menu().eraseButton->findChild("label")), 0.5f);

    // A store that cannot write keeps the history and says so.
    kept->record(level("orta", 3000, 0.5f, right("AK", 5)));
    menu().OnClickClose();
    app->advance(0.3f);
    open();
    refuseWrites = true;
    app->tap("TopMenu/ProgressMenu/eraseButton");
    app->tap("TopMenu/ProgressMenu/eraseConfirmPanel/card/eraseConfirmButton");
    EXPECT_EQ(kept->totals().levels, 1);
    const std::vector<std::string> notices = rt().takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "Geçmiş silinemedi: kayıt dosyasına yazılamıyor. Hiçbir şey silinmedi.");
    EXPECT_EQ(menu().levelsText->text(), "1");
}

}  // namespace
