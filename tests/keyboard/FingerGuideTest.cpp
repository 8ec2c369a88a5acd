#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "engine/SceneDump.h"
#include "keyboard/FingerGuide.h"
#include "keyboard/FingerLook.h"
#include "keyboard/HandsPicture.h"
#include "tests/support/AppFixture.h"

namespace {

using FingerGuideTest = AppFixture;

engine::Label& fingerName() {
    return *GameMenu::Instance->fingerGuide->findChild("fingerName")->get<engine::Label>();
}
const HandsPicture& hands() {
    return *GameMenu::Instance->fingerGuide->findChild("hands")->get<HandsPicture>();
}
// The cap of the key cell at the F-layout position, wherever it is shown.
const engine::Image* capAt(const std::string& position) {
    for (buttonCell* cell : GameMenu::Instance->buttonCellList) {
        if (cell->fKeyKeep == position && cell->object().activeInScene())
            return cell->object().get<engine::Image>();
    }
    return nullptr;
}

// "KKK AAA MMM ..." on F; the same keys show "JJJ FFF KKK ..." on Q.
TEST_F(FingerGuideTest, TheNextKeysFingerIsNamedLitAndRingedThroughALevel) {
    struct Step {
        const char* typed;
        const char* finger;
        fingers::Finger lit;
        const char* ringed;  // the F-layout position of the next key
    };
    for (const char* layout : {"F", "Q"}) {
        prefs.values[storedKeys::keyboardSelect] = layout;
        start();
        play("orta", 0);
        const bool q = std::string(layout) == "Q";
        const Step steps[] = {
            {"", "sağ işaret parmağı", fingers::Finger::sagIsaret, "K"},
            {q ? "jjj" : "kkk", "başparmak", fingers::Finger::basparmak, " "},
            {" ", "sol işaret parmağı", fingers::Finger::solIsaret, "A"},
            {q ? "fff " : "aaa ", "sağ orta parmak", fingers::Finger::sagOrta, "M"},
        };
        for (const Step& step : steps) {
            judge(step.typed);
            app->frame();
            EXPECT_EQ(fingerName().text(), step.finger)
                << layout << " after '" << step.typed << "'";
            EXPECT_EQ(hands().lit, step.lit) << layout;
            ASSERT_NE(capAt(step.ringed), nullptr);
            EXPECT_GT(capAt(step.ringed)->outline, 0) << layout << " " << step.ringed;
        }
        // Only the next key is ringed, and the on-screen space bar carries no hint.
        EXPECT_EQ(capAt("K")->outline, 0) << layout;
        EXPECT_FALSE(game().mapLayoutHint->object().activeInScene());
    }
    // Broke: the keyboard taken back from the level list was drawn over the hands.
    const std::vector<engine::Object*> parts = game().object().children();
    const auto at = [&](const engine::Object* part) {
        return std::find(parts.begin(), parts.end(), part) - parts.begin();
    };
    EXPECT_GT(at(game().fingerGuide), at(game().mainKeyboardParent));
}

// The other hand's little finger holds Shift for a capital; outside the lessons of case
// (the test above) the capitals shown are typed without it.
TEST_F(FingerGuideTest, ACapitalAlsoNamesAndLightsTheFingerOnShift) {
    start();
    play("buyukKucuk", 0);  // "Aaa Ttt ..."
    app->frame();
    EXPECT_EQ(fingerName().text(), "sol işaret parmağı, Shift için sağ serçe parmağı");
    EXPECT_EQ(hands().lit, fingers::Finger::solIsaret);
    EXPECT_EQ(hands().litShift, fingers::Finger::sagSerce);
    judge("Aaa T");
    app->frame();
    EXPECT_EQ(fingerName().text(), "sağ işaret parmağı");
    EXPECT_EQ(hands().litShift, std::nullopt);
    judge("t");
    app->frame();
    EXPECT_EQ(hands().litShift, std::nullopt);
}

TEST_F(FingerGuideTest, TheSceneDumpGivesEveryKeyCellItsFinger) {
    start();
    play("buyukKucuk", 0);
    const nlohmann::json objects = nlohmann::json::parse(engine::sceneObjectsJson(app->scene()));
    int cells = 0;
    std::vector<std::string> shifts;
    for (const auto& entry : objects) {
        if (entry["name"] != "buttonCell") continue;
        ++cells;
        ASSERT_TRUE(entry.contains("finger")) << entry["path"];
    }
    EXPECT_EQ(cells, static_cast<int>(GameMenu::Instance->buttonCellList.size()));
    for (buttonCell* cell : GameMenu::Instance->buttonCellList) {
        const auto& fields = cell->object().dumpFields();
        ASSERT_EQ(fields.size(), 1u);
        if (cell->fKeyKeep == "shift") shifts.push_back(fields[0].second);
        const std::map<std::string, std::string> expected = {
            {"A", "solIsaret"}, {" ", "basparmak"}, {"Ş", "sagSerce"}};
        if (const auto found = expected.find(cell->fKeyKeep); found != expected.end()) {
            EXPECT_EQ(fields[0].second, found->second) << cell->fKeyKeep;
        }
    }
    EXPECT_EQ(shifts, (std::vector<std::string>{"solSerce", "sagSerce"}));
}

TEST_F(FingerGuideTest, ARedBoxShowsTheLetterTypedInItsPlace) {
    start();
    play("orta", 0);
    judge("Kx ");  // right, wrong, and a space where "K" was due
    const auto& boxes = loop().boxes();
    ASSERT_GE(boxes.size(), 3u);
    auto typedIn = [&](size_t i) -> const engine::Object* {
        const engine::Object* letter = boxes[i]->object().findChild("typedLetter");
        return letter != nullptr && letter->activeInScene() ? letter : nullptr;
    };
    EXPECT_EQ(typedIn(0), nullptr);
    ASSERT_NE(typedIn(1), nullptr);
    EXPECT_EQ(typedIn(1)->get<engine::Label>()->text(), "x");
    ASSERT_NE(typedIn(2), nullptr);
    EXPECT_EQ(typedIn(2)->get<engine::Label>()->text(), "␣");
    // The current box carries none.
    EXPECT_EQ(typedIn(3), nullptr);
    // It hangs at the box's foot, as wide as the box and in its red, below the character
    // it was typed for, so that neither covers the other.
    app->frame();
    const engine::Rect box = app->scene().windowRect(boxes[1]->object());
    const engine::Rect tab = app->scene().windowRect(*typedIn(1));
    EXPECT_FLOAT_EQ(tab.x, box.x);
    EXPECT_FLOAT_EQ(tab.w, box.w);
    EXPECT_LT(tab.y, box.y + box.h);
    EXPECT_GT(tab.y + tab.h, box.y + box.h + 10);
    EXPECT_EQ(typedIn(1)->get<engine::Image>()->color, boxes[1]->color);
}

// Broke: on an upright phone the level wraps and the tab hung over the line below.
TEST_F(FingerGuideTest, OnAnUprightPhoneTheTabLeavesTheLineBelowClear) {
    app->scene().setWindowSize({412, 915});
    play("orta", 0);
    judge("Kx");
    app->frame();
    const engine::TextLayout layout = game().mainText->layout();
    const auto& glyphs = layout.glyphs;
    ASSERT_FALSE(glyphs.empty());
    const auto below = std::find_if(glyphs.begin(), glyphs.end(), [&](const auto& glyph) {
        return glyph.baseline < glyphs.front().baseline;
    });
    ASSERT_NE(below, glyphs.end()) << "the level wraps";
    const engine::Rect text = game().mainTextRect->canvasRect();
    const float lineBelowTop =
        text.y + text.h / 2 + below->baseline +
        engine::runtime().fonts->metrics(engine::FontFace::Mono).ascent() * layout.size;
    const engine::Object* tab = loop().boxes()[1]->object().findChild("typedLetter");
    ASSERT_TRUE(tab != nullptr && tab->activeInScene());
    EXPECT_GE(tab->canvasRect().y, lineBelowTop);
}

TEST_F(FingerGuideTest, TheMapFlashesTypedKeysAndItsSwitchIsKept) {
    prefs.values[storedKeys::keyboardSelectOTG] = storedKeys::physicalKeyboardOn;
    prefs.values[storedKeys::keyboardSecondSelect] = "F";
    start();
    play("orta", 0);
    ASSERT_TRUE(game().keyboardMapShown());
    // Broke: the map took the place of the hint, so nothing said how to tell the app that
    // the keyboard is an F one; the space bar says it now.
    const engine::Label& hint = *game().mapLayoutHint;
    EXPECT_TRUE(hint.object().activeInScene());
    EXPECT_EQ(hint.text().rfind("Klavyen F düzeninde sayılıyor; Q düzenindeyse", 0), 0u)
        << hint.text();
    const engine::Color kTint = capAt("K")->color;
    app->type("k");
    app->frame();
    EXPECT_EQ(loop().judgedCount(), 1);
    EXPECT_EQ(capAt("K")->color, fingerLook::typedRight);
    app->type("q");
    app->frame();
    EXPECT_EQ(capAt("K")->color, kTint);  // one key flashes at a time
    EXPECT_EQ(capAt("Q")->color, fingerLook::typedWrong);
    app->advance(0.5f);
    EXPECT_NE(capAt("Q")->color, fingerLook::typedWrong);

    app->tap("TopMenu/GameMenu/keyboardMap/keyboardMapToggle");
    EXPECT_FALSE(game().keyboardMapShown());
    EXPECT_FALSE(GameMenu::Instance->fingerGuide->activeInScene());
    EXPECT_FALSE(hint.object().activeInScene());
    start();
    play("orta", 0);
    EXPECT_FALSE(game().keyboardMapShown());
    EXPECT_FALSE(game().mainKeyboardPanel->activeInScene());
}

}  // namespace
