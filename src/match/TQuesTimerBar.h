#pragma once
// Stand-in of the question timer of the match screen: the roll-over to the
// other seat, recorded. The timer comes with the match screen's mechanics.
#include "core/TStandIn.h"

class TQuesTimerBar {
public:
    // Rolls the timer to the other seat; at its end the match screen asks for the next timer.
    void switchSide() { m_calls.record("switchSide"); }

    TStandInCalls m_calls;
};
