#pragma once
// The friend-online reminder's one message, the charm. Registered just before
// the request and unregistered by the reply.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorUIPallowFriendRemind : public XoSingleton<TProtocolProcessorUIPallowFriendRemind>,
                                               public TProtocolProcessorBase {
public:
    TProtocolProcessorUIPallowFriendRemind();
    void regAll();
    void unregAll() { clearReg(); }
    // With the standard loading box; nothing while disconnected.
    void Send_FRIEND_SendCharm(int playerId);
    // The text as a tip; given: the "+1" on the reminder and one more charm
    // on a profile card open on the same friend.
    void Parse_FRIEND_SendCharmOk(const TMessage::FRIEND_SendCharmOk& rec);

    // The reminder that asked for the charm, while its request runs (its scope names it here).
    struct Screen {
        // The charm was given: the "+1" and the profile card's one more.
        virtual void charmGiven() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
