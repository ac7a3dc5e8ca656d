#pragma once
// The question timer: the countdown of the current answerer's time, drawn as
// an animated sprite with two digit labels (seconds, hundredths) that stands on
// the answering seat's side and rolls across whenever the answerer changes.
//
// Sprite states, each shown as the sprite's animation of the same index:
// NORMAL --switchSide--> CLOSE --played--> CLOSED --moved--> OPEN --played-->
// NORMAL with the side flipped and the switch-done call. The countdown runs or
// stands independently of the sprite.
#include <functional>
#include <memory>

#include "match/TQuesTimerBase.h"
#include "platform/ui/XoUIElement.h"
#include "platform/ui/cwSngSprite.h"

class TQuesTimerBar : public TQuesTimerBase, public std::enable_shared_from_this<TQuesTimerBar> {
public:
    enum { E_NORMAL = 0, E_CLOSE = 1, E_OPEN = 2, E_CLOSED = 3 };
    static constexpr int ITEM_REPEAT_ACT_TAG = 110;  // the spin during a roll
    static constexpr int TIMER_ITEM_TAG = 1024;      // the sprite in the match screen's "timerBar"
    // The digits' middles in the sprite's 200-wide frame, either side of the
    // clock, which swings between 51 and 149 from frame to frame; the digits
    // drawn at kDigitScale.
    static constexpr double kSecondsX = 35, kHundredthsX = 165, kClockLeft = 51, kClockRight = 149;
    static constexpr double kDigitScale = 0.8;
    static constexpr double kSpinDegreesPerSecond = 760;
    static constexpr double kMoveSeconds = 1;
    static constexpr double kAlarmBelow = 500;  // hundredths: the alarm instead of the tick below 5 s

    static std::shared_ptr<TQuesTimerBar> create();

    // The timer sprite of the match screen in its container: the four
    // animations "normal", "close", "open", "closed" of the package "foot"
    // (0.07 s a frame), the two digit labels ("99", "00") at (78, 36) and
    // (132, 36), scale 0.65, z 10, the tag; at x 0 and half the height,
    // showing "normal". Gives a timer that uses them (none without a container).
    static std::shared_ptr<TQuesTimerBar> createWithSprite(XoUIElement* timerBar, int spriteTag);

    void setElements(const std::shared_ptr<cwSngSprite>& sprite, const XoUIElementPtr& seconds,
                     const XoUIElementPtr& hundredths);
    cwSngSprite* timerItem() const { return m_timerItem.lock().get(); }
    XoUIElement* labelTime() const { return m_labelTime.lock().get(); }
    XoUIElement* labelTimeMicro() const { return m_labelTimeMicro.lock().get(); }

    void update() override;
    void timerStart() override;
    void timerStop() override;
    // Both labels: "%02d" of the whole seconds and of the hundredths.
    void setTime(double t) override;

    void updateSoundEffect();
    void playerTimerSound();
    void stopTimerSound();
    // The sprite at the left end (x 0) or the right end of its container, at half its height.
    void setSide(bool bLeft);
    // 0 to 3 (else ignored): the animation of that index, NORMAL and CLOSED repeating.
    void setState(int state);
    void itemMove();
    void moveDone();
    // Starts a roll to the other side; the state effects of the current
    // answerer of the question record (all but the holy shield) are hidden and
    // the roll-start call (the match screen's shadow cover) runs.
    void switchSide();

    // The end of a roll.
    void setSwitchDoneCallback(std::function<void()> fn) { fSwitchDoneCallback = std::move(fn); }
    template <class C>
    void setSwitchDoneCallback(C* caller, void (C::*method)()) {
        if (caller && method) fSwitchDoneCallback = [caller, method] { (caller->*method)(); };
    }
    // The start of a roll (the match screen slides its shadow cover).
    void setSwitchStartCallback(std::function<void()> fn) { fSwitchStartCallback = std::move(fn); }

    int iState = E_NORMAL;
    bool bIsLeft = true;
    int alarmSoundId = -1;  // -1 while the alarm has not been asked for since the start
    long long tSystemTimeLastPlaeyrSound = 0;

protected:
    TQuesTimerBar() = default;

private:
    bool currentAnimationDone() const;
    std::weak_ptr<cwSngSprite> m_timerItem;
    std::weak_ptr<XoUIElement> m_labelTime, m_labelTimeMicro;
    std::function<void()> fSwitchDoneCallback, fSwitchStartCallback;
};
