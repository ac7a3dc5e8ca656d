// Ease curves at their ends and middles, and eased actions on the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIEasing.h"
#include "tests/platform/ActionTestScene.h"

// Holds the ease curves to values worked out by hand, then eased actions to the same curves on the
// manual clock. A row of the first table names a curve and a rate. The name is turned into a
// curve, the curve is read at five points of progress, and the two ends must match exactly. The
// second test walks the whole enum at several rates, also with progress outside 0 to 1. The last
// one runs a move and a scale through a scene, so that the curve is seen in an element's position
// and size.
TEST(ActionEase, CurvesAtTheirEndsAndMiddles) {
    // About 0.7071, which is 0.5 to the power 1/2 and also the sine and cosine of pi / 4, so both
    // the EaseOut row and the sine rows use it at the half.
    const double r2 = std::sqrt(0.5);
    struct Case {
        const char* name;
        // The exponent of the EaseIn, EaseOut and EaseInOut rows. The ExponentialOut row passes 2
        // and still expects the plain curve.
        double rate;
        // Expected results at progress 0.25, 0.5 and 0.75. EaseIn at rate 3 gives 0.25^3 =
        // 0.015625, and EaseOut at rate 2 gives 0.25^(1/2) = 0.5.
        double quarter, half, threeQuarters;
    } cases[] = {
        {"None", 0, 0.25, 0.5, 0.75},
        {"EaseIn", 2, 0.0625, 0.25, 0.5625},
        {"EaseIn", 3, 0.015625, 0.125, 0.421875},
        {"EaseIn", 1, 0.25, 0.5, 0.75},
        {"EaseIn", 0, 0.0625, 0.25, 0.5625},  // no rate: 2
        {"EaseOut", 2, 0.5, r2, std::sqrt(0.75)},
        {"EaseOut", 0.5, 0.0625, 0.25, 0.5625},  // a rate under 1 turns it round
        {"EaseInOut", 2, 0.125, 0.5, 0.875},
        {"SineIn", 0, 1 - std::cos(std::numbers::pi / 8), 1 - r2, 1 - std::cos(3 * std::numbers::pi / 8)},
        {"SineOut", 0, std::sin(std::numbers::pi / 8), r2, std::sin(3 * std::numbers::pi / 8)},
        {"SineInOut", 0, 0.5 * (1 - r2), 0.5, 0.5 * (1 + r2)},
        {"ExponentialIn", 0, std::pow(2, -7.5), std::pow(2, -5), std::pow(2, -2.5)},
        {"ExponentialOut", 2, 1 - std::pow(2, -2.5), 1 - std::pow(2, -5), 1 - std::pow(2, -7.5)},
        // Period 0.3: the wave is at its crest where (t - 0.075) / 0.3 is a quarter past a whole.
        {"ElasticOut", 0, 1 + std::pow(2, -2.5) * std::sin((0.25 - 0.075) * 2 * std::numbers::pi / 0.3),
         1 + std::pow(2, -5) * 0.5, 1 + std::pow(2, -7.5) * std::sin((0.75 - 0.075) * 2 * std::numbers::pi / 0.3)},
        {"ElasticIn", 0, -std::pow(2, -7.5) * std::sin((-0.75 - 0.075) * 2 * std::numbers::pi / 0.3),
         -std::pow(2, -5) * 0.5, -std::pow(2, -2.5) * std::sin((-0.25 - 0.075) * 2 * std::numbers::pi / 0.3)},
        {"BackOut", 0, 1 + std::pow(-0.75, 3) * 2.70158 + 0.5625 * 1.70158, 1 - 0.125 * 2.70158 + 0.25 * 1.70158,
         1 - 0.015625 * 2.70158 + 0.0625 * 1.70158},
        {"BounceOut", 0, 7.5625 * 0.0625, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75,
         7.5625 * std::pow(0.75 - 2.25 / 2.75, 2) + 0.9375},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " rate " + std::to_string(c.rate));
        auto ease = XoUIEasing::fromName(c.name);
        // Must stop the test here, because the next lines dereference the result.
        ASSERT_TRUE(ease);
        EXPECT_STREQ(c.name, XoUIEasing::name(*ease));
        // The ends are compared exactly, since an action has to land on its target without a
        // rounding error. The points between go through powers and sines and get a tolerance.
        EXPECT_EQ(0.0, XoUIEasing::apply(*ease, c.rate, 0));
        EXPECT_EQ(1.0, XoUIEasing::apply(*ease, c.rate, 1));
        EXPECT_NEAR(c.quarter, XoUIEasing::apply(*ease, c.rate, 0.25), 1e-12);
        EXPECT_NEAR(c.half, XoUIEasing::apply(*ease, c.rate, 0.5), 1e-12);
        EXPECT_NEAR(c.threeQuarters, XoUIEasing::apply(*ease, c.rate, 0.75), 1e-12);
    }
    EXPECT_FALSE(XoUIEasing::fromName("Wobbly"));
    EXPECT_EQ(XoUIEase::None, XoUIEasing::fromName(""));
}

// Every curve starts at 0 and ends at 1, whatever the rate.
TEST(ActionEase, EveryCurveMeetsItsEnds) {
    // Counts through the enum by number, so a curve is covered only if its value lies between None
    // and BounceOut.
    for (int e = (int)XoUIEase::None; e <= (int)XoUIEase::BounceOut; ++e)
        for (double rate : {0.0, 0.1, 0.3, 2.0, 10.0}) {
            EXPECT_EQ(0.0, XoUIEasing::apply((XoUIEase)e, rate, 0)) << e;
            EXPECT_EQ(1.0, XoUIEasing::apply((XoUIEase)e, rate, 1)) << e;
            // Progress outside the range is held to the nearer end, also for the curves that
            // overshoot inside it.
            EXPECT_EQ(0.0, XoUIEasing::apply((XoUIEase)e, rate, -0.5)) << e;
            EXPECT_EQ(1.0, XoUIEasing::apply((XoUIEase)e, rate, 1.5)) << e;
        }
}

// An eased action reads the curve at its progress and lands exactly on its target.
TEST(ActionEase, EasedMoveOnTheClock) {
    ActionTestScene s;
    s.e->setRelativePosition(0, 0);
    auto a = XoUIActionMoveTo::create(1, {1, 0});
    a->setRateType(XoUIEase::EaseIn);
    a->setEaseRate(3);
    s.e->runUIAction(a);
    s.h.advance(0.5);
    // Halfway through at rate 3 the curve gives 0.5^3 = 0.125, and with a move from 0 to 1 that is
    // x itself.
    EXPECT_NEAR(0.125, s.e->getRelativePosition().x, 1e-9);
    s.h.advance(0.5);
    EXPECT_EQ(1.0, s.e->getRelativePosition().x);

    // ElasticOut springs past its target before it settles.
    s.e->setScale(0);
    // Growing from 0 to 1 makes the scale equal to the curve's value.
    auto spring = XoUIActionScaleTo::create(1, 1);
    spring->setRateType(XoUIEase::ElasticOut);
    s.e->runUIAction(spring);
    s.h.advance(0.15);  // the first crest
    // At 0.15 the wave stands at (0.15 - 0.075) / 0.3 = 0.25 of a turn, where the sine is 1. What
    // is left is 1 + 2^(-10 * 0.15), about 1.354.
    EXPECT_NEAR(1 + std::pow(2, -1.5), s.e->getScale(), 1e-9);
    s.h.advance(0.85);
    EXPECT_EQ(1.0, s.e->getScale());
}
