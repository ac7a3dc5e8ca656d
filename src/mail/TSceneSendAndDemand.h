#pragma once
// Stand-in of the give-or-ask pop-up: its root while it is open. The pop-up
// comes with the mail and gifts.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSceneSendAndDemand : public XoSingleton<TSceneSendAndDemand>, public XoObject {
public:
    TSceneSendAndDemand() : XoObject("TSceneSendAndDemand") {}
    XoUIElement* m_Root = nullptr;
    bool m_isSend = true;  // give (true) or ask (false)
};
