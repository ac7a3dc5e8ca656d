#pragma once
// The friend chooser's messages: the friend list and the check that two
// players are friends of each other. Registered while the chooser is open.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "social/TFriendPlayerData.h"

class TProtocolProcessorScenePallowFriendMini : public XoSingleton<TProtocolProcessorScenePallowFriendMini>,
                                                public TProtocolProcessorBase {
public:
    TProtocolProcessorScenePallowFriendMini();
    void regAll();
    void unregAll() { clearReg(); }

    // With the standard loading box; nothing while disconnected.
    void Send_FRIEND_GetFriendList();
    void Send_FRIEND_CheckIsMutualFriend(int playerId);

    // The first twelve fields to the chooser's list, then the box ends.
    void Parse_FRIEND_GetFriendListOk(const TMessage::FRIEND_GetFriendListOk& m);
    // Not mutual: the server's text as a tip; the chooser closes either way.
    void Parse_FRIEND_CheckIsMutualFriendOk(const TMessage::FRIEND_CheckIsMutualFriendOk& m);

    // The friend chooser that shows the replies, while it is open (its scope names it here).
    struct Screen {
        virtual void addFriendToList(TFriendPlayerData data) = 0;
        virtual void close() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
