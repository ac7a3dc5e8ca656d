#pragma once
// Stand-in of the hub's button panel: the task badge call, recorded. The
// panel comes with the hub.
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TUIIslandPanel : public XoSingleton<TUIIslandPanel>, public XoObject {
public:
    TUIIslandPanel() : XoObject("TUIIslandPanel") {}
    // Tasks done and not yet claimed.
    void chageTaskState(int count) { m_calls.record("chageTaskState", count); }
    TStandInCalls m_calls;
};
