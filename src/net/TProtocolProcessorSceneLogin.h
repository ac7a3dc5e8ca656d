#pragma once
// Minimal login processor: registering its replies afresh after a connect.
// Replaced by the full processor with its requests and replies.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneLogin : public XoSingleton<TProtocolProcessorSceneLogin>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneLogin() : TProtocolProcessorBase("TProtocolProcessorSceneLogin") {}
    // The six replies of the login road (only while connected).
    void regAll();
    void unregAll() { clearReg(); }
};
