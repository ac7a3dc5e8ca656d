/*
 * Builds the animated question timer and drives its roll from one side to the other. A roll starts
 * with switchSide; update notices when the closing animation has played, empties the digits and
 * starts the spin and the move, whose finish call leads through moveDone to the opening animation,
 * after which update settles on E_NORMAL. iState carries the roll and bIsUpdateTime of the base
 * class the countdown, and neither waits for the other. Sprite and labels are held weakly, so the
 * methods test them before use.
 */
#include "match/TQuesTimerBar.h"

#include <cmath>
#include <cstdio>

#include "core/audio/TAudioManager.h"
#include "core/audio/TAudioResource.h"
#include "match/TMatchActions.h"
#include "match/TSkillBuffControl.h"
#include "match/tMakePairOk.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/cwSngAnimationPool.h"

namespace {
// The order must match E_NORMAL to E_CLOSED, because setState plays the animation by the state's
// number.
constexpr const char* kAnimationNames[4] = {"normal", "close", "open", "closed"};

// The cast cuts the fraction off, so 7.9 gives "07". Two digits are the minimum, not the limit:
// 120 gives "120".
std::string twoDigits(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d", (int)v);
    return buf;
}

XoUIElementPtr makeDigits(const std::string& text, XoPoint at, cwSngSprite& sprite) {
    auto label = std::make_shared<XoUILabelAtlasFont>();
    label->setFile("ui/question/numtimenormal.png");
    label->setAttribute("ItemWidth", "18");
    label->setAttribute("ItemHeight", "38");
    label->setAttribute("StartChar", "0");
    label->setText(text);
    label->setScale(TQuesTimerBar::kDigitScale);
    sprite.addChild(label);
    label->setPosition(at);
    return label;
}
}  // namespace

std::shared_ptr<TQuesTimerBar> TQuesTimerBar::create() { return std::shared_ptr<TQuesTimerBar>(new TQuesTimerBar()); }

std::shared_ptr<TQuesTimerBar> TQuesTimerBar::createWithSprite(XoUIElement* timerBar, int spriteTag) {
    if (!timerBar) return nullptr;
    cwSngAnimationPool::getInstance().loadIWCO("foot", "image/sng_animation/");
    auto sprite = cwSngSprite::create();
    for (int i = 0; i < 4; ++i) sprite->addAnimation(i, "foot", kAnimationNames[i], 0.07);
    sprite->setUseOriginSize(true);
    sprite->setScale(0.65);
    timerBar->addChild(sprite, 10, spriteTag);
    // The digits are placed within the sprite's frame: give it its first
    // frame's size first, or both would land at its corner, one over the other.
    // The seconds left of the clock, the hundredths right of it.
    sprite->setCurrentAnimation(E_NORMAL);
    auto seconds = makeDigits("99", {kSecondsX, 36}, *sprite);
    auto hundredths = makeDigits("00", {kHundredthsX, 36}, *sprite);
    auto timer = create();
    timer->setElements(sprite, seconds, hundredths);
    timer->setSide(true);
    timer->setState(E_NORMAL);
    return timer;
}

void TQuesTimerBar::setElements(const std::shared_ptr<cwSngSprite>& sprite, const XoUIElementPtr& seconds,
                                const XoUIElementPtr& hundredths) {
    m_timerItem = sprite;
    m_labelTime = seconds;
    m_labelTimeMicro = hundredths;
}

bool TQuesTimerBar::currentAnimationDone() const {
    auto* sprite = timerItem();
    return !sprite || sprite->isCurrentAnimationDone();  // no sprite: nothing to wait for
}

void TQuesTimerBar::update() {
    if ((iState == E_CLOSE || iState == E_OPEN) && currentAnimationDone()) {
        if (iState == E_OPEN) {
            setState(E_NORMAL);
            // The side flips only here, at the end of the roll, because itemMove still needs the
            // side the roll started from.
            bIsLeft = !bIsLeft;
            if (fSwitchDoneCallback) {
                // Called through a copy, so the function stays alive even if the call sets another
                // callback.
                auto fn = fSwitchDoneCallback;
                fn();
            }
        } else {
            setState(E_CLOSED);
            setMatchLabelText(labelTime(), "");
            setMatchLabelText(labelTimeMicro(), "");
            itemMove();
        }
    }
    if (bIsUpdateTime) {
        auto keep = shared_from_this();  // the time-out call may let the screen drop this timer
        updateTimer();
        updateSoundEffect();
    }
}

void TQuesTimerBar::timerStart() {
    TQuesTimerBase::timerStart();
    alarmSoundId = -1;
    // The first sound comes when the clock's whole second next changes, which can be sooner than a
    // second: after a start at 10.9 it is due at 11.0.
    tSystemTimeLastPlaeyrSound = readMatchClock().time;
}

void TQuesTimerBar::timerStop() {
    TQuesTimerBase::timerStop();
    stopTimerSound();
}

void TQuesTimerBar::setTime(double t) {
    auto* seconds = labelTime();
    auto* hundredths = labelTimeMicro();
    if (!seconds || !hundredths) return;
    // 1234 hundredths show as "12" and "34".
    setMatchLabelText(seconds, twoDigits(t / 100));
    setMatchLabelText(hundredths, twoDigits(std::fmod(t, 100)));
}

void TQuesTimerBar::updateSoundEffect() {
    long long now = readMatchClock().time;
    // Compares whole seconds, so there is one sound per change of second however many frames fall
    // into it, and one only after a gap of several seconds.
    if (now - tSystemTimeLastPlaeyrSound >= 1) {
        tSystemTimeLastPlaeyrSound = now;
        playerTimerSound();
    }
}

void TQuesTimerBar::playerTimerSound() {
    if (iRemainTime >= kAlarmBelow) {
        TAudioManager::getInstance().playEffectManSound(TAudioResource::ques_timer);
    } else if (alarmSoundId == -1) {
        auto id = TAudioManager::getInstance().playEffectManSound(TAudioResource::ques_timer_alarm);
        // Asked for once per start, heard or not: an alarm that did not play keeps the id 0.
        alarmSoundId = id.value_or(0);
    }
}

void TQuesTimerBar::stopTimerSound() { TAudioManager::getInstance().stopEffectMusic(alarmSoundId); }

void TQuesTimerBar::setSide(bool bLeft) {
    bIsLeft = bLeft;
    if (auto* sprite = timerItem()) sprite->setRelativePosition(bLeft ? 0 : 1, 0.5);
}

void TQuesTimerBar::setState(int state) {
    if (state < E_NORMAL || state > E_CLOSED) return;
    iState = state;
    bool repeat = state == E_NORMAL || state == E_CLOSED;
    // E_CLOSE and E_OPEN must play once and end, since update waits for their end to move the roll
    // on.
    if (auto* sprite = timerItem()) sprite->playAnimation(state, repeat ? 0 : 1);
    bool digits = state == E_NORMAL;
    if (auto* l = labelTime()) l->setVisible(digits);
    if (auto* l = labelTimeMicro()) l->setVisible(digits);
}

void TQuesTimerBar::itemMove() {
    auto sprite = m_timerItem.lock();
    if (!sprite) {
        // With no sprite there is no move to wait for. The state goes straight to E_OPEN and a
        // later update ends the roll, so the switch-done call still comes.
        moveDone();
        return;
    }
    sprite->setAnchorPoint(0.5, 0.5);
    double direction = bIsLeft ? 1 : -1;  // to the right from the left side, clockwise
    auto spin = XoUIActionRepeatForever::create(XoUIActionRotateBy::create(1, direction * kSpinDegreesPerSecond));
    spin->setTag(ITEM_REPEAT_ACT_TAG);
    sprite->runUIAction(spin);
    // The ends are 0 and 1 as in setSide: a step of 1 leads from left to right, a step of -1 back.
    auto move = XoUIActionMoveBy::create(kMoveSeconds, {direction, 0});
    // The action runs on the sprite and may outlast this timer, hence the weak reference.
    move->setFinishCall([self = weak_from_this()](const XoCall&) {
        if (auto t = self.lock()) t->moveDone();
    });
    sprite->runUIAction(move);
}

void TQuesTimerBar::moveDone() {
    if (auto* sprite = timerItem()) {
        // The spin repeats forever and has to be stopped by its tag. At 760 degrees in one second
        // it ends 40 degrees past upright, so the rotation is set back too.
        sprite->stopActionByTag(ITEM_REPEAT_ACT_TAG);
        sprite->setRotation(0);
    }
    setState(E_OPEN);
}

void TQuesTimerBar::switchSide() {
    setState(E_CLOSE);
    if (fSwitchStartCallback) {
        auto fn = fSwitchStartCallback;
        fn();
    }
    if (auto answerer = tQuesData().iCurAnswerPlayerId) TSkillBuffControl::getInstance().hideBuffEffect(*answerer);
}
