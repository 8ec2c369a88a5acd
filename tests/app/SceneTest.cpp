// The scene built in code: its wiring, its keys, and its layout at the window sizes the
// app supports.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdvertOverlay.h"
#include "app/Scene.h"
#include "content/CharacterTables.h"
#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "engine/Utf8.h"
#include "exercise/GameLoop.h"
#include "keyboard/buttonCell.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/EndGameMenu.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/ProgressMenu.h"
#include "screens/TopMenu.h"
#include "screens/WaitMenu.h"
#include "screens/levelCell.h"
#include "screens/settings/Look.h"

using engine::Object;
using engine::Rect;
using engine::Vec2;

namespace {

// Builds the whole scene on a headless platform but does not start it. Each test calls app.start()
// itself, so that a test can also look at the scene as it was built. The screens' Instance
// pointers, and with them game(), are used only after that call. Layout checks set a window size,
// put a screen into a known state, let a frame run and then read rectangles from the scene.
class SceneBuild : public ::testing::Test {
  protected:
    // Declared before the scene reference, which is bound to a scene the platform hands out:
    // members are initialised in the order of declaration.
    headless::HeadlessPlatform app;
    engine::Scene& scene = app.scene();

    SceneBuild() { buildScene(scene); }

    Object& at(const std::string& path) { return app.object(path); }
    GameMenu& game() { return *GameMenu::Instance; }

    // Taps an object where it is drawn now (grids place new cells when they arrange).
    void tap(Object& object) {
        scene.arrange();
        // The press goes to a point in the window, not to the object itself, so whatever lies on
        // top at the object's centre gets it, as it would with a finger.
        const Rect box = scene.windowRect(object);
        scene.pointerDown(0, {box.x + box.w / 2, box.y + box.h / 2});
        scene.pointerUp(0, {box.x + box.w / 2, box.y + box.h / 2});
    }

    // Shows exactly the screens named, with nothing fading.
    void showOnly(std::initializer_list<const char*> screens) {
        for (Object* screen : at("TopMenu").children()) {
            // Only children with a Group count as screens. The others under TopMenu, such as the
            // game loop object, keep the state they have.
            if (screen->get<engine::Group>() == nullptr) continue;
            const bool shown =
                std::find(screens.begin(), screens.end(), screen->name()) != screens.end();
            screen->setActive(shown);
            // A fade may have left the opacity below 1, which would make a screen that is switched
            // on look faint or invisible to the checks.
            screen->get<engine::Group>()->opacity = 1;
        }
    }
    // One state to look at, with the name used in failure messages. apply runs again at each
    // window size, so it has to work repeatedly and after the other setups.
    struct Setup {
        const char* name;
        std::function<void()> apply;
    };
    // Every screen in each of its states, with a few list cells, a long level text and a
    // history (filled here) with something on every line of the progress screen. The
    // scene must be started; the history is forgotten when the fixture ends.
    std::vector<Setup> everyScreen(progress::History& history) {
        // Plain pointers, because the closures returned below copy what they use and run after
        // this function has ended. Only the history is held by reference, so the caller must keep
        // it alive as long as the setups.
        GameMenu* menu = &game();
        LevelMenu* list = LevelMenu::Instance;
        // A few cells of each kind, as the level list makes them.
        for (int i = 0; i < 30; ++i) {
            scene.instantiate(*list->cellLevelTemplate, *list->contentRect).setActive(true);
        }
        menu->mainText->setText("KKK AAA MMM EEE LLL İİİ YYY UUU ŞŞŞ ÜÜÜ TTT");
        // A history with something on every line of the progress screen: levels on more days
        // than the chart has points, and more kinds of mistakes than it lists.
        for (int day = 0; day < 100; ++day) {
            // 86400 seconds make a day, so the hundred levels fall on a hundred days in a row. The
            // largest time is 1,600,000,000 + 99 * 86400 = 1,608,553,600, which still fits a
            // 32-bit int.
            progress::PlayedLevel played{"orta", 0, 'F', false, 1'600'000'000 + day * 86400,
                                         3000,   0, 0,   {}};
            for (const char* given : {"ş", "ğ", "ü", "ö", "ç", "ı", "i", " ", "x"}) {
                played.keys.push_back({" ", given, 0.5f});
                played.keys.push_back({"a", "a", 0.5f});
            }
            // Nine rounds of two entries give 18 keys for each level, so total is 18 and right is
            // 9.
            played.total = static_cast<int>(played.keys.size());
            played.right = played.total / 2;
            history.record(played);
        }

        // Sets every panel on each call, the ones to hide as well, so nothing is left over from
        // the typing state shown before. "physical" with "map" means a physical keyboard with the
        // on-screen keys still drawn as a map.
        auto typing = [this, menu](bool main, bool shift, bool digits, bool physical,
                                   bool map = false) {
            showOnly({"GameMenu"});
            menu->mainKeyboardPanel->setActive(main);
            menu->shiftGroupPanel->setActive(shift);
            menu->numberKeyboardPanel->setActive(digits);
            menu->labelTextParent->setActive(physical && !map);
            // The text comes down to 90 only where no keys are drawn, with a physical keyboard and
            // no map. In the other states it stays at 310, clear of the keys.
            menu->mainTextRect->rect.anchoredPosition = {0, physical && !map ? 90.0f : 310.0f, 0};
            // The finger guide with its longest name, shown with any keyboard; the map's
            // switch with a physical keyboard.
            menu->fingerGuide->setActive(!physical || map);
            menu->fingerGuide->findChild("fingerName")
                ->get<engine::Label>()
                ->setText("sol işaret parmağı, Shift için sağ serçe parmağı");
            menu->keyboardMapToggle->setActive(physical);
        };
        auto progressScreen = [&history](bool withHistory, ProgressMenu::HeatBy by) {
            // Set before OnOpen, so that the screen opens on the history meant, with null standing
            // for none. showOnly merely switches the screen on, which is why OnOpen is called by
            // hand.
            progress::History::Instance = withHistory ? &history : nullptr;
            ProgressMenu::Instance->OnOpen(0);
            ProgressMenu::Instance->OnClickHeatBy(by);
        };
        // The order matters, as some setups build on the state left by the one before. Keep the
        // word entry setup directly ahead of the first typing setup.
        return {
            {"main menu", [=, this] { showOnly({"MainMenu"}); }},
            {"level list",
             [=, this] {
                 showOnly({"LevelMenu"});
                 list->wordEntryPanel->setActive(true);
             }},
            {"word entry",
             [=, this] {
                 showOnly({"LevelMenu"});
                 list->wordEntryPanel->setActive(true);
                 list->wordKeyboardPanel->setActive(true);
                 list->contentRect->setActive(false);
                 // Both screens share one keyboard. It is moved under the word entry panel here,
                 // and the next setup moves it back.
                 menu->mainKeyboardParent->setParent(*list->wordKeyboardPanel);
                 menu->mainKeyboardPanel->setActive(true);
                 menu->shiftGroupPanel->setActive(true);
             }},
            {"typing, main keyboard and shift",
             [=, this] {
                 // Takes the keyboard back from the word entry panel before it is shown. The
                 // typing setups further down do not do this themselves and rely on it having been
                 // done.
                 menu->mainKeyboardParent->setParent(menu->object());
                 typing(true, true, false, false);
             }},
            {"typing, digits", [=, this] { typing(false, false, true, false); }},
            {"typing, physical keyboard", [=, this] { typing(false, false, false, true); }},
            {"typing, keyboard map", [=, this] { typing(true, false, false, true, true); }},
            {"typing, digits map", [=, this] { typing(false, false, true, true, true); }},
            {"results", [=, this] { showOnly({"EndGameMenu"}); }},
            {"wait", [=, this] { showOnly({"WaitMenu"}); }},
            {"progress, no history",
             [=, this] {
                 showOnly({"ProgressMenu"});
                 progressScreen(false, ProgressMenu::HeatBy::Errors);
             }},
            {"progress, a long history",
             [=, this] {
                 showOnly({"ProgressMenu"});
                 progressScreen(true, ProgressMenu::HeatBy::Errors);
             }},
            // Broke: on an upright phone each key's "0,50 sn" ran over its neighbours.
            {"progress, the heat map by slowness",
             [=, this] {
                 showOnly({"ProgressMenu"});
                 progressScreen(true, ProgressMenu::HeatBy::Slowness);
             }},
        };
    }
    // The history given to everyScreen is a local of the test and is gone by now, so Instance
    // would point at a dead object. The body of a destructor runs before the members are
    // destroyed, so the platform too is torn down with the pointer cleared.
    ~SceneBuild() override { progress::History::Instance = nullptr; }
    // Controls, texts and the level text card lie apart and inside the window on every
    // screen at each window size, each text inside its own element.
    void expectControlsApart(const std::vector<Setup>& setups, const std::vector<Vec2>& windows);
};

// Two boxes count as overlapping only when they share more than half a unit both across and down,
// so neighbours that touch or differ by rounding pass. With a box ending at x = 100, one starting
// at 99.6 is still apart (100.1 < 100 is false), while one starting at 99 overlaps (99.5 < 100).
bool overlaps(const Rect& a, const Rect& b) {
    const float slack = 0.5f;
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h &&
           b.y + slack < a.y + a.h;
}

// The walk starts at the parent, so an object is not its own ancestor. Callers that want to allow
// the object itself compare for that separately.
bool isAncestor(const Object& ancestor, const Object& object) {
    for (const Object* node = object.parent(); node != nullptr; node = node->parent()) {
        if (node == &ancestor) return true;
    }
    return false;
}

// Key cells are asked for by their own component as well, so a key counts as a control whether or
// not it also carries a Button.
bool clickable(const Object& object) {
    return object.get<engine::Button>() != nullptr || object.get<buttonCell>() != nullptr;
}

}  // namespace

TEST_F(SceneBuild, WiresEveryFieldToTheObjectNamedAfterIt) {
    // The screens that start inactive are the ones TopMenu switches on.
    std::vector<std::string> listed;
    // Read before app.start(), because the state in which the screens were built is what counts
    // here. The comparison below fixes the order of the list as well as its members.
    for (Object* screen : at("TopMenu").get<TopMenu>()->menuList) {
        EXPECT_FALSE(screen->activeSelf()) << screen->name();
        listed.push_back(screen->name());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"LevelMenu", "GameMenu", "EndGameMenu", "WaitMenu",
                                                "ProgressMenu", "SettingsMenu", "ProfileMenu",
                                                "ExamMenu", "ExamScreen", "ExamResults"}));
    app.start();

    for (const char* name :
         {"MainMenu", "LevelMenu", "GameMenu", "EndGameMenu", "WaitMenu", "ProgressMenu"}) {
        EXPECT_NE(at(std::string("TopMenu/") + name).get<engine::Group>(), nullptr) << name;
    }
    ASSERT_NE(MainMenu::Instance, nullptr);
    EXPECT_EQ(MainMenu::Instance->group, at("TopMenu/MainMenu").get<engine::Group>());
    EXPECT_EQ(MainMenu::Instance->uiScaler, scene.root().get<engine::UiScaler>());
    EXPECT_EQ(scene.root().get<engine::UiScaler>()->designResolution, (Vec2{1920, 1080}));

    // Turns a component into the object that carries it. A null component gives a null object, so
    // an unset field is reported by name in the loop below instead of crashing while the table is
    // built.
    auto objectOf = [](const engine::Component* component) -> const Object* {
        return component == nullptr ? nullptr : &component->object();
    };
    const GameMenu& menu = game();
    const LevelMenu& list = *LevelMenu::Instance;
    const EndGameMenu& results = *EndGameMenu::Instance;
    const WaitMenu& wait = *WaitMenu::Instance;
    // Pairs each field with the name its object must have. A name may come twice: mainText and
    // mainTextRect are a component and an object of the same element, and both cell templates are
    // objects named levelCell.
    const std::vector<std::pair<std::string, const Object*>> fields = {
        {"mainText", objectOf(menu.mainText)},
        {"mainText", menu.mainTextRect},
        {"mainKeyboardPanel", menu.mainKeyboardPanel},
        {"mainKeyboardParent", menu.mainKeyboardParent},
        {"shiftGroupPanel", menu.shiftGroupPanel},
        {"numberKeyboardPanel", menu.numberKeyboardPanel},
        {"colorBackgroundParent", menu.colorBackgroundParent},
        {"colorBackgroundTemplate", menu.colorBackgroundTemplate},
        {"labelTextParent", menu.labelTextParent},
        {"numberText", objectOf(menu.numberText)},
        {"keyboardSelectText", objectOf(menu.keyboardSelectText)},
        {"keyboardSecondSelectText", objectOf(menu.keyboardSecondSelectText)},
        {"contentRect", list.contentRect},
        {"levelCell", list.cellLevelTemplate},
        {"levelCell", list.cellLevelWordTemplate},
        {"wordEntryPanel", list.wordEntryPanel},
        {"wordInput", objectOf(list.wordInput)},
        {"wordKeyboardPanel", list.wordKeyboardPanel},
        {"backButton", list.backButton},
        {"trueText", objectOf(results.trueText)},
        {"sumText", objectOf(results.sumText)},
        {"rateText", objectOf(results.rateText)},
        {"nextButton", objectOf(results.nextButton)},
        {"image", objectOf(wait.image)},
    };
    for (const auto& [name, object] : fields) {
        // Has to be an ASSERT, since the next line reads through the pointer.
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->name(), name);
    }
    EXPECT_EQ(menu.group, at("TopMenu/GameMenu").get<engine::Group>());
    EXPECT_EQ(list.group, at("TopMenu/LevelMenu").get<engine::Group>());
    EXPECT_EQ(results.group, at("TopMenu/EndGameMenu").get<engine::Group>());
    EXPECT_EQ(wait.group, at("TopMenu/WaitMenu").get<engine::Group>());

    // The layout controls: image 0 is the F control, image 1 the Q control.
    ASSERT_EQ(menu.keyboardSelectImageList.size(), 2u);
    EXPECT_EQ(objectOf(menu.keyboardSelectImageList[0])->name(), "keyboardSelectF");
    EXPECT_EQ(objectOf(menu.keyboardSelectImageList[1])->name(), "keyboardSelectQ");
    EXPECT_EQ(objectOf(menu.keyboardSecondSelectText)->parent()->name(),
              "keyboardSecondSelectToggle");
    EXPECT_EQ(objectOf(menu.keyboardSelectText)->parent()->name(), "otgToggle");
    EXPECT_GE(wait.spriteArray.size(), 5u);
    EXPECT_EQ(list.wordInput->characterLimit, 40);
    ASSERT_NE(list.wordInput->object().findChild("text"), nullptr);
    ASSERT_NE(list.wordInput->object().findChild("placeholder"), nullptr);

    // The box template sits in the box parent, which lies exactly over the level text.
    EXPECT_EQ(menu.colorBackgroundTemplate->parent(), menu.colorBackgroundParent);
    EXPECT_FALSE(menu.colorBackgroundTemplate->activeSelf());
    EXPECT_EQ(menu.colorBackgroundParent->canvasRect(), menu.mainTextRect->canvasRect());
    EXPECT_EQ(menu.mainText->settings.face, engine::FontFace::Mono);

    for (const char* name : {"GameLoop", "InterstitialAds", "VideoAds", "noticeToast"}) {
        EXPECT_NE(at("TopMenu").findChild(name), nullptr) << name;
    }
    EXPECT_EQ(at("TopMenu").children().back()->name(), "noticeToast");

    // Every button but the key cells' and the level cells' (which wire their own) acts.
    scene.forEachObject([&](Object& object, int) {
        auto* button = object.get<engine::Button>();
        if (button == nullptr || object.get<buttonCell>() != nullptr) return;
        // A button is excused when it sits on a level cell or is a direct child of one. Placed any
        // deeper in the cell, it would be required to have an action here.
        const bool inCell =
            object.get<levelCell>() != nullptr ||
            (object.parent() != nullptr && object.parent()->get<levelCell>() != nullptr);
        if (!inCell) {
            EXPECT_TRUE(static_cast<bool>(button->onClick)) << object.path();
        }
    });
    for (const char* category :
         {"orta", "ust", "alt", "alistirma", "buyukKucuk", "sayilar", "kelimeleriSenBelirle"}) {
        EXPECT_TRUE(clickable(at(std::string("TopMenu/MainMenu/") + category))) << category;
    }
}

// One long walk through the app: each tap needs the screen that the step before it left in view,
// so steps cannot be dropped or reordered singly.
TEST_F(SceneBuild, ButtonsOfEachScreenReachTheirOperations) {
    app.start();
    // A button of each screen, pressed where the screen is in view, moves the app on.
    app.tap("TopMenu/MainMenu/ust");
    EXPECT_EQ(MainMenu::Instance->selectLevel, "ust");
    // Screens change over time. Without this wait the level list might not yet be shown, nor its
    // buttons be in reach of the next tap.
    app.advance(2);
    ASSERT_TRUE(LevelMenu::Instance->shown());
    app.tap("TopMenu/LevelMenu/backButton");
    app.advance(1);
    EXPECT_TRUE(MainMenu::Instance->shown());
    EXPECT_FALSE(LevelMenu::Instance->shown());

    app.tap("TopMenu/MainMenu/orta");
    app.advance(2);
    ASSERT_FALSE(LevelMenu::Instance->cells().empty());
    // Cells are made while the app runs, so this one is taken from the list and tapped through the
    // fixture, which arranges the grid before it reads the cell's place.
    tap(LevelMenu::Instance->cells()[0]->object());
    app.advance(1);
    ASSERT_TRUE(game().shown());
    app.tap("TopMenu/GameMenu/keyboardSelectQ");
    EXPECT_EQ(app.runtime().prefs->getString(storedKeys::keyboardSelect), "Q");
    app.tap("TopMenu/GameMenu/keyboardSelectF");
    EXPECT_EQ(app.runtime().prefs->getString(storedKeys::keyboardSelect), "F");
    app.tap("TopMenu/GameMenu/keyboardSecondSelectToggle");
    EXPECT_EQ(app.runtime().prefs->getString(storedKeys::keyboardSecondSelect), "F");
    app.tap("TopMenu/GameMenu/otgToggle");
    EXPECT_EQ(app.runtime().prefs->getString(storedKeys::keyboardSelectOTG), "OTG");
    // A second press switches the physical keyboard off again, so the screen is closed in the mode
    // it was opened in.
    app.tap("TopMenu/GameMenu/otgToggle");
    app.tap("TopMenu/GameMenu/closeButton");
    app.advance(1);
    EXPECT_TRUE(LevelMenu::Instance->shown());
    EXPECT_FALSE(game().shown());
}

TEST_F(SceneBuild, PanelsShownForEachCategoryOfferEveryCharacterOfItsLevels) {
    app.start();
    const GameLoop& loop = *GameLoop::Instance;
    const std::set<std::string> upperEntries(loop.upperLetterList.begin(),
                                             loop.upperLetterList.end());

    // Every key cell's first child is named after an upper-case entry, which its label shows.
    std::set<Object*> seen;
    for (buttonCell* cell : game().buttonCellList) {
        Object& key = cell->object();
        EXPECT_EQ(key.name(), "buttonCell");
        // insert reports false for an object already in the set, which catches a cell listed
        // twice.
        EXPECT_TRUE(seen.insert(&key).second) << "listed twice";
        ASSERT_FALSE(key.children().empty());
        Object& first = *key.children().front();
        EXPECT_TRUE(upperEntries.count(first.name())) << first.name();
        EXPECT_NE(first.get<engine::Label>(), nullptr) << first.name();
        EXPECT_NE(key.get<engine::Image>(), nullptr);
    }
    // ... and every key cell of the three panels is listed.
    size_t keyCount = 0;
    scene.forEachObject(
        [&](Object& object, int) { keyCount += object.get<buttonCell>() != nullptr; });
    // With duplicates ruled out above, equal counts mean that no key cell of the scene is missing
    // from the list. A cell left out would be passed over by the other checks that go through
    // buttonCellList.
    EXPECT_EQ(keyCount, game().buttonCellList.size());

    // Gathers the entries a user can reach with the given panels open. A cell belongs to a panel
    // at any depth beneath it, and its entry is the name of its first child. Being a set, the
    // result holds an entry once even if several keys carry it.
    auto entriesUnder = [&](std::initializer_list<const Object*> panels) {
        std::set<std::string> entries;
        for (buttonCell* cell : game().buttonCellList) {
            for (const Object* panel : panels) {
                if (isAncestor(*panel, cell->object()))
                    entries.insert(cell->object().children().front()->name());
            }
        }
        return entries;
    };
    const GameMenu& menu = game();
    const std::set<std::string> mainKeys = entriesUnder({menu.mainKeyboardPanel});
    const std::set<std::string> withShift =
        entriesUnder({menu.mainKeyboardPanel, menu.shiftGroupPanel});
    const std::set<std::string> digitKeys = entriesUnder({menu.numberKeyboardPanel});
    // States which panels each category may count on: digits alone for "sayilar", the shift key in
    // addition for "buyukKucuk", the main panel alone for the rest.
    const std::vector<std::pair<std::string, const std::set<std::string>*>> shown = {
        {"orta", &mainKeys},      {"ust", &mainKeys},         {"alt", &mainKeys},
        {"alistirma", &mainKeys}, {"buyukKucuk", &withShift}, {"sayilar", &digitKeys},
    };
    for (const auto& [category, keys] : shown) {
        EXPECT_TRUE(keys->count("back")) << category;
        for (const std::string& level : loop.levelDictionary.at(category)) {
            // Splits the level into whole characters, since Turkish letters take more than one
            // byte in UTF-8. Cells are named after upper-case entries, so a lower-case letter is
            // looked up by its partner, "k" as "K". A character without a partner is looked up as
            // it stands.
            for (const std::string& unit : engine::utf8::units(level)) {
                const std::string* upper = loop.LowerUpperLetterDictionary.find(unit);
                const std::string entry = upper != nullptr ? *upper : unit;
                EXPECT_TRUE(keys->count(entry)) << category << " needs '" << entry << "'";
            }
        }
    }
    // Where keys start in lower case a shift key is at hand, and the whole alphabet for
    // the user's own words.
    EXPECT_EQ(entriesUnder({menu.shiftGroupPanel}), (std::set<std::string>{"shift"}));
    for (const std::string& entry : loop.upperLetterList)
        EXPECT_TRUE(withShift.count(entry)) << entry;
}

// Works in two passes for each window and setup. The first walks the scene, collects the visible
// part of every control, text and card, and checks that texts stay within their elements. The
// second checks each collected part against the window, against whatever covers it and against the
// parts after it. Failures name the setup and the window size, because the same objects are
// visited many times.
void SceneBuild::expectControlsApart(const std::vector<Setup>& setups,
                                     const std::vector<Vec2>& windows) {
    for (const Vec2 window : windows) {
        scene.setWindowSize(window);
        for (const Setup& setup : setups) {
            setup.apply();
            // The frame lets the app react to the state just set, and arranging then settles the
            // positions. Rectangles read earlier could still belong to the previous setup or
            // window size.
            app.frame();
            scene.arrange();
            const std::string where = std::string(setup.name) + " at " +
                                      std::to_string(int(window.x)) + "x" +
                                      std::to_string(int(window.y));
            // What must stay apart: controls, texts and the level text card.
            std::vector<std::pair<Object*, Rect>> parts;
            scene.forEachObject([&](Object& object, int) {
                if (!object.activeInScene()) return;
                const auto* label = object.get<engine::Label>();
                // An empty or wholly transparent label shows nothing, so it may lie anywhere.
                const bool text = label != nullptr && !label->text().empty() && label->color.a > 0;
                if (!clickable(object) && !text && object.name() != "textCard") return;
                Rect box = scene.windowRect(object);
                // Cells scrolled out of a viewport are clipped away.
                for (Object* node = object.parent(); node != nullptr; node = node->parent()) {
                    // Cuts the box down to each scrolling viewport above it, nested ones included.
                    // With a viewport ending at y = 600, a cell from 580 to 660 keeps a height of
                    // 20. One from 610 to 690 comes out as 600 - 610, is held at zero and is
                    // dropped below.
                    if (node->get<engine::ScrollRect>() == nullptr) continue;
                    const Rect clip = scene.windowRect(*node);
                    const float x0 = std::max(box.x, clip.x), y0 = std::max(box.y, clip.y);
                    const float x1 = std::min(box.x + box.w, clip.x + clip.w);
                    const float y1 = std::min(box.y + box.h, clip.y + clip.h);
                    box = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                }
                if (box.w <= 0 || box.h <= 0) return;
                if (text) {
                    // The text itself stays inside its element, as laid out to be drawn.
                    const engine::TextLayout layout = label->layout();
                    const Rect own = object.canvasRect();
                    // Vertices are measured from the element's pivot, so adding width * pivot.x
                    // makes the left edge zero. In an element 200 wide with its pivot at 0.5, a
                    // vertex at -90 lands at 10. The starting values are the wrong way round on
                    // purpose of the min and max, so a text without vertices passes. Only the
                    // spread across is checked.
                    float left = own.w, right = 0;
                    for (const engine::Vec3& vertex : layout.vertices) {
                        left = std::min(left, vertex.x + own.w * object.rect.pivot.x);
                        right = std::max(right, vertex.x + own.w * object.rect.pivot.x);
                    }
                    EXPECT_TRUE(left >= -1 && right <= own.w + 1)
                        << object.path() << " '" << label->text() << "' spills out, " << where;
                }
                parts.emplace_back(&object, box);
            });
            // A blank screen would pass all the checks below without testing anything. A failure
            // here leaves the whole function, so the remaining setups and sizes are not tried.
            ASSERT_FALSE(parts.empty()) << where;
            for (size_t i = 0; i < parts.size(); ++i) {
                const auto& [object, box] = parts[i];
                EXPECT_TRUE(box.x >= -0.5f && box.y >= -0.5f && box.x + box.w <= window.x + 0.5f &&
                            box.y + box.h <= window.y + 0.5f)
                    << object->path() << " leaves the window, " << where;
                // Only the centre is probed, the point where the fixture's tap would press. A hit
                // on something inside the control, such as its label, is as good as one on the
                // control itself.
                if (clickable(*object)) {
                    // Nothing covers a control where it is pressed.
                    Object* hit = scene.hitTest({box.x + box.w / 2, box.y + box.h / 2});
                    EXPECT_TRUE(hit == object || (hit != nullptr && isAncestor(*object, *hit)))
                        << object->path() << " is covered by " << (hit ? hit->path() : "nothing")
                        << ", " << where;
                }
                // Starting at i + 1 takes each pair once. The exception for the level text further
                // down recognises only the card at i and the text at j, so the card has to come
                // before the text in the walk over the scene.
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    Object* other = parts[j].first;
                    // A control and the things inside it share the same place by design, a button
                    // and its label for instance.
                    if (isAncestor(*object, *other) || isAncestor(*other, *object)) continue;
                    // The level text is meant to lie on its card.
                    if (object->name() == "textCard" && other == game().mainTextRect) continue;
                    EXPECT_FALSE(overlaps(box, parts[j].second))
                        << object->path() << " overlaps " << other->path() << ", " << where;
                }
            }
        }
    }
}

TEST_F(SceneBuild, ControlsNeitherOverlapNorLeaveTheWindowAtAnySize) {
    app.start();
    // Lives in the test because the setups refer to it until the last window has been checked. The
    // fixture's destructor then clears the pointer to it.
    progress::History history;
    // Desktop windows, a phone on its side, upright phones from the narrowest on, and an
    // upright tablet.
    expectControlsApart(everyScreen(history), {{800, 600},
                                               {1280, 720},
                                               {1920, 1080},
                                               {3840, 2160},
                                               {2560, 1080},
                                               {915, 412},
                                               {360, 640},
                                               {412, 915},
                                               {430, 932},
                                               {390, 700},
                                               {768, 1024}});
}

TEST_F(SceneBuild, TheLargestTextSizeStaysApartOnEveryShape) {
    app.start();
    const auto& subtitle = *at("TopMenu/MainMenu/header/subtitle").get<engine::Label>();
    const float usual = subtitle.layout().size;
    // Stored first, because applyLook is given only the scene and no size. The check that follows
    // asks for more than 1.2 times the usual size and not for double, as a text grows only as far
    // as its place allows: from 20 it must get past 24.
    app.runtime().prefs->setString(storedKeys::textSize, "200");
    settings::applyLook(scene);
    // Larger where its place has room, as far as it has.
    EXPECT_GT(subtitle.layout().size, usual * 1.2f);
    progress::History history;
    // A desktop window, the browser's smaller one, an upright phone, the phone on its side.
    expectControlsApart(everyScreen(history),
                        {{1280, 720}, {800, 600}, {412, 915}, {360, 640}, {915, 412}});
}

// Broke: list cells, the heat map's rates and the cards' descriptions on phones shrank
// their letters to 7 to 11 window units.
TEST_F(SceneBuild, NoTextIsDrawnSmallerThanTwelveWindowUnits) {
    app.start();
    progress::History history;
    const std::vector<Setup> setups = everyScreen(history);
    // A desktop window, an upright phone, the phone on its side and an upright tablet.
    for (const Vec2 window : {Vec2{1280, 720}, Vec2{412, 915}, Vec2{915, 412}, Vec2{820, 1180}}) {
        scene.setWindowSize(window);
        for (const Setup& setup : setups) {
            setup.apply();
            app.frame();
            scene.arrange();
            scene.forEachObject([&](Object& object, int) {
                const auto* label = object.get<engine::Label>();
                if (label == nullptr || !object.activeInScene() || label->text().empty()) return;
                // A figure that gives way for want of room is not drawn at all.
                if (label->layout().glyphs.empty()) return;
                // The label's own colour is not enough: a parent that has faded out hides it too,
                // and effectiveOpacity takes that into account.
                if (label->color.a <= 0 || engine::Scene::effectiveOpacity(object) <= 0) return;
                // The layout gives the size in canvas units, and the scene's scale turns it into
                // window units. A size of 24 at a scale of 0.5 is exactly 12 and passes. The 0.01
                // absorbs rounding.
                EXPECT_GE(label->layout().size * scene.scale(), 12 - 0.01f)
                    << object.path() << " '" << label->text() << "', " << setup.name << " at "
                    << window.x << "x" << window.y;
            });
        }
    }
}

TEST_F(SceneBuild, ResultsBackdropKeepsTheKeysBeneathFromBeingPressed) {
    app.start();
    // Both screens are on together, the results above the game, so the keys are present and active
    // underneath while the pointer is tested.
    showOnly({"GameMenu", "EndGameMenu"});
    game().mainKeyboardPanel->setActive(true);
    buttonCell* key = game().buttonCellList.front();
    const Rect box = scene.windowRect(key->object());
    // The results screen takes the pointer: its backdrop, or the card over the keys.
    const engine::Object* hit = scene.hitTest({box.x + box.w / 2, box.y + box.h / 2});
    ASSERT_NE(hit, nullptr);
    while (hit->parent() != nullptr && hit->name() != "EndGameMenu") hit = hit->parent();
    // The climb ends at the results screen or, failing that, at the root. Any other name here
    // means that the press went past the results to something outside them.
    EXPECT_EQ(hit->name(), "EndGameMenu");
}

TEST_F(SceneBuild, HighlightBoxesSitUnderTheirCharactersWhereverTheTextIsPlaced) {
    app.start();
    app.tap("TopMenu/MainMenu/orta");
    app.advance(2);
    ASSERT_FALSE(LevelMenu::Instance->cells().empty());
    tap(LevelMenu::Instance->cells()[1]->object());
    app.advance(1);
    ASSERT_TRUE(game().shown());

    // Wide and tall, on-screen keys and physical keyboard.
    for (const Vec2 window : {Vec2{1280, 720}, Vec2{412, 915}}) {
        scene.setWindowSize(window);
        for (bool physical : {false, true}) {
            // Tapped only when the mode differs from the one wanted. Each round after the first
            // needs the tap, since the one before it ended in the opposite mode.
            if (game().isOTG != physical) app.tap("TopMenu/GameMenu/otgToggle");
            app.frame();
            GameLoop& loop = *GameLoop::Instance;
            for (const std::string& key : {std::string("A"), std::string("X"), std::string("E")}) {
                loop.keyDownParent(key);
            }
            // Lets the app take in the three keys before the text and the boxes are measured.
            app.frame();
            const engine::TextLayout layout = game().mainText->layout();
            const Rect text = game().mainTextRect->canvasRect();
            // Four boxes in every round, though each round presses three more keys: boxes from an
            // earlier round must not pile up. It is an ASSERT because the loop below reads
            // vertices for as many characters as there are boxes.
            ASSERT_EQ(loop.boxes().size(), 4u);
            for (size_t i = 0; i < loop.boxes().size(); ++i) {
                const Rect box = loop.boxes()[i]->object().canvasRect();
                // Each character has four vertices in a row, so box 2 belongs to vertices 8 to 11.
                // Within a quad the code reads the left edge from corner 0, the right edge from
                // corner 1 and the bottom from corner 3.
                const engine::Vec3* quad = &layout.vertices[4 * i];
                // The vertices lie around the middle of the text element, so its centre is added
                // to bring them into the canvas units used by the box.
                const float glyphLeft = text.x + text.w / 2 + quad[0].x;
                const float glyphRight = text.x + text.w / 2 + quad[1].x;
                const float glyphBottom = text.y + text.h / 2 + quad[3].y;
                EXPECT_NEAR(box.x + box.w / 2, (glyphLeft + glyphRight) / 2, 0.5f)
                    << i << " physical " << physical;
                // In canvas units y is the lower edge of the box, hence the comparison with the
                // glyph's bottom. windowRect, used in the other tests, counts down from the top of
                // the window. The bottom may be off by 4 units, the centre and width by only half
                // a unit.
                EXPECT_NEAR(box.y, glyphBottom, 4.0f) << i << " physical " << physical;
                EXPECT_NEAR(box.w, glyphRight - glyphLeft, 0.5f);
            }
        }
    }
}

TEST_F(SceneBuild, NoticeToastShowsTheLatestNoticeForSixSeconds) {
    app.start();
    Object& toast = at("TopMenu/noticeToast");
    const engine::Label& text = *toast.findChild("noticeText")->get<engine::Label>();
    EXPECT_FALSE(toast.activeSelf());
    app.runtime().notify("first");
    app.runtime().notify("Tercih dosyası okunamadı");
    // Both notices arrive before this frame, and only the later one may be seen once it has run.
    app.frame();
    EXPECT_TRUE(toast.activeSelf());
    EXPECT_EQ(text.text(), "Tercih dosyası okunamadı");
    app.advance(4);
    // A new notice starts its own six seconds.
    app.runtime().notify("yeni");
    // Eight seconds have passed since the first notices but four since "yeni". Had the old time
    // kept running, the toast would have gone after six.
    app.advance(4);
    EXPECT_TRUE(toast.activeSelf());
    EXPECT_EQ(text.text(), "yeni");
    // Brings the age of "yeni" to 6.1 seconds, just past its six.
    app.advance(2.1f);
    EXPECT_FALSE(toast.activeSelf());
}

TEST_F(SceneBuild, UprightPhonesGetKeysAndCategoryNamesLargeEnoughForFingersAndEyes) {
    app.start();
    GameMenu& menu = game();
    for (const Vec2 window :
         {Vec2{360, 640}, Vec2{360, 780}, Vec2{390, 844}, Vec2{412, 915}, Vec2{430, 932}}) {
        scene.setWindowSize(window);
        const std::string where =
            std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
        showOnly({"GameMenu"});
        // All three panels are on together so that one pass measures every listed key. Only sizes
        // are read in that loop, so it does not matter whether the panels cover each other.
        menu.mainKeyboardPanel->setActive(true);
        menu.shiftGroupPanel->setActive(true);
        menu.numberKeyboardPanel->setActive(true);
        for (buttonCell* cell : menu.buttonCellList) {
            const Rect key = scene.windowRect(cell->object());
            EXPECT_GE(key.w, 28) << cell->object().children().front()->name() << " at " << where;
            EXPECT_GE(key.h, 40) << cell->object().children().front()->name() << " at " << where;
        }
        // The keyboard spans the width at the bottom but for a margin from the window's
        // edges (broke: the outer keys touched them), the level text sits above it.
        const Rect keyboard = scene.windowRect(*menu.mainKeyboardParent);
        // Together these leave a narrow band. At 360 wide the keyboard must be wider than 349.2,
        // which leaves less than 10.8 for both margins, yet the left one has to exceed 3. The
        // centre check keeps the two margins alike.
        EXPECT_GT(keyboard.x, 3) << where;
        EXPECT_NEAR(keyboard.x + keyboard.w / 2, window.x / 2, 0.5f) << where;
        EXPECT_GT(keyboard.w, window.x * 0.97f) << where;
        // The element may start up to 40 units above the window, since it is its rectangle that is
        // measured and not the letters in it. Its top must also lie in the upper third, above y =
        // 213 in a window 640 high.
        EXPECT_GT(scene.windowRect(*menu.mainTextRect).y + 40, 0) << where;
        EXPECT_LT(scene.windowRect(*menu.mainTextRect).y, window.y / 3) << where;

        showOnly({"MainMenu"});
        for (const char* category : {"orta", "ust", "alt", "alistirma", "buyukKucuk", "sayilar",
                                     "kelimeleriSenBelirle", "zayifTuslar"}) {
            const auto& name =
                *at(std::string("TopMenu/MainMenu/") + category + "/label").get<engine::Label>();
            // Layout size times scale gives window units, the measure in which a reader sees the
            // text.
            EXPECT_GE(name.layout().size * scene.scale(), 16) << category << " at " << where;
        }
    }
}

TEST_F(SceneBuild, TurningThePhoneReanchorsTheScreenInViewAndItsKeysStillType) {
    app.start();
    app.tap("TopMenu/MainMenu/kelimeleriSenBelirle");
    app.advance(2);
    app.tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    app.frame();
    LevelMenu& list = *LevelMenu::Instance;
    Object& holder = *game().mainKeyboardParent;
    // Opening the word entry moves the shared keyboard from the game screen into this panel. The
    // rest of the test is about the keyboard in its borrowed place.
    ASSERT_EQ(holder.parent(), list.wordKeyboardPanel);
    // Kept for the last check, which returns to 1280x720 and expects the very same rectangle. The
    // test relies on the window having that size at this point.
    const Rect wide = scene.windowRect(holder);

    // Presses the first key with this entry that is in view, as panels that are switched off hold
    // key cells too. FAIL ends only the lambda, so the test goes on and the missing letter also
    // shows in the text checked at the end.
    auto typeOnKey = [&](const std::string& entry) {
        for (buttonCell* cell : game().buttonCellList) {
            if (cell->object().activeInScene() &&
                cell->object().children().front()->name() == entry)
                return tap(cell->object());
        }
        FAIL() << "no key " << entry;
    };
    // Upright, on its side and upright again, so the layout is turned in both directions and one
    // shape is reached twice.
    for (const Vec2 window : {Vec2{412, 915}, Vec2{915, 412}, Vec2{412, 915}}) {
        scene.setWindowSize(window);
        app.frame();
        const Rect keyboard = scene.windowRect(holder);
        EXPECT_EQ(keyboard, scene.windowRect(*list.wordKeyboardPanel));
        EXPECT_LE(keyboard.x + keyboard.w, window.x + 0.5f);
        EXPECT_NEAR(keyboard.y + keyboard.h, window.y, 20);
        // The list stays above the keyboard.
        const Rect viewport = scene.windowRect(*list.contentRect->parent());
        EXPECT_LE(viewport.y + viewport.h, keyboard.y);
        typeOnKey("K");
    }
    // One K for each of the three turns, in lower case because shift was not pressed. A shorter
    // text means that a key was drawn in one place and pressed in another, or that turning cleared
    // the entry.
    EXPECT_EQ(list.wordInput->text(), "kkk");

    scene.setWindowSize({1280, 720});
    app.frame();
    // Exact equality: after several turns the keyboard must be back where it began, with no shift
    // left over from the shapes in between.
    EXPECT_EQ(scene.windowRect(holder), wide);
}

TEST_F(SceneBuild, TheAdvertCardFitsDesktopWindowsAndPhonesEitherWayUp) {
    app.start();
    // The overlay is built straight into TopMenu, without going through the advert objects. Its
    // callback is empty because only the layout is examined.
    Object& overlay = ads::buildAdvertOverlay(at("TopMenu"), ads::ownWordsCard(), [] {});
    Object& card = *overlay.findChild("card");
    for (const Vec2 window :
         {Vec2{1280, 720}, Vec2{800, 600}, Vec2{915, 412}, Vec2{360, 640}, Vec2{412, 915}}) {
        scene.setWindowSize(window);
        const std::string where =
            std::to_string(int(window.x)) + "x" + std::to_string(int(window.y));
        const Rect outer = scene.windowRect(card);
        EXPECT_TRUE(outer.x >= 0 && outer.y >= 0 && outer.x + outer.w <= window.x &&
                    outer.y + outer.h <= window.y)
            << where;
        // Begins empty for each window size. Every piece is compared with those already collected
        // and then added, so each pair is tested once and none across two sizes.
        std::vector<Rect> pieces;
        for (Object* piece : card.children()) {
            const Rect box = scene.windowRect(*piece);
            EXPECT_TRUE(box.x >= outer.x && box.y >= outer.y &&
                        box.x + box.w <= outer.x + outer.w && box.y + box.h <= outer.y + outer.h)
                << piece->name() << " leaves the card at " << where;
            for (const Rect& other : pieces)
                EXPECT_FALSE(overlaps(box, other)) << piece->name() << " at " << where;
            pieces.push_back(box);
            // The text stays inside its own rectangle, across and down.
            if (const auto* label = piece->get<engine::Label>()) {
                // The limits are put in the label's own units, measured from its pivot. A label
                // 300 wide with its pivot at 0.5 may reach from -151 to 151, one unit beyond each
                // edge. Height is checked in the same way, so a text with too many lines fails as
                // well.
                const Rect own = piece->canvasRect();
                const engine::Vec2 pivot = piece->rect.pivot;
                for (const engine::Vec3& vertex : label->layout().vertices) {
                    EXPECT_TRUE(
                        vertex.x >= -own.w * pivot.x - 1 && vertex.x <= own.w * (1 - pivot.x) + 1 &&
                        vertex.y >= -own.h * pivot.y - 1 && vertex.y <= own.h * (1 - pivot.y) + 1)
                        << piece->name() << " spills out at " << where;
                }
            }
        }
    }
}
