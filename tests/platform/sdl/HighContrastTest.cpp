// The high-contrast colours measured where they are painted: on every screen, each text
// stands at least 7:1 against what it lies on, where the usual colours do not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/StoredKeys.h"
#include "engine/Ui.h"
#include "exercise/GameLoop.h"
#include "screens/EndGameMenu.h"
#include "screens/settings/SettingsMenu.h"
#include "tests/platform/sdl/Pictures.h"
#include "tests/support/AppFixture.h"

namespace {

// The relative luminance of a 0xRRGGBB colour, as contrast ratios are reckoned.
double luminance(Uint32 colour) {
    double sum = 0;
    for (const auto& [shift, weight] : {std::pair{16, 0.2126}, {8, 0.7152}, {0, 0.0722}}) {
        const double c = static_cast<double>((colour >> shift) & 0xff) / 255.0;
        sum += weight * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double contrast(Uint32 a, Uint32 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A control that cannot be pressed now (the back key during a level) is dimmed on
// purpose, and contrast rules leave it out.
bool outOfUse(const engine::Object& object) {
    for (const engine::Object* node = &object; node != nullptr; node = node->parent()) {
        const auto* button = node->get<engine::Button>();
        if (button != nullptr && !button->interactable) return true;
    }
    return false;
}

struct Lowest {
    double ratio = 21;
    std::string path;
};

class HighContrast : public AppFixture {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // The lowest contrast of any text on screen now. Within each shown label's rectangle
    // the commonest colour is what the text lies on, and the colour farthest from it is
    // that of its letters where they cover whole pixels. Only texts under the object at
    // path, when given (the screen in front, not the one it covers).
    Lowest lowestTextContrast(const std::string& under = "") {
        engine::Scene& scene = app->scene();
        scene.arrange();
        const pictures::Picture picture =
            pictures::paint(scene, fonts, sdl::WindowUnits{{1280, 720}, {1280, 720}});
        Lowest lowest;
        scene.forEachObject([&](engine::Object& object, int) {
            const auto* label = object.get<engine::Label>();
            if (label == nullptr || !object.activeInScene() || label->text().empty()) return;
            if (!under.empty() && object.path().rfind(under, 0) != 0) return;
            const auto& glyphs = label->layout().glyphs;
            const bool drawn = std::any_of(glyphs.begin(), glyphs.end(), [](const auto& glyph) {
                return glyph.codePoint != U' ';
            });
            if (!drawn || label->color.a <= 0) return;
            if (engine::Scene::effectiveOpacity(object) <= 0.01f || outOfUse(object)) return;
            const engine::Rect box = scene.windowRect(object);
            const int x0 = std::max(0, static_cast<int>(box.x));
            const int y0 = std::max(0, static_cast<int>(box.y));
            const int x1 = std::min(picture.w, static_cast<int>(box.x + box.w));
            const int y1 = std::min(picture.h, static_cast<int>(box.y + box.h));
            std::map<Uint32, int> counts;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) ++counts[picture.at(x, y)];
            }
            if (counts.size() < 2) return;
            const Uint32 ground =
                std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                })->first;
            double farthest = 1;
            for (const auto& [colour, count] : counts) {
                farthest = std::max(farthest, contrast(colour, ground));
            }
            if (farthest < lowest.ratio)
                lowest = {farthest, object.path() + " '" + label->text() + "'"};
        });
        return lowest;
    }

    sdl::SdlFonts fonts;
};

TEST_F(HighContrast, EveryTextStandsSevenToOneOnEveryScreen) {
    app->advance(1);
    // The usual colours keep their quieter texts below that; the measure sees it.
    EXPECT_LT(lowestTextContrast().ratio, 7);

    app->tap("TopMenu/MainMenu/settingsButton");
    app->advance(1);
    app->tap("TopMenu/SettingsMenu/contrastSetting/option1");
    app->advance(1);
    ASSERT_FALSE(app->scene().palette.swaps.empty());
    // The focus ring is wide and bright against the black.
    const engine::Color ring = app->scene().focusRing.color;
    EXPECT_GE(app->scene().focusRing.width, 8);
    const auto channel = [](float value) { return static_cast<Uint32>(std::lround(value * 255)); };
    EXPECT_GE(contrast(channel(ring.r) << 16 | channel(ring.g) << 8 | channel(ring.b), 0), 15);
    const auto expectHigh = [this](const char* where, const std::string& under = "") {
        const Lowest lowest = lowestTextContrast(under);
        EXPECT_GE(lowest.ratio, 7) << where << ": " << lowest.path;
    };
    expectHigh("settings");
    app->tap("TopMenu/SettingsMenu/closeButton");
    app->advance(1);
    expectHigh("main menu");

    play("orta", 0);
    const std::string text = shownText();
    judge(text.substr(0, 1));
    judge("#");  // a wrong key: its box is red under dark letters
    app->advance(0.1f);
    expectHigh("typing");

    judge(text.substr(2));
    app->advance(1);
    ASSERT_TRUE(results().shown());
    expectHigh("results", "root/TopMenu/EndGameMenu");
}

// Broke: the next character's box blinks between white and a light grey, both lost on the
// white card; lit, it carries an edge that stands 3:1 against the card.
TEST_F(HighContrast, TheNextCharactersBoxShowsOnTheWhiteCard) {
    prefs.setString(storedKeys::highContrast, storedKeys::highContrastOn);
    start();
    play("orta", 0);
    judge(shownText().substr(0, 3));
    const engine::Image& box = *GameLoop::Instance->boxes().back();
    if (box.color.r > 0.9f) app->advance(0.4f);  // the blink's white half
    ASSERT_LT(box.color.r, 0.9f);
    engine::Scene& scene = app->scene();
    scene.arrange();
    const pictures::Picture picture =
        pictures::paint(scene, fonts, sdl::WindowUnits{{1280, 720}, {1280, 720}});
    const engine::Rect rect = scene.windowRect(box.object());
    const int middle = static_cast<int>(rect.y + rect.h / 2);
    const Uint32 edge = picture.at(static_cast<int>(rect.x) + 1, middle);
    const Uint32 card =
        picture.at(static_cast<int>(rect.x + rect.w) + 4, static_cast<int>(rect.y) - 4);
    EXPECT_GE(contrast(edge, card), 3) << std::hex << edge << " on " << card;
}

// A look kept in the store is on the scene from the first frame after a start.
TEST_F(HighContrast, TheStoredLookHoldsFromTheFirstFrame) {
    prefs.setString(storedKeys::highContrast, storedKeys::highContrastOn);
    prefs.setString(storedKeys::textSize, "150");
    start();
    EXPECT_FALSE(app->scene().palette.swaps.empty());
    EXPECT_EQ(app->scene().textScale, 1.5f);
    app->advance(1);
    EXPECT_GE(lowestTextContrast().ratio, 7);
}

}  // namespace
