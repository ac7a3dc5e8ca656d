#pragma once
// Stand-in of the answer menu of the match screen: enabling the answers,
// recorded. The menu comes with the match screen's mechanics.
#include "core/TStandIn.h"
#include "platform/base/XoSingleton.h"

class TAnswerMenu : public XoSingleton<TAnswerMenu> {
public:
    // All four answers touchable or not; the selected answer (1 to 4, or -1) shown right or wrong.
    void setEnable(bool enable, int selected, bool isRight) { m_calls.record("setEnable", enable, selected, isRight); }
    // One answer (1 to 4) enabled or not; state 0 right, 1 wrong, 2 normal.
    void setAnswerItemEnable(bool enable, int answer, int state) {
        m_calls.record("setAnswerItemEnable", enable, answer, state);
    }

    TStandInCalls m_calls;
};
