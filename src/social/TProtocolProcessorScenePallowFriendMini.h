#pragma once
// The friend chooser's messages: the friend list and the check that two
// players are friends of each other. Registered while the chooser is open.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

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
    void Parse_FRIEND_GetFriendListOk(const XoMessageFields& fields);
    // Not mutual: the server's text as a tip; the chooser closes either way.
    void Parse_FRIEND_CheckIsMutualFriendOk(const XoMessageFields& fields);
};
