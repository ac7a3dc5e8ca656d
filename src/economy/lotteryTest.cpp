/*
 * Runs a wheel spin as a chain of actions whose finish functions lead from one state to the next.
 * m_IsClickBtn is true while idle: the first press clears it and starts caption, plate and
 * pointer, and a second press goes to stopBtnRotate. The plate's end alone leads back to idle,
 * through onRotateFinish, DelayAnimation and waitNextRef, however the pointer stopped.
 */
#include "economy/lotteryTest.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/focus/KEYType.h"
#include "core/msgbox/TMsgManager.h"
#include "platform/base/XoRandom.h"
#include "platform/ui/XoUIActions.h"

XO_REGISTER_GLOBAL(lotteryTest);

namespace {
constexpr const char* kCaptionPush = "ui/lottery/text_push_lottery.png";
constexpr const char* kCaptionGoodLuck = "ui/lottery/text_goodluck_lottery.png";

// A turn to an absolute angle, fast first and slowing down.
std::shared_ptr<XoUIActionRotateTo> turn(double seconds, double degrees) {
    auto a = XoUIActionRotateTo::create(seconds, degrees);
    a->setRateType(XoUIEase::ExponentialOut);
    a->setEaseRate(2);
    return a;
}
}  // namespace

lotteryTest::lotteryTest() : TScreen("lotteryTest") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(clickLottery);
    XO_BIND(closeClick);
    XO_BIND(flashFinish);
}

XoUIElement* lotteryTest::child(const char* name) const { return findChildElement(m_Root, name); }

// For n 5 and s 0 this is 360 * 5 / 12 = 150, plus 8 turns of 2880, so 3030 degrees. s must not be
// 12, which would make the divisor zero.
double lotteryTest::plateTarget(int n, int s) { return ((360.0 - 30 * s) * (n - s)) / (12 - s) + 30.0 * s + 360.0 * 8; }

// For n 5 and s 6: 180 * -1 / 6 = -30, plus 180, plus 30 * 4 = 120, less 2880, gives -2610. The
// negative target turns the pointer against the plate.
double lotteryTest::pointerTarget(int n, int s) {
    double t = -360.0 * 8 + ((360.0 - 30 * s) * (n - s)) / (12 - s) + 30.0 * s + 30.0 * (n - 1);
    if (t >= 180) t -= 180;
    return t;
}

// Index 0 gives -30 - 720 = -750. Index 7 gives 210 + 180 = 390, less 360 is 30, and so -690.
double lotteryTest::stopTarget(int m) {
    double t = 30.0 * m + 30.0 * (m - 1);
    if (m > 6) t -= 360;
    return t - 720;
}

void lotteryTest::onEnter(XoUIElement* root) {
    m_Root = root;
    // The singleton outlives its window, so a new entry has to reset what an earlier spin left.
    m_IsClickBtn = true;
    m_stopIndex = 0;
    if (m_Root) m_Root->setEnableKeypad(true);
}

void lotteryTest::onExit(XoUIElement* root) {
    // The schedule stops for whichever root leaves, but the shared state is dropped only for the
    // current one.
    if (root) root->disableSchedule();
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
}

void lotteryTest::clickLottery(XoUIElement*) {
    if (!m_Root) return;
    if (!m_IsClickBtn) return stopBtnRotate();
    m_IsClickBtn = false;
    if (XoUIElement* caption = child("inBtnImg")) {
        caption->setFile(kCaptionPush);
        caption->stopAllActions();
        auto pulse = XoUIActionSequence::create(
            {XoUIActionScaleTo::create(kPulseStep, 1.1), XoUIActionScaleTo::create(kPulseStep, 0.9)});
        pulse->setRunTimes(kPulseTimes);
        // Reached when the pulse runs out without a second press: the button locks and the pointer
        // finishes its long turn.
        pulse->setFinishFunction(this, &lotteryTest::btnImgActFinish);
        caption->runUIAction(pulse);
    }
    TGlobal& g = TGlobal::getInstance();
    // Saved before the change to 60, so that onRotateFinish can put the old rate back.
    m_FPT = g.getFPS();
    g.setFPS(60);
    StartRotate(12, 5, 0);
    StartBtnRotate(12, 5, 6);
}

void lotteryTest::StartRotate(int, int n, int s) {
    XoUIElement* plate = child("rotaryContainer");
    const int seconds = XoRandom::getInstance().next(10, 11);
    if (!plate) return;
    plate->stopAllActions();
    auto a = turn(seconds, plateTarget(n, s));
    a->setFinishFunction(this, &lotteryTest::onRotateFinish);
    plate->runUIAction(a);
}

void lotteryTest::StartBtnRotate(int, int n, int s) {
    XoUIElement* pointer = child("rotaryInImg");
    const int seconds = XoRandom::getInstance().next(8, 9);
    if (!pointer) return;
    pointer->stopAllActions();
    pointer->runUIAction(turn(seconds, pointerTarget(n, s)));
}

void lotteryTest::stopBtnRotate() {
    XoUIElement* btn = child("LotteryBtn");
    // The OK key calls clickLottery directly, past the touch setting, so this test is what makes
    // further presses do nothing once the button is locked.
    if (!btn || !btn->isTouchEnabled()) return;
    btn->setTouchEnable(false);
    if (XoUIElement* caption = child("inBtnImg")) {
        caption->stopAllActions();
        caption->setFile(kCaptionGoodLuck);
    }
    const int seconds = XoRandom::getInstance().next(1, 2);
    if (XoUIElement* pointer = child("rotaryInImg")) {
        // The long turn has to end first, or two rotations would drive the pointer at once.
        pointer->stopAllActions();
        pointer->runUIAction(turn(seconds, stopTarget(m_stopIndex)));
    }
}

void lotteryTest::btnImgActFinish(XoUIElement*) {
    if (XoUIElement* btn = child("LotteryBtn")) btn->setTouchEnable(false);
    if (XoUIElement* caption = child("inBtnImg")) caption->setFile(kCaptionGoodLuck);
}

void lotteryTest::onRotateFinish(XoUIElement*) {
    TGlobal::getInstance().setFPS(m_FPT);
    DelayAnimation();
}

void lotteryTest::DelayAnimation() {
    XoUIElement* caption = child("inBtnImg");
    // Without the caption there is nothing to carry the wait, so the screen becomes idle at once.
    if (!caption) return waitNextRef(nullptr);
    auto wait = XoUIActionDelayTime::create(kIdleWait);
    wait->setFinishFunction(this, &lotteryTest::waitNextRef);
    caption->runUIAction(wait);
}

void lotteryTest::waitNextRef(XoUIElement*) {
    // The touch setting and the flag return together: the next press has to find the button
    // enabled and start a new spin.
    if (XoUIElement* btn = child("LotteryBtn")) btn->setTouchEnable(true);
    m_IsClickBtn = true;
}

void lotteryTest::closeClick(XoUIElement*) {
    // The flag stays false through the wait after the plate stops, so leaving is refused until
    // that has passed too.
    if (m_IsClickBtn)
        replaceScene("SceneIsland");
    else
        TMsgManager::getInstance().showAlertWithYes("抽奖正在进行中，请勿离开！");
}

void lotteryTest::onKey(int key) {
    if (key == KEY_OK) clickLottery(nullptr);
    if (key == KEY_EXIT) closeClick(nullptr);
}
