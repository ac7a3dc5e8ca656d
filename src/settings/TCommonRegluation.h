#pragma once
// Stand-in of the rules pop-up: its opening over a screen, recorded. The
// pop-up comes with the settings.
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TCommonRegluation : public XoSingleton<TCommonRegluation>, public XoObject {
public:
    TCommonRegluation() : XoObject("TCommonRegluation") {}
    // Opens the rules of that genre over the owner's screen, with no close callback.
    void createRegluation(XoObject* owner, int genre) { m_calls.record("createRegluation", owner != nullptr, genre); }
    TStandInCalls m_calls;
};
