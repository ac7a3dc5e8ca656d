#pragma once
// The profile card's processor: the own player's information, another
// player's information with the relation to him, the Weibo share text, and the
// friend actions (add, delete, blacklist, charm). The card's replies are
// registered while a card is open; the charm reply only from a charm press to
// its reply (or the loading box's time-out).
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

struct XoMessageFields;

class TProtocolProcessorScenePersonalInfo : public XoSingleton<TProtocolProcessorScenePersonalInfo>,
                                            public TProtocolProcessorBase {
public:
    TProtocolProcessorScenePersonalInfo();
    void regAll();
    void unregAll() { clearReg(); }
    void regSendCharm();
    void unregSendCharm();
    bool charmRegistered() const;

    // ---- requests; nothing while not connected ----
    void Send_PLAYER_GetPlayerInfo();
    // With the loading box shown by the caller.
    void Send_FRIEND_CheckFriendInfo(int playerId);
    void Send_BULLETINT_GetWeiboInfo();
    // With the standard loading box (built by the friends processor, as the
    // delete and blacklist requests the card sends through it).
    void Send_FRIEND_AddFriend(int playerId);
    // The loading box is the caller's (its time-out drops the charm reply's handler).
    void Send_FRIEND_SendCharm(int playerId);

    // ---- replies ----
    void Parse_PLAYER_GetPlayerInfoOk(const XoMessageFields& fields);
    void Parse_FRIEND_CheckFriendInfoOk(const XoMessageFields& fields);
    void Parse_BULLETINT_GetWeiboInfoOk(const XoMessageFields& fields);
    void Parse_FRIEND_AddFriendOk(const XoMessageFields& fields);
    void Parse_FRIEND_DeleteFriendOk(const XoMessageFields& fields);
    void Parse_FRIEND_SetBlackListOk(const XoMessageFields& fields);
    void Parse_FRIEND_SendCharmOk(const XoMessageFields& fields);
};
