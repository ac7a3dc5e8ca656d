#pragma once
// Stand-in of the robot driver's queue: running the robot's next action,
// recorded. The driver comes with the match screen's mechanics.
#include "core/TStandIn.h"
#include "platform/base/XoSingleton.h"

class TAICtrl : public XoSingleton<TAICtrl> {
public:
    // Runs the next queued action of the robot after its delay.
    void doAction() { m_calls.record("doAction"); }

    TStandInCalls m_calls;
};
