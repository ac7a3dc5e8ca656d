#pragma once
// The chat messages the client sends so far: the interface-id report.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneChatSystem : public XoSingleton<TProtocolProcessorSceneChatSystem>, public XoObject {
public:
    TProtocolProcessorSceneChatSystem() : XoObject("TProtocolProcessorSceneChatSystem") {}
    // CHAT_ChangeChannel with the interface id and the flag, no loading box;
    // nothing while disconnected.
    void Send_CHAT_ChangeChannel(int interfaceId, bool flag);
};
