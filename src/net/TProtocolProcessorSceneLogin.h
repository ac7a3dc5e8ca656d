#pragma once
// Minimal login processor: registering its handlers afresh after a connect.
// Replaced by the full processor with its requests and replies.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneLogin : public XoSingleton<TProtocolProcessorSceneLogin>, public XoObject {
public:
    TProtocolProcessorSceneLogin() : XoObject("TProtocolProcessorSceneLogin") {}
    void regAll();
    void unregAll();
};
