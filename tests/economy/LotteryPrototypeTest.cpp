// The try-out wheel screen on the manual clock: its fixed targets, a spin
// with and without the stop press, the frame rate around a spin, and closing.
#include <gtest/gtest.h>

#include "core/TGlobal.h"
#include "economy/lotteryTest.h"
#include "platform/base/XoRandom.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
// m_IsClickBtn is true while the screen is idle. The same clickLottery call starts a spin when
// idle and stops the pointer during the pulse, so the flag tells what a press will mean.
class LotteryPrototype : public LoginFixture {
protected:
    void SetUp() override {
        loginToRole(RoleLogin());
        // The random durations: the lower end (plate 10 s, pointer 8 s, stop 1 s).
        XoRandom::getInstance().setSource([](int lo, int) { return lo; });
        replaceScene(lotteryTest::kLayoutName, false);
        h.frame();
        // A fatal failure in SetUp makes gtest skip the test body, so no test reads elements of a
        // screen that never opened.
        ASSERT_EQ(lotteryTest::kLayoutName, running());
    }
    lotteryTest& screen() { return lotteryTest::getInstance(); }
    double rotation(const char* name) const { return h.find(name)->getRotation(); }
    bool touchable() const { return h.find("LotteryBtn")->isTouchEnabled(); }
    std::string caption() const { return h.find("inBtnImg")->getFile(); }
};
}  // namespace

TEST(LotteryPrototypeTargets, FixedTargetsAsAngles) {
    EXPECT_DOUBLE_EQ(8 * 360 + 150, lotteryTest::plateTarget(5, 0));
    EXPECT_DOUBLE_EQ(-7 * 360 - 90, lotteryTest::pointerTarget(5, 6));
    // The wanted angles rise by 60 degrees a step from 0 to 6: -750, then -570 at 3 and -390 at 6.
    // 12 gives the angle of 6 again, and 7 lies one step above 0.
    struct Case {
        int m;
        double want;
    } cases[] = {{0, -750}, {3, -570}, {6, -390}, {7, -690}, {12, -390}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.want, lotteryTest::stopTarget(c.m)) << c.m;
}

TEST_F(LotteryPrototype, ASpinWithoutAPressEndsOnTheTargetsAndIsIdleTwoSecondsLater) {
    // A rate other than 60 is set first; otherwise the restored rate could not be told from the
    // spin's own.
    TGlobal::getInstance().setFPS(30);
    EXPECT_TRUE(screen().m_IsClickBtn);
    screen().clickLottery(nullptr);
    EXPECT_FALSE(screen().m_IsClickBtn);
    EXPECT_EQ(60, TGlobal::getInstance().getFPS());
    EXPECT_EQ("ui/lottery/text_push_lottery.png", caption());
    h.advance(3.1);
    EXPECT_FALSE(touchable()) << "after the pulse no press";
    EXPECT_EQ("ui/lottery/text_goodluck_lottery.png", caption());
    // Now at 8.1 s: the pointer's 8 s are over, while the plate still has 1.9 s to go.
    h.advance(5);
    EXPECT_DOUBLE_EQ(-2610, rotation("rotaryInImg"));
    EXPECT_LT(rotation("rotaryContainer"), 3030);
    h.advance(2);
    EXPECT_DOUBLE_EQ(3030, rotation("rotaryContainer"));
    EXPECT_EQ(30, TGlobal::getInstance().getFPS()) << "the rate before the spin";
    EXPECT_FALSE(screen().m_IsClickBtn);
    // 10.1 s have passed; 2.1 s more cover the two seconds counted from the plate's stop at 10 s.
    h.advance(2.1);
    EXPECT_TRUE(screen().m_IsClickBtn);
    EXPECT_TRUE(touchable());
    // A press now starts the next spin.
    screen().clickLottery(nullptr);
    EXPECT_FALSE(screen().m_IsClickBtn);
}

TEST_F(LotteryPrototype, APressWithinThePulseStopsThePointerAndLeavesThePlate) {
    screen().clickLottery(nullptr);
    h.advance(1);
    ASSERT_TRUE(touchable());
    screen().clickLottery(nullptr);
    EXPECT_FALSE(touchable());
    EXPECT_EQ("ui/lottery/text_goodluck_lottery.png", caption());
    // The stop takes 1 s from the press, and -750 is what stopTarget(0) gives.
    h.advance(1.1);
    EXPECT_DOUBLE_EQ(-750, rotation("rotaryInImg"));
    EXPECT_LT(rotation("rotaryContainer"), 3030);
    // A second press changes nothing.
    screen().clickLottery(nullptr);
    // 1 + 1.1 + 8 = 10.1 s, just past the plate's full 10 s: the press did not shorten its turn.
    h.advance(8);
    EXPECT_DOUBLE_EQ(-750, rotation("rotaryInImg"));
    EXPECT_DOUBLE_EQ(3030, rotation("rotaryContainer"));
    h.advance(2.1);
    EXPECT_TRUE(screen().m_IsClickBtn);
}

TEST_F(LotteryPrototype, CloseIsRefusedWhileTurningAndGoesToTheHubWhenIdle) {
    screen().clickLottery(nullptr);
    screen().closeClick(nullptr);
    h.frame();
    EXPECT_EQ("抽奖正在进行中，请勿离开！", boxText("MsgBoxConfirm"));
    EXPECT_EQ(lotteryTest::kLayoutName, running());
    h.keyOk();
    h.advance(13);
    ASSERT_TRUE(screen().m_IsClickBtn);
    server.ignore(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus);
    screen().closeClick(nullptr);
    h.frame();
    EXPECT_EQ("SceneIsland", running());
    EXPECT_EQ(nullptr, screen().m_Root);
}
