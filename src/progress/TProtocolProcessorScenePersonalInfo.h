#pragma once
// The profile card's processor: the own player's information, another
// player's information with the relation to him, the Weibo share text, and the
// friend actions (add, delete, blacklist, charm). The card's replies are
// registered while a card is open; the charm reply only from a charm press to
// its reply (or the loading box's time-out).
#include <string>

#include "core/TGlobal.h"
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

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
    void Parse_PLAYER_GetPlayerInfoOk(const TMessage::PLAYER_GetPlayerInfoOk& m);
    void Parse_FRIEND_CheckFriendInfoOk(const TMessage::FRIEND_CheckFriendInfoOk& m);
    void Parse_BULLETINT_GetWeiboInfoOk(const TMessage::BULLETINT_GetWeiboInfoOk& m);
    void Parse_FRIEND_AddFriendOk(const TMessage::FRIEND_AddFriendOk& m);
    void Parse_FRIEND_DeleteFriendOk(const TMessage::FRIEND_DeleteFriendOk& m);
    void Parse_FRIEND_SetBlackListOk(const TMessage::FRIEND_SetBlackListOk& m);
    void Parse_FRIEND_SendCharmOk(const TMessage::FRIEND_SendCharmOk& m);

    // Kinds of a friend change a reply reports.
    static constexpr int CHANGE_ADDED = 0, CHANGE_DELETED = 1, CHANGE_BLACKLISTED = 2;

    // The profile card that shows the replies, while it is open (its scope names it here).
    struct Screen {
        // The player whose card is open.
        virtual int cardPlayerId() const = 0;
        virtual void fillCard(const TGlobal::Player& record) = 0;
        virtual void friendInfoBack(const TGlobal::Player& record, int isFriend, bool isOnline, bool isBattle) = 0;
        virtual void weiboInfoBack(const std::string& shareText) = 0;
        virtual void friendChangeBack(int changeKind) = 0;
        virtual void sendCharmBack(bool sent, const std::string& text) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
