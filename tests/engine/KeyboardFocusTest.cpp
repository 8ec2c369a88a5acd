/*
 * Drives keyboard focus through the headless platform: a test builds screens of buttons, starts
 * the platform, sends keys, and reads back where the focus ring stands and which buttons were
 * pressed. KeyboardFocus sits on the parent of the screens and picks the one in front, so showing,
 * hiding or fading a screen moves the focus. Keys go through key(), which also runs a frame; a
 * change made to the tree directly needs a platform.frame() before the focus is checked.
 */
#include "engine/KeyboardFocus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

// Members are built in the order they are declared, and each reference is taken from one above it,
// so the order must stay.
struct KeyboardFocusFixture : ::testing::Test {
    headless::HeadlessPlatform platform;
    Scene& scene = platform.scene();
    Object& screens = scene.root().addChild("screens");
    KeyboardFocus& focus = screens.add<KeyboardFocus>();
    std::vector<std::string> pressed;

    KeyboardFocusFixture() { screens.rect.stretch(); }

    Object& addScreen(const std::string& name) {
        Object& screen = screens.addChild(name);
        screen.rect.stretch();
        // The Group is what makes a child of screens count as a screen; one without it is passed
        // over when the front is chosen.
        screen.add<Group>();
        return screen;
    }
    // A button whose top-left corner is at (x, y) from the parent's top-left, y down.
    Object& addButton(Object& parent, const std::string& name, Vec2 at, Vec2 size = {100, 60}) {
        Object& object = parent.addChild(name);
        // Rects measure y upwards, so the downward distance is negated: a button at (300, 120)
        // gets the offset (300, -120) from the top-left anchor.
        object.rect.at({0, 1}, size, {at.x, -at.y}, {0, 1});
        object.add<Image>();
        // The name is captured by value because the callback outlives this call.
        object.add<Button>().onClick = [this, name] { pressed.push_back(name); };
        return object;
    }
    void key(NavigationKey key, const std::string& typed = "") {
        platform.navigate(key, typed);
        platform.frame();
    }
    // Empty also when a focus exists but its ring is hidden. A test that needs to know that there
    // is no focus at all asks scene.focus() itself.
    std::string focused() const {
        return scene.focus() != nullptr && scene.focusShown() ? scene.focus()->name() : "";
    }
};

TEST_F(KeyboardFocusFixture, TabFollowsReadingOrderAndArrowsGoByGeometry) {
    // Two rows: a b c on top (b a little lower, still in the row), d e below.
    Object& screen = addScreen("screen");
    // Added before a and b, so that the order of creation cannot pass for the reading order.
    addButton(screen, "c", {500, 100});
    addButton(screen, "a", {100, 100});
    // Spans 120 to 180 downwards against 100 to 160 for a and c, an overlap that keeps it in their
    // row.
    addButton(screen, "b", {300, 120});
    addButton(screen, "d", {100, 300});
    addButton(screen, "e", {450, 300});
    // This one and the next two must be skipped: one cannot be used, one does nothing when
    // clicked, one is not shown.
    addButton(screen, "disabled", {700, 100}).get<Button>()->interactable = false;
    addButton(screen, "noClick", {700, 300}).get<Button>()->onClick = nullptr;
    addButton(screen, "hidden", {900, 100}).setActive(false);
    platform.start();

    EXPECT_EQ(focused(), "");
    std::vector<std::string> visited;
    // Six steps over five controls, so the last one shows the wrap from e back to a. The step back
    // afterwards wraps the other way.
    for (int i = 0; i < 6; ++i) {
        key(NavigationKey::Next);
        visited.push_back(focused());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c", "d", "e", "a"}));
    key(NavigationKey::Previous);
    EXPECT_EQ(focused(), "e");

    // The moves form a chain that starts on e, each from where the one before ended.
    const std::vector<std::pair<NavigationKey, std::string>> moves = {
        {NavigationKey::Up, "c"},  // e's column overlaps c's
        {NavigationKey::Left, "b"},  {NavigationKey::Left, "a"},
        {NavigationKey::Left, "a"},  // nothing further left: it stays
        {NavigationKey::Down, "d"},  {NavigationKey::Right, "e"},
        {NavigationKey::Right, "e"},  // noClick is not a control
    };
    for (const auto& [move, expected] : moves) {
        key(move);
        EXPECT_EQ(focused(), expected);
    }
    key(NavigationKey::Activate, "\r");
    EXPECT_EQ(pressed, std::vector<std::string>{"e"});
}

TEST_F(KeyboardFocusFixture, ControlsUnderAPanelLaidOverThemTakeNoFocus) {
    Object& screen = addScreen("screen");
    addButton(screen, "beneath", {100, 100});
    // Lies at 500 downwards, below the panel's 300, so it stays reachable.
    addButton(screen, "beside", {100, 500});
    Object& panel = screen.addChild("panel");
    panel.rect.at({0, 1}, {400, 300}, {0, 0}, {0, 1});
    panel.add<Image>();
    addButton(panel, "onPanel", {200, 200});
    platform.start();
    std::vector<std::string> names;
    for (Object* control : focus.focusable(screen)) names.push_back(control->name());
    // Reading order puts the panel's button first, at 200 downwards against 500, although "beside"
    // was created earlier.
    EXPECT_EQ(names, (std::vector<std::string>{"onPanel", "beside"}));
}

TEST_F(KeyboardFocusFixture, TheRingIsDrawnOnlyWhileShownAndAPointerHidesIt) {
    Object& screen = addScreen("screen");
    Object& a = addButton(screen, "a", {100, 100});
    scene.focusRing = {{0, 1, 0, 1}, 4, 6};
    platform.start();
    // Recognises the ring by its colour and by being an outline; a filled rectangle has outline 0
    // and is not counted. get_if gives null for other kinds of command, so that test comes first.
    const auto rings = [&] {
        int count = 0;
        for (const DrawCommand& command : scene.draw().commands) {
            const auto* rect = std::get_if<DrawRect>(&command);
            count += rect != nullptr && rect->color == Color{0, 1, 0, 1} && rect->outline > 0;
        }
        return count;
    };
    EXPECT_EQ(rings(), 0);
    key(NavigationKey::Activate, " ");  // a press with no ring shown presses nothing
    EXPECT_TRUE(pressed.empty());
    key(NavigationKey::Down);  // the first key shows the ring where the focus starts
    EXPECT_EQ(focused(), "a");
    EXPECT_EQ(rings(), 1);
    const Rect box = scene.windowRect(a);
    // One unit inside the corner hits the button, and releasing at the same point makes it a
    // click.
    scene.pointerDown(0, {box.x + 1, box.y + 1});
    scene.pointerUp(0, {box.x + 1, box.y + 1});
    EXPECT_EQ(rings(), 0);
    EXPECT_EQ(pressed, std::vector<std::string>{"a"});
    key(NavigationKey::Activate, "\r");
    // Still only the pointer's click: with the ring hidden again, Enter has nothing to press.
    EXPECT_EQ(pressed.size(), 1u);
}

// Screens added later lie in front, so the order in which they are added here decides which one
// takes the keys.
TEST_F(KeyboardFocusFixture, TheFrontScreenIsTheLastShownThatIsNotFadingOut) {
    Object& under = addScreen("under");
    addButton(under, "underButton", {100, 100});
    Object& over = addScreen("over");
    addButton(over, "overButton", {100, 400});
    Object& blank = addScreen("blank");  // a screen without controls takes the keys too
    blank.setActive(false);
    Object& loose = screens.addChild("notAScreen");  // no group: never the front
    addButton(loose, "stray", {600, 600});
    platform.start();

    key(NavigationKey::Next);
    EXPECT_EQ(focused(), "overButton");
    Runtime& rt = platform.runtime();
    rt.fade(*over.get<Group>(), 0, 0.25f, 0.5f);  // a fade-out that has not begun yet
    key(NavigationKey::Next);
    EXPECT_EQ(focused(), "overButton");
    // The two times of the fade add up to 0.75, so at 0.6 it has begun and is not yet over.
    platform.advance(0.6f);  // fading out now: the screen beneath takes the keys
    key(NavigationKey::Next);
    EXPECT_EQ(focused(), "underButton");

    blank.setActive(true);
    platform.frame();
    // The focus does not fall through to underButton, which would let Enter press a button on a
    // covered screen.
    EXPECT_EQ(scene.focus(), nullptr);
    key(NavigationKey::Activate, "\r");
    EXPECT_TRUE(pressed.empty());
}

TEST_F(KeyboardFocusFixture, BackOnAScreenTheFocusReturnsNearWhereItWas) {
    Object& under = addScreen("under");
    addButton(under, "first", {100, 100});
    addButton(under, "second", {300, 100});
    Object& over = addScreen("over");
    addButton(over, "overButton", {100, 400});
    // Hidden before the start, so the first keys go to the screen beneath.
    over.setActive(false);
    platform.start();
    key(NavigationKey::Next);
    key(NavigationKey::Right);
    ASSERT_EQ(focused(), "second");
    over.setActive(true);
    platform.frame();
    EXPECT_EQ(focused(), "overButton");
    over.setActive(false);
    platform.frame();
    // Hiding the front screen is enough to bring the focus back, with no key sent. It returns to
    // "second" and not to "first", where a fresh start would land.
    EXPECT_EQ(focused(), "second");
}

TEST_F(KeyboardFocusFixture, AFocusInAScrolledListIsKeptInViewAndPassesOnWhenItGoes) {
    Object& screen = addScreen("screen");
    Object& view = screen.addChild("view");
    view.rect.at({0, 1}, {400, 300}, {0, 0}, {0, 1});
    view.add<Image>();
    auto& scroll = view.add<ScrollRect>();
    Object& content = view.addChild("content");
    content.rect.sizeDelta = {0, 0};
    auto& grid = content.add<GridLayout>();
    // Cells of 100 without spacing or padding fit four across the view's 400. Forty of them make
    // ten rows, 1000 high in a view of 300, so most rows need scrolling.
    grid.cellSize = {100, 100};
    grid.spacing = {0, 0};
    grid.padding = 0;
    std::vector<Object*> cells;
    for (int i = 0; i < 40; ++i) cells.push_back(&addButton(content, std::to_string(i), {}));
    platform.start();

    key(NavigationKey::Next);
    // The first key focuses cell 0; six rows down at four cells a row is cell 24.
    for (int i = 0; i < 6; ++i) key(NavigationKey::Down);  // four columns: cell 24
    EXPECT_EQ(focused(), "24");
    const Rect shown = scene.windowRect(view);
    const Rect cell = scene.windowRect(*cells[24]);
    EXPECT_GT(scroll.offset, 0);
    // Both edges are compared, so the cell must be in view at its full height and not just touch
    // it.
    EXPECT_GE(cell.y, shown.y);
    EXPECT_LE(cell.y + cell.h, shown.y + shown.h);

    // Its button destroyed, the focus passes to the control now nearest to where it was.
    scene.destroy(*cells[24]);
    platform.frame();
    EXPECT_EQ(focused(), "25");  // which the grid moved into the freed place
}

TEST_F(KeyboardFocusFixture, UnitsThatTheAppTakesNeverPressAndHideTheRing) {
    Object& screen = addScreen("screen");
    addButton(screen, "a", {100, 100});
    bool takesSpace = true;
    // Asked with the typed unit; true leaves that unit to the app. takesSpace is captured by
    // reference so that the test can change the answer later.
    focus.appTakes = [&](const std::string& unit) { return takesSpace && unit == " "; };
    std::string typedSeen;
    // Collects typed text from its own frame callback, as a part of the app would, and so shows
    // which keys still arrive as text.
    struct TypedReader : Component {
        std::string* seen = nullptr;
        void onFrame() override { *seen += runtime().input.typed; }
    };
    screens.addChild("reader").add<TypedReader>().seen = &typedSeen;
    platform.start();

    key(NavigationKey::Next);
    key(NavigationKey::Activate, " ");
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(typedSeen, " ");
    EXPECT_EQ(focused(), "");  // typing hid the ring
    key(NavigationKey::Next);  // shows it again where it was
    key(NavigationKey::Activate, "\r");
    EXPECT_EQ(pressed, std::vector<std::string>{"a"});
    EXPECT_EQ(typedSeen, " ");  // the Enter that pressed the focus is not typed as well
    takesSpace = false;
    key(NavigationKey::Activate, " ");
    // Once the app no longer takes the space, it presses the focused button just as Enter did.
    EXPECT_EQ(pressed.size(), 2u);
}

}  // namespace
