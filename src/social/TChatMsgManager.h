#pragma once
// Minimal chat-banner manager: the per-frame hook of the message-box pump.
// Replaced by the banner queues (horn and scroll-out banners).
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TChatMsgManager : public XoSingleton<TChatMsgManager>, public XoObject {
public:
    TChatMsgManager() : XoObject("TChatMsgManager") {}
    // Shows the next waiting banner of each queue; no banner queue exists yet.
    void update() {}
};
