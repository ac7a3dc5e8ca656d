#pragma once
// Minimal chat window: the client's hold on the window's root, which a change
// of role gives up. The window itself comes with the chat subsystem.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSceneChatSystem : public XoSingleton<TSceneChatSystem>, public XoObject {
public:
    TSceneChatSystem() : XoObject("TSceneChatSystem") {}
    // The chat window's root, held across screens once built; none at load.
    XoUIElementPtr m_Root;
};
