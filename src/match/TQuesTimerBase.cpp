/*
 * Counts down by comparing clock readings instead of adding up frame times, so slow or skipped
 * frames do not make it drift. timerStart takes the first reading, and updateTimer subtracts the
 * time since then from iInitTime.
 */
#include "match/TQuesTimerBase.h"

#include <cmath>

#include "platform/engine/XoDirector.h"

TClockReading readMatchClock() {
    double now = XoDirector::getInstance().now();
    double whole = std::floor(now);
    auto micro = (long long)std::llround((now - whole) * 1e6);
    // A fraction such as 0.9999997 rounds up to 1000000 and is carried into the seconds.
    if (micro >= 1000000) {
        whole += 1;
        micro -= 1000000;
    }
    return {(long long)whole, micro};
}

void TQuesTimerBase::update() {
    if (bIsUpdateTime) updateTimer();
}

void TQuesTimerBase::setTime(double t) {
    if (fSetTimeCallback) fSetTimeCallback(t);
}

void TQuesTimerBase::setInitTime(double t) {
    iRemainTime = t;
    iInitTime = t;
}

void TQuesTimerBase::timerStart() {
    tSystemTimeBegin = readMatchClock();
    tSystemTimeCurrent = tSystemTimeBegin;
    bIsUpdateTime = true;
}

void TQuesTimerBase::timerStop() { bIsUpdateTime = false; }

void TQuesTimerBase::updateTimer() {
    tSystemTimeCurrent = readMatchClock();
    // The microsecond part may be negative: from 10 s 900000 to 12 s 100000 it is 200 - 80 = 120
    // hundredths.
    double elapsed = (double)(tSystemTimeCurrent.time - tSystemTimeBegin.time) * 100 +
                     (double)(tSystemTimeCurrent.timeMicro - tSystemTimeBegin.timeMicro) / 10000;
    iRemainTime = iInitTime - elapsed;
    bool over = false;
    if (iRemainTime <= 0) {
        iRemainTime = 0;
        over = true;
    }
    setTime(iRemainTime);
    if (over) {
        timerStop();
        timerOut();  // last: the call may end what owns this timer
    }
}

void TQuesTimerBase::timerOut() {
    if (fTimeOutCallback) {
        auto fn = fTimeOutCallback;
        fn();
    }
}
