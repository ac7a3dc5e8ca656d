#pragma once
// Minimal chat window: the client's hold on the window's root, which a change
// of role gives up, and the call that builds the window after role login. The
// window itself (its tabs and lists) comes with the chat subsystem; until then
// it is an empty container.
#include <optional>

#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSceneChatSystem : public XoSingleton<TSceneChatSystem>, public XoObject {
public:
    static constexpr const char* kWindowName = "SceneChatSystem";
    static constexpr int kZOrder = 1000;

    TSceneChatSystem() : XoObject("TSceneChatSystem") {}
    // The chat window's root, held across screens once built; none at load.
    XoUIElementPtr m_Root;

    // Nothing without a running frame or before the player record holds a
    // player id. Builds the window the first time and attaches it to the frame
    // (else the running frame) at z-order 1000 when it is not there yet; type
    // -1 leaves it hidden, any other type (or none) shows it.
    void showChatWindow(std::optional<int> type = std::nullopt, XoUIElement* frame = nullptr);

    TStandInCalls m_calls;
};
