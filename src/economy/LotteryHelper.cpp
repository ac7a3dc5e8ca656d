/*
 * Moves the plate and the pointer through one spin whose end is fixed beforehand. init stores the
 * inputs, computes both total turns and starts the root's schedule; each frame then scales those
 * totals by the eased progress. A press stops the pointer and replaces the plate's total. The
 * plate's progress alone decides the end, which stops the schedule and then calls the owner.
 */
#include "economy/LotteryHelper.h"

#include <algorithm>
#include <cmath>

#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "platform/base/XoRandom.h"
#include "platform/ui/XoUIElement.h"

XO_REGISTER_GLOBAL(LotteryHelper);

namespace {
// The end test: the plate's progress within e^-6 of 1.
const double kEndEpsilon = std::exp(-6.0);
// The window of the pointer's progress that starts the slowing-down sound (both bounds strict).
constexpr double kSpeedDownFrom = 0.888, kSpeedDownTo = 0.9;
}  // namespace

double LotteryHelper::easeOut(double elapsed, double duration) {
    double x = duration > 0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 1.0;
    // At x = 1 this gives 1 - 2^-10, about 0.999, not 1. The end test therefore needs its
    // tolerance of about 0.0025, which is met at roughly 87% of the duration.
    return 1.0 - std::pow(2.0, -10.0 * x);
}

double LotteryHelper::getPlateAngleByRewardAngle(double pointerAngle, int rewardId) {
    // For a pointer at 0 and sector 6 this is 0 - 150 + 90 = -60; fmod keeps the sign, so the next
    // line turns it into 300.
    double n = std::fmod(pointerAngle - 30.0 * (rewardId - 1) + 90.0, 360.0);
    return n < 0 ? n + 360.0 : n;
}

void LotteryHelper::init(int rewardId, double plateAngle, double plateDuration, double pointerAngle,
                         double pointerDuration, XoUIElement* plate, XoUIElement* pointer, XoUIElement* root,
                         XoObject* cbTable, XoObject::Method cbFunc) {
    m_fPlateElapsed = 0;
    m_fPointerElapsed = 0;
    m_isPointerStop = false;
    m_nRewardId = rewardId;
    m_initPlateAngle = plateAngle;
    m_fPlateDuration = plateDuration;
    m_initPointerAngle = pointerAngle;
    m_fPointerDuration = pointerDuration;
    m_uiPlateElement = plate;
    m_uiPointerElement = pointer;
    m_uiRoot = root;
    m_cbTable = cbTable;
    m_cbFunc = std::move(cbFunc);
    if (plate) plate->setRotation(0);
    if (pointer) pointer->setRotation(0);
    // Needs the sector index and both start angles, so it follows their assignment.
    calculatePlateAndPointerRotateValue();
    m_bSpinning = true;
    if (root) root->enableSchedule(this, &LotteryHelper::scheduleTime, 0);
}

void LotteryHelper::calculatePlateAndPointerRotateValue() {
    auto& random = XoRandom::getInstance();
    int a = random.next(0, 360);
    int b = random.next(11, 12);
    int r = random.next(-24, -4);
    int k = random.next(9, 10);
    m_AnglePlateOver = a + 360.0 * b;
    // getRewardAngleByPlateAngle: where the pointer must come to rest.
    double aim = m_AnglePlateOver - 90.0 + 30.0 * (m_nRewardId - 1) + r;
    double aimMod = std::fmod(aim, 360.0);
    if (aimMod < 0) aimMod += 360.0;
    // The pointer turns backwards: with a 100, b 11, sector 3, r -10, k 9 and start angles of 0,
    // the plate ends at 4060, aim is 4020, aimMod 60, and the pointer turns 60 - 360 - 3240 =
    // -3540.
    m_PointerShouldRotate = aimMod - 360.0 - m_initPointerAngle - 360.0 * k;
    m_PlateShouldRotate = m_AnglePlateOver - m_initPlateAngle;
}

void LotteryHelper::schedule(double dt) {
    if (!m_bSpinning) return;
    m_fPlateElapsed += dt;
    double u = easeOut(m_fPlateElapsed, m_fPlateDuration);
    if (std::fabs(u - 1.0) < kEndEpsilon) {
        executeCallback();
        return;
    }
    if (m_uiPlateElement) m_uiPlateElement->setRotation(m_initPlateAngle + m_PlateShouldRotate * u);
    if (m_isPointerStop) return;
    m_fPointerElapsed += dt;
    double v = easeOut(m_fPointerElapsed, m_fPointerDuration);
    if (v > kSpeedDownFrom && v < kSpeedDownTo)
        TAudioManager::getInstance().playEffectManSound(TAudioResource::se_ui_lottery_plate_speed_down);
    if (m_uiPointerElement) m_uiPointerElement->setRotation(m_initPointerAngle + m_PointerShouldRotate * v + 90.0);
}

void LotteryHelper::getNewPlateAngleByPointerClick(double plateRotation, double pointerRotation) {
    m_isPointerStop = true;
    double q2 = std::fmod(pointerRotation - 90.0, 360.0) + 360.0;
    double n = getPlateAngleByRewardAngle(q2, m_nRewardId);
    double p = m_AnglePlateOver;
    // Whole turns plus the resting angle n: for a planned end of 4060, a plate at 1000 and n 90
    // this is 3960 - 720 + 90 = 3330, which is 90 within a turn.
    double r = (p - std::fmod(p, 360.0)) - (plateRotation - std::fmod(plateRotation, 360.0)) + n;
    m_PlateShouldRotate = r;
    m_AnglePlateOver = r;
}

void LotteryHelper::executeCallback() {
    // The flag and the schedule are cleared before the callback; done afterwards, this would stop
    // a spin the callback had just started.
    m_bSpinning = false;
    if (m_uiRoot) m_uiRoot->disableSchedule();
    auto cb = m_cbFunc;  // the callback may start the next spin
    if (cb) cb(XoCall{});
}
