#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Ui.h"

using namespace engine;

namespace {

struct Clocked : ::testing::Test {
    Runtime rt;
    Runtime::Current current{rt};
    // The clock is set before advancing because a timer callback may read rt.now, as the first
    // test's does. Timers run before fades within a step.
    void at(float t) {
        rt.now = t;
        rt.timers.advance(t);
        rt.fades.advance(t);
    }
};

TEST_F(Clocked, RepeatingTimerFiresAtOnceThenEveryPeriodAndCancelsByName) {
    std::vector<float> calls;
    int owner = 0;
    rt.startTimer(&owner, "updateText", 0, 0.4f, [&] { calls.push_back(rt.now); });
    // Deadlines fall at 0, 0.4, 0.8 and 1.2. The step to 1.3 comes late for the last and runs it
    // once, recording 1.3.
    for (float t : {0.0f, 0.2f, 0.4f, 0.79f, 0.8f, 1.3f}) at(t);
    EXPECT_EQ(calls, (std::vector<float>{0.0f, 0.4f, 0.8f, 1.3f}));
    rt.cancelTimer(&owner, "updateText");
    rt.cancelTimer(&owner, "updateText");  // not running: nothing happens
    rt.cancelTimer(&owner, "other");
    at(5);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FALSE(rt.timers.nextDeadline().has_value());
}

// Broke: once the clock's step passed twice the period (about 97 days of one run), the
// catch-up never reached a deadline after now and the frame never ended.
TEST_F(Clocked, ALateTimerCatchesUpInOneStepOnAnyClock) {
    struct Case {
        float start, late;
    };
    // A frame late by two and a half periods; a clock whose step (1 s) is above the period.
    for (const Case& c : {Case{10.0f, 11.0f}, Case{1.0e7f, 1.0e7f + 1.0f}}) {
        SCOPED_TRACE(c.start);
        int fired = 0;
        rt.now = c.start;
        rt.startTimer(this, "blink", 0.0f, 0.4f, [&] { ++fired; });
        at(c.start);
        at(c.late);
        EXPECT_EQ(fired, 2);
        ASSERT_TRUE(rt.timers.nextDeadline());
        EXPECT_GT(*rt.timers.nextDeadline(), c.late);
        EXPECT_LE(*rt.timers.nextDeadline(), c.late + 1.0f);
        rt.timers.cancelAll(this);
    }
}

TEST_F(Clocked, TimersOfOneNameAreKeptApartByOwner) {
    int a = 0, b = 0, fired = 0;
    rt.startTimer(&a, "t", 0, 1, [&] { ++fired; });
    rt.startTimer(&b, "t", 0, 1, [&] { ++fired; });
    rt.cancelTimer(&a, "t");
    at(0);
    // The one call is b's: the owner's address is part of the key, so cancelling a's timer leaves
    // b's.
    EXPECT_EQ(fired, 1);
}

TEST_F(Clocked, FadeStartsFromTheValueWhenItsDelayEnds) {
    Group group;
    group.opacity = 0.2f;
    bool done = false;
    rt.fade(group, 1, 0.25f, 1.0f, [&] { done = true; });
    at(0.5f);
    EXPECT_FLOAT_EQ(group.opacity, 0.2f);  // still waiting
    group.opacity = 0.6f;                  // changed during the delay
    at(1.0f);
    EXPECT_FLOAT_EQ(group.opacity, 0.6f);  // starts from here
    // Halfway through the quarter-second fade that began at 1.0, so the value must lie strictly
    // between its ends.
    at(1.125f);
    EXPECT_GT(group.opacity, 0.6f);
    EXPECT_LT(group.opacity, 1.0f);
    EXPECT_FALSE(done);
    at(1.25f);
    EXPECT_FLOAT_EQ(group.opacity, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(Clocked, TwoFadesOnOneGroupBothRunAndCompleteInEndOrder) {
    Group group;
    group.opacity = 1;
    std::vector<std::string> order;
    rt.fade(group, 0, 0.25f, 0.0f, [&] { order.push_back("out"); });
    // Runs from 0.2 to 0.45, overlapping the fade-out, which ends at 0.25.
    rt.fade(group, 1, 0.25f, 0.2f, [&] { order.push_back("in"); });
    at(0.1f);
    at(0.2f);  // both act on the opacity now
    at(0.25f);
    EXPECT_EQ(order, std::vector<std::string>{"out"});
    at(0.45f);
    EXPECT_EQ(order, (std::vector<std::string>{"out", "in"}));
    EXPECT_FLOAT_EQ(group.opacity, 1.0f);
}

TEST_F(Clocked, CloseCompletionDeactivatesAScreenOpenedAgainMeanwhile) {
    Scene scene;
    Object& screen = scene.root().addChild("screen");
    Group& group = screen.add<Group>();
    scene.load();
    rt.fade(group, 0, 0.25f, 0, [&] { screen.setActive(false); });  // close
    at(0.1f);
    screen.setActive(true);  // opened again before the close ended
    // Runs from 0.1 to 0.35 and does not cancel the close, whose completion still hides the screen
    // at 0.25.
    rt.fade(group, 1, 0.25f, 0);
    at(0.25f);
    EXPECT_FALSE(screen.activeSelf());
    at(0.35f);
    EXPECT_FLOAT_EQ(group.opacity, 1.0f);  // the fade-in ran on, while hidden
}

}  // namespace

// The work waiting for a shown frame runs piece by piece for a page and all at once
// elsewhere; what a piece asks for waits for the next frame either way.
TEST(AfterShown, RunsPieceByPieceAndLeavesWhatItAsksForToTheNextFrame) {
    Runtime rt;
    std::vector<std::string> ran;
    rt.afterShown([&] {
        ran.push_back("open");
        rt.afterShown([&] { ran.push_back("asked"); });
    });
    rt.afterShown([&] { ran.push_back("commit"); });
    EXPECT_TRUE(rt.runNextAfterShown());
    EXPECT_EQ(ran, std::vector<std::string>{"open"});
    EXPECT_FALSE(rt.runNextAfterShown());
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "commit"}));
    EXPECT_TRUE(rt.hasAfterShown());
    EXPECT_FALSE(rt.runNextAfterShown());
    EXPECT_FALSE(rt.hasAfterShown());

    // A frame's backend that runs it at once runs what an earlier one left too.
    ran.clear();
    rt.afterShown([&] { ran.push_back("a"); });
    rt.afterShown([&] { ran.push_back("b"); });
    rt.runNextAfterShown();
    rt.afterShown([&] { ran.push_back("next"); });
    rt.runAfterShown();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    rt.runAfterShown();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "next"}));
    EXPECT_FALSE(rt.hasAfterShown());
}
