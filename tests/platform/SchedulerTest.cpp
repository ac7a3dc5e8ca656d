/*
 * Checks that scheduled calls follow the harness's manual clock, both for schedules set on
 * interface elements and for global entries keyed by name. The fixture stores a layout bound to
 * TSceneAlpha and shows it; the element tests then enable a schedule, advance the clock and count
 * the ticks recorded by the bound object. Global entries are counted by lambdas that raise local
 * counters instead. The expected counts rest on frames of 1/60 second, so 0.5 seconds is 30
 * frames.
 */
#include <gtest/gtest.h>

#include "platform/engine/XoDirector.h"
#include "platform/engine/XoScheduler.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUISystem.h"
#include "testkit/ClientHarness.h"
#include "testkit/RecordingObject.h"

namespace {
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecordingObjects();
        XoLayoutStore::getInstance().addLayout("Alpha",
                                               R"(<Element Type="XoUIFrame" Name="Alpha" ObjectName="TSceneAlpha">
                          <Element Type="XoUIImage" Name="Pic"/></Element>)");
        root = h.showLayout("Alpha");
    }
    ClientHarness h;
    XoUIElementPtr root;
};
}  // namespace

TEST_F(SchedulerTest, ElementScheduleRunsAtItsIntervalOnTheManualClock) {
    root->enableSchedule("tick", 1.0);
    // 0.99 s stays short of the interval. The next step adds 0.01 s and a nanosecond, so the sum
    // reaches 1.0 even if the additions round down.
    h.advance(0.99);
    EXPECT_TRUE(TSceneAlpha::getInstance().ticks.empty());
    h.advance(0.01 + 1e-9);
    ASSERT_EQ(1u, TSceneAlpha::getInstance().ticks.size());
    EXPECT_NEAR(1.0, TSceneAlpha::getInstance().ticks[0], 1e-6);
    h.advance(9.0);
    EXPECT_EQ(10u, TSceneAlpha::getInstance().ticks.size()) << "one call per second, no drift over 60 frames";
}

TEST_F(SchedulerTest, ZeroIntervalRunsEveryFrameWithTheFrameTime) {
    root->enableSchedule("tick", 0);
    h.advance(0.5);
    auto& t = TSceneAlpha::getInstance().ticks;
    EXPECT_EQ(30u, t.size());
    for (double d : t) EXPECT_NEAR(1.0 / 60, d, 1e-9);
}

TEST_F(SchedulerTest, ChildElementScheduleCallsTheNearestBoundAncestorWithTheChild) {
    XoUIElement* pic = root->getChildElement("Pic");
    // Pic has no ObjectName, so its calls land on the frame's TSceneAlpha: 1.0 s at 0.5 s each
    // gives two.
    pic->enableSchedule("tick", 0.5);
    h.advance(1.0);
    EXPECT_EQ(2u, TSceneAlpha::getInstance().ticks.size());
}

TEST_F(SchedulerTest, DisableAndRemovalStopTheSchedule) {
    root->enableSchedule("tick", 0);
    h.frame();
    root->disableSchedule();
    h.advance(1);
    EXPECT_EQ(1u, TSceneAlpha::getInstance().ticks.size());

    XoUIElement* pic = root->getChildElement("Pic");
    pic->enableSchedule("tick", 0);
    h.frame();
    pic->removeFromParentAndCleanup(true);
    h.advance(1);
    // One tick from the root's frame and one from Pic's; the 60 frames after the removal add none.
    EXPECT_EQ(2u, TSceneAlpha::getInstance().ticks.size());
}

TEST_F(SchedulerTest, AnElementOffTheRunningSceneIsPaused) {
    auto loose = XoUISystem::getInstance().createUIElementFromXmlText(
        R"(<Element Type="XoUIContainer" ObjectName="TPanelGamma"/>)");
    loose->enableSchedule("tick", 0);
    h.advance(1);
    EXPECT_TRUE(TPanelGamma::getInstance().ticks.empty());
    // Joining the shown tree is enough to start the schedule; it is not enabled a second time.
    root->addChild(loose);
    h.frame();
    EXPECT_EQ(1u, TPanelGamma::getInstance().ticks.size());
}

TEST_F(SchedulerTest, GlobalEntriesRunForTheWholeRunAndCanBeReplacedByKey) {
    auto& s = XoScheduler::getInstance();
    int perFrame = 0, perSecond = 0, replaced = 0;
    s.scheduleGlobal(
        "pump", [&](double) { ++perFrame; }, 0);
    // Both "tick" entries are added before any time passes, so the first is replaced without ever
    // having run.
    s.scheduleGlobal(
        "tick", [&](double) { ++replaced; }, 1);
    s.scheduleGlobal(
        "tick", [&](double) { ++perSecond; }, 1);
    h.advance(10);
    EXPECT_EQ(600, perFrame);
    EXPECT_EQ(10, perSecond);
    EXPECT_EQ(0, replaced);
    s.unscheduleGlobal("pump");
    h.advance(1);
    EXPECT_EQ(600, perFrame);
    EXPECT_FALSE(s.isScheduled("pump"));
    EXPECT_TRUE(s.isScheduled("tick"));
}

TEST_F(SchedulerTest, AnEntryAddedDuringAFrameStartsOnTheNextFrame) {
    auto& s = XoScheduler::getInstance();
    int inner = 0;
    s.scheduleGlobal(
        "outer",
        [&](double) {
            s.scheduleGlobal(
                "inner", [&](double) { ++inner; }, 0);
        },
        0);
    h.frame();
    EXPECT_EQ(0, inner);
    // While "outer" runs it schedules "inner" again under the same key each frame, so it is taken
    // out before the second frame.
    s.unscheduleGlobal("outer");
    h.frame();
    EXPECT_EQ(1, inner);
}
