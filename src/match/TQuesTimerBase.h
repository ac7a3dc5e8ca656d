#pragma once
// A countdown in hundredths of a second, read off the director's clock (the
// one monotonic clock of the client), with a time-out call and a set-time call.
// The question timer, the stage timer and the timed states of a match build on it.
#include <functional>

// One reading of the director's clock as whole seconds and microseconds.
struct TClockReading {
    long long time = 0;       // whole seconds
    long long timeMicro = 0;  // microseconds within the second
};
TClockReading readMatchClock();

class TQuesTimerBase {
public:
    TQuesTimerBase() = default;
    virtual ~TQuesTimerBase() = default;
    TQuesTimerBase(const TQuesTimerBase&) = delete;
    TQuesTimerBase& operator=(const TQuesTimerBase&) = delete;

    // The per-frame step: recomputes while running.
    virtual void update();
    // Shows the remaining time (hundredths): here, the set-time call when set.
    virtual void setTime(double t);
    // The time the countdown starts from; neither starts it nor shows it.
    void setInitTime(double t);
    virtual void timerStart();
    virtual void timerStop();
    // Recomputes the remaining time from the clock, shows it, and at 0 stops
    // and makes the one time-out call of this start.
    void updateTimer();
    void timerOut();

    // Called once when the countdown reaches 0 (nothing when empty).
    void setTimeOutCallback(std::function<void()> fn) { fTimeOutCallback = std::move(fn); }
    template <class C>
    void setTimeOutCallback(C* caller, void (C::*method)()) {
        if (caller && method) fTimeOutCallback = [caller, method] { (caller->*method)(); };
    }
    // Called with the remaining time at every recomputation (this class's setTime only).
    void setSetTimeCallback(std::function<void(double)> fn) { fSetTimeCallback = std::move(fn); }

    bool bIsUpdateTime = false;
    TClockReading tSystemTimeBegin, tSystemTimeCurrent;
    double iRemainTime = 0;  // hundredths, may hold a fraction
    double iInitTime = 0;

protected:
    std::function<void()> fTimeOutCallback;
    std::function<void(double)> fSetTimeCallback;
};
