/*
 * Drives the scene through the headless platform and checks the order of component callbacks,
 * copying and destroying, reparenting, pointer routing, group opacity and the list of draw
 * commands. Most lifecycle tests build a tree, call platform.start() and then step with
 * platform.frame(), while Recorder components write each callback to the fixture's log through the
 * global journal pointer. The expected logs are exact sequences, so they fix the order between
 * objects as well as which callbacks run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DrawContext.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

// Points to the log of the running SceneFixture and is null otherwise, so a Recorder may get
// callbacks only while a fixture exists.
std::vector<std::string>* journal = nullptr;

struct Recorder : CopyableComponent<Recorder> {
    std::string tag;
    // Switched on from inside onCreate, to test an activation that happens while creations are
    // still running.
    std::vector<Object*> activateOnCreate;
    explicit Recorder(std::string t = "") : tag(std::move(t)) {}
    void onCreate() override {
        journal->push_back("create " + tag);
        for (Object* other : activateOnCreate) other->setActive(true);
    }
    void onFirstFrame() override {
        journal->push_back("first " + tag);
        // Changes the tree in the middle of a first frame; the flag is not set on the new
        // Recorder, so the growth stops after one child.
        if (growOnFirstFrame) object().addChild("grown").add<Recorder>("grown");
    }
    void onFrame() override { journal->push_back("frame " + tag); }
    bool growOnFirstFrame = false;
};

// Draws its object's window box in white at the group opacity.
struct Marker : CopyableComponent<Marker> {
    void draw(DrawContext& context) const override {
        context.add(DrawRect{context.box, tinted({1, 1, 1, 1}, context.opacity), 0, 0});
    }
};

struct SceneFixture : ::testing::Test {
    std::vector<std::string> log;
    headless::HeadlessPlatform platform;
    // Refers into platform and so must be declared after it.
    Scene& scene = platform.scene();
    SceneFixture() { journal = &log; }
    // Runs before platform is torn down, so journal is already null by then. Recorder must
    // therefore not write to it from a destructor.
    ~SceneFixture() override { journal = nullptr; }
};

TEST_F(SceneFixture, AllCreationsRunBeforeAnyFirstFrameAndFirstFrameRunsOnce) {
    Object& top = scene.root().addChild("top");
    Object& hidden = top.addChild("hidden");
    hidden.setActive(false);
    hidden.add<Recorder>("hidden");
    auto& topRecorder = top.add<Recorder>("top");
    // Can still be set after add, because creation waits for platform.start().
    topRecorder.activateOnCreate = {&hidden};
    top.addChild("later").add<Recorder>("later");
    platform.start();
    // "hidden" is created as soon as top's onCreate activates it, ahead of "later". The callbacks
    // then run in whole rounds: all creations, all first frames, all frames.
    EXPECT_EQ(log, (std::vector<std::string>{"create top", "create hidden", "create later",
                                             "first top", "first hidden", "first later",
                                             "frame top", "frame hidden", "frame later"}));
    log.clear();
    hidden.setActive(false);
    hidden.setActive(true);  // a second activation creates nothing and starts nothing
    platform.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"frame top", "frame hidden", "frame later"}));
}

TEST_F(SceneFixture, InactiveObjectsGetNoCallbacksUntilActive) {
    Object& parent = scene.root().addChild("parent");
    // The child's own flag stays on; the inactive parent alone holds its callbacks back.
    parent.setActive(false);
    parent.addChild("child").add<Recorder>("child");
    platform.start();
    EXPECT_TRUE(log.empty());
    parent.setActive(true);
    // Once the scene has started, activation creates at once, but the first frame waits for the
    // next platform.frame().
    EXPECT_EQ(log, std::vector<std::string>{"create child"});
    platform.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"create child", "first child", "frame child"}));
}

// Components whose first frame is still to come are passed over in frames where the
// tree does not change; a change brings them in at the next frame.
TEST_F(SceneFixture, AFirstFrameWaitsThroughIdleFramesForTheObjectToBeShown) {
    Object& shown = scene.root().addChild("shown");
    platform.start();
    Object& box = shown.addChild("box");
    // The scene is already running, so add creates the component at once; the flag is set after
    // that but still before the first frame that reads it.
    box.add<Recorder>("box").growOnFirstFrame = true;
    box.setActive(false);  // hidden before its first frame
    for (int i = 0; i < 3; ++i) platform.frame();
    EXPECT_EQ(log, std::vector<std::string>{"create box"});
    log.clear();
    box.setActive(true);
    platform.frame();
    // What its first frame adds has its own first frame in the frame after.
    EXPECT_EQ(log, (std::vector<std::string>{"first box", "create grown", "frame box"}));
    log.clear();
    platform.frame();
    platform.frame();
    // Two frames are logged here: "first grown", "frame box", "frame grown", and then the two
    // frame callbacks again.
    EXPECT_EQ(log, (std::vector<std::string>{"first grown", "frame box", "frame grown", "frame box",
                                             "frame grown"}));
}

TEST_F(SceneFixture, CopiesGetFreshComponentsAndDestroyedTreesLeaveAtOnce) {
    Object& templ = scene.root().addChild("template");
    templ.setActive(false);
    templ.add<Recorder>("cell");
    templ.addChild("label").add<Label>().setText("x");
    Object& list = scene.root().addChild("list");
    platform.start();
    // The template is inactive, so neither it nor its copy has logged anything; the creation comes
    // when the copy is switched on.
    Object& copy = scene.instantiate(templ, list);
    EXPECT_FALSE(copy.activeSelf());  // copies keep the template's own flag
    copy.setActive(true);
    EXPECT_EQ(log, std::vector<std::string>{"create cell"});
    ASSERT_NE(copy.find("label"), nullptr);
    EXPECT_EQ(copy.find("label")->get<Label>()->text(), "x");
    scene.destroy(copy);
    EXPECT_TRUE(list.children().empty());
    platform.frame();
    // The copy was destroyed with its first frame still to come, so that callback never runs.
    EXPECT_EQ(log, std::vector<std::string>{"create cell"});
}

TEST_F(SceneFixture, ReparentingKeepsThePlacementOnScreen) {
    Object& a = scene.root().addChild("a");
    a.rect.at({0, 0}, {400, 300}, {100, 50});
    Object& b = scene.root().addChild("b");
    // The two parents differ in anchor, size and offset, so the object's own placement has to be
    // recalculated for its window box to stay where it was.
    b.rect.at({1, 1}, {600, 200}, {-20, -30});
    Object& moved = a.addChild("moved");
    moved.rect.at({0.5f, 0.5f}, {80, 40}, {10, 5});
    const Rect before = scene.windowRect(moved);
    moved.setParent(b);
    EXPECT_EQ(moved.parent(), &b);
    const Rect after = scene.windowRect(moved);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(after.w, before.w, 1e-3);
    EXPECT_NEAR(after.h, before.h, 1e-3);
}

TEST_F(SceneFixture, PointerUpGoesToTheElementThatTookTheDownWhereverItIs) {
    Object& left = scene.root().addChild("left");
    left.rect.at({0, 0}, {200, 200});
    left.add<Image>();
    int leftClicks = 0, rightClicks = 0;
    left.add<Button>().onClick = [&] { ++leftClicks; };
    Object& right = scene.root().addChild("right");
    right.rect.at({1, 0}, {200, 200});
    right.add<Image>();
    auto& rightButton = right.add<Button>();
    rightButton.onClick = [&] { ++rightClicks; };
    platform.start();

    // The second argument is the pointer's number; each number stays tied to the button it went
    // down on until it is released.
    platform.pointerDown("left", 1);
    platform.pointerDown("right", 2);  // a second finger at the same time
    EXPECT_TRUE(left.get<Button>()->pressed());
    EXPECT_TRUE(rightButton.pressed());
    platform.pointerUp("right", 1);  // finger 1 released over the other button
    EXPECT_FALSE(left.get<Button>()->pressed());
    EXPECT_EQ(leftClicks, 0);  // released outside: no click
    EXPECT_EQ(rightClicks, 0);
    platform.pointerUp("right", 2);
    EXPECT_EQ(rightClicks, 1);
    rightButton.interactable = false;
    platform.tap("right");
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(SceneFixture, AGroupWithAnInputBlockStopsPointersAndEndsPressesWithoutAClick) {
    int beneathClicks = 0, aboveClicks = 0;
    Object& beneath = scene.root().addChild("beneath");
    // Fills the whole window, so a tap let through by the blocked screen would land on this button
    // and be counted.
    beneath.rect.stretch();
    beneath.add<Image>();
    beneath.add<Button>().onClick = [&] { ++beneathClicks; };
    Object& screen = scene.root().addChild("screen");
    screen.rect.stretch();
    auto& group = screen.add<Group>();
    Object& button = screen.addChild("button");
    button.rect.at({0.5f, 0.5f}, {200, 200});
    button.add<Image>();
    button.add<Button>().onClick = [&] { ++aboveClicks; };
    platform.start();

    // A count rather than a flag, so each increase needs its own decrease before input comes back.
    ++group.inputBlocks;
    platform.tap("screen/button");
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_EQ(beneathClicks, 0);  // stopped, not passed through
    --group.inputBlocks;
    platform.pointerDown("screen/button");
    ++group.inputBlocks;  // blocked while held
    platform.pointerUp("screen/button");
    EXPECT_EQ(aboveClicks, 0);
    EXPECT_FALSE(button.get<Button>()->pressed());
    // The tap that follows shows that the press cut short has left nothing behind to stop the next
    // click.
    --group.inputBlocks;
    platform.tap("screen/button");
    EXPECT_EQ(aboveClicks, 1);
}

TEST_F(SceneFixture, GroupOpacityMultipliesDownTheTree) {
    Object& outer = scene.root().addChild("outer");
    outer.add<Group>().opacity = 0.5f;
    Object& inner = outer.addChild("inner");
    inner.add<Group>().opacity = 0.5f;
    Object& leaf = inner.addChild("leaf");
    // The leaf has no group of its own and takes 0.5 * 0.5 from the two above it.
    EXPECT_FLOAT_EQ(Scene::effectiveOpacity(leaf), 0.25f);
}

TEST_F(SceneFixture, EachComponentDrawsItselfInTreeOrderInsideItsScrollViewsClip) {
    platform.start();
    Object& view = scene.root().addChild("view");
    view.rect.at({0, 0}, {400, 300}, {0, 0}, {0, 0});
    view.add<ScrollRect>();
    Object& faded = view.addChild("faded");
    faded.add<Group>().opacity = 0.5f;
    faded.add<Marker>();
    Object& child = faded.addChild("child");
    child.add<Marker>();
    Object& hidden = view.addChild("hidden");
    hidden.add<Group>().opacity = 0;
    hidden.add<Marker>();
    auto& button = view.addChild("button").add<Button>();
    auto& image = button.object().add<Image>();
    image.color = {1, 1, 1, 1};
    button.interactable = false;

    const DrawList list = scene.draw();
    // The five are the start of the clip, the boxes of faded and child, the button's image and the
    // end of the clip. The marker under the group with opacity 0 adds no command.
    ASSERT_EQ(list.commands.size(), 5u);
    EXPECT_EQ(std::get<DrawClip>(list.commands[0]).box, scene.windowRect(view));
    EXPECT_EQ(std::get<DrawRect>(list.commands[1]).box, scene.windowRect(faded));
    // Marker's white has alpha 1, so the group's 0.5 comes through unchanged.
    EXPECT_FLOAT_EQ(std::get<DrawRect>(list.commands[1]).color.a, 0.5f);
    EXPECT_EQ(std::get<DrawRect>(list.commands[2]).box, scene.windowRect(child));
    // A button that cannot be pressed shows its image faint.
    EXPECT_FLOAT_EQ(std::get<DrawRect>(list.commands[3]).color.a, 0.4f);
    // The clip must be closed after the view's last child, or it would also cut what is drawn
    // later.
    EXPECT_FALSE(std::get<DrawClip>(list.commands[4]).begin);
}

}  // namespace
