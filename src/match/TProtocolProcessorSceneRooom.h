#pragma once
// Stand-in of the stage-room processor: the match processor registers the
// room-disband push through it, so that the key stays in this processor's list
// after the match screen's exit. The stage room comes with the programme mode.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneRooom : public XoSingleton<TProtocolProcessorSceneRooom>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneRooom() : TProtocolProcessorBase("TProtocolProcessorSceneRooom") {}
    void unregAll() { clearReg(); }
};
