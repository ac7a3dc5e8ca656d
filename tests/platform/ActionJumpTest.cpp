// The chat button's bounce: 3,000,000,000 hops over 1,000,000,000 s, three a
// second, still exact after an hour of frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/XoUIActions.h"
#include "tests/platform/ActionTestScene.h"

TEST(ActionJump, ThreeHopsASecondAfterAnHour) {
    ActionTestScene s;
    const XoPoint rest{0.0435416, 0.0125}, read{0.05, 0.0125};
    s.e->setRelativePosition(rest);
    auto jump = XoUIActionJumpTo::create(1e9, read, 15, 3000000000LL);
    jump->setFinishFunction("onDone");
    s.e->runUIAction(jump);

    const double lift = 15.0 / 360;  // 15 points in a box 360 points high
    // The hop follows the clock (whose frames of 1/60 s add up a little off the
    // round times): three hops a second of it.
    auto expectAt = [&](double t, double phase) {
        double now = s.now();
        ASSERT_NEAR(t, now, 1e-6);
        double hops = 3 * now;
        double clockPhase = hops - std::floor(hops);
        double off = std::fabs(phase - clockPhase);
        EXPECT_LT(std::min(off, 1 - off), 1e-6) << t;
        EXPECT_NEAR(rest.x + (read.x - rest.x) * now / 1e9, s.e->getRelativePosition().x, 1e-12) << t;
        EXPECT_NEAR(rest.y + lift * 4 * clockPhase * (1 - clockPhase), s.e->getRelativePosition().y, 1e-12) << t;
    };
    s.h.advance(3600);
    expectAt(3600, 0);
    s.h.advance(1.0 / 12);  // a quarter of a hop
    expectAt(3600 + 1.0 / 12, 0.25);
    s.h.advance(1.0 / 12);  // the top of the hop
    expectAt(3600 + 1.0 / 6, 0.5);
    EXPECT_NEAR(rest.y + lift, s.e->getRelativePosition().y, 1e-9);
    s.h.advance(1.0 / 6);
    expectAt(3600 + 1.0 / 3, 0);
    EXPECT_TRUE(s.host().calls.empty());
    EXPECT_EQ(1u, s.e->getNumberOfRunningActions());
}

// Frames of any length land on the same hop.
TEST(ActionJump, LongFramesLandOnTheSameHop) {
    ActionTestScene s;
    s.e->setRelativePosition(0.5, 0.5);
    s.e->runUIAction(XoUIActionJumpTo::create(1e9, {0.5, 0.5}, 36, 3000000000LL));
    for (int i = 0; i < 1000; ++i) s.h.frame(86400.0);  // a thousand days
    s.h.frame(1.0 / 6);
    EXPECT_NEAR(0.6, s.e->getRelativePosition().y, 1e-6);
}
