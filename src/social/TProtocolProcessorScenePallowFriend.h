#pragma once
// The friends screen's messages (MAIN_FRIEND): the four lists, add, delete,
// blacklist, search and charm. Registered just before each request and
// unregistered by the first reply of its set (a refusal or a time-out under
// the standard box leaves it registered until a later reply). The delete and
// blacklist builders also serve the profile card. A reply that arrives while
// the friends screen is closed ends the loading box and changes nothing.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "social/TFriendPlayerData.h"

class TProtocolProcessorScenePallowFriend : public XoSingleton<TProtocolProcessorScenePallowFriend>,
                                            public TProtocolProcessorBase {
public:
    TProtocolProcessorScenePallowFriend();
    // The list, add, delete, search, blacklist and charm replies.
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests; with the standard loading box but the search ----
    void Send_FRIEND_GetFriendList();
    void Send_FRIEND_GetBlackList();
    void Send_FRIEND_GetOpponentList();
    void Send_FRIEND_GetOnlineList();
    void Send_FRIEND_AddFriend(int playerId);
    void Send_FRIEND_DeleteFriend(int playerId);
    void Send_FRIEND_SetBlackList(int playerId);
    void Send_FRIEND_SendCharm(int playerId);
    void Send_FRIEND_SearchFriend(int playerId, const std::string& playerName);

    // ---- replies ----
    void Parse_FRIEND_GetFriendListOk(const TMessage::FRIEND_GetFriendListOk& m);
    void Parse_FRIEND_AddFriendOk(const TMessage::FRIEND_AddFriendOk& m);
    void Parse_FRIEND_DeleteFriendOk(const TMessage::FRIEND_DeleteFriendOk& m);
    void Parse_FRIEND_SetBlackListOk(const TMessage::FRIEND_SetBlackListOk& m);
    void Parse_FRIEND_SearchFriendOk(const TMessage::FRIEND_SearchFriendOk& m);
    void Parse_FRIEND_SendCharmOk(const TMessage::FRIEND_SendCharmOk& m);

    // The friends screen, while it is open (its scope names it here).
    struct Screen {
        virtual void setPlayerData(TFriendPlayerData data) = 0;
        virtual void changeRelation(int playerId, int relation) = 0;
        virtual void hideDeleteConfirmation() = 0;
        virtual void showFoundPlayer(int playerId) = 0;
        virtual void playerFaceAnimation() = 0;
        virtual void actionCharismaticAddOne() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
