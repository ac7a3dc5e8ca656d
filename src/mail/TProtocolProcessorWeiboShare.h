#pragma once
// The share pop-up's processor: reports a successful Weibo post to the
// server (TASK_SendWeiBo), which grants the daily share reward. It waits for
// no reply, so regAll registers nothing.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorWeiboShare : public XoSingleton<TProtocolProcessorWeiboShare>, public TProtocolProcessorBase {
public:
    TProtocolProcessorWeiboShare() : TProtocolProcessorBase("TProtocolProcessorWeiboShare") {}
    void regAll() {}
    void unregAll() { clearReg(); }
    // Nothing while not connected.
    void Send_TASK_SendWeiBo(int playerId);
};
