#pragma once
// The earlier friends screen's messages, registered while that screen is
// shown. Its requests go straight to the socket (the screen shows its own
// loading box). The friend list is read from the one friend-list reply the
// server sends: the ids, names, levels, sexes, online flags, a battle status
// (3 in a match, else 1 idle) and the list type.
#include <string>
#include <vector>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneFriend : public XoSingleton<TProtocolProcessorSceneFriend>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneFriend();
    void regAll();
    void unregAll() { clearReg(); }

    void Send_FRIEND_GetFriendList();
    void Send_FRIEND_GetBlackList();
    void Send_PLAYER_GetOnlinePlayer();
    void Send_FRIEND_AddFriend(int playerId);
    void Send_FRIEND_SetBlackList(int playerId);
    void Send_FRIEND_DeleteFriend(int playerId);
    void Send_FRIEND_SearchFriend(int playerId, const std::string& playerName);

    void Parse_FRIEND_GetFriendListOk(const TMessage::FRIEND_GetFriendListOk& m);
    void Parse_PLAYER_GetOnlinePlayerOk(const TMessage::PLAYER_GetOnlinePlayerOk& m);
    void Parse_FRIEND_AddFriendOk(const TMessage::FRIEND_AddFriendOk& m);
    void Parse_FRIEND_SetBlackListOk(const TMessage::FRIEND_SetBlackListOk& m);
    void Parse_FRIEND_DeleteFriendOk(const TMessage::FRIEND_DeleteFriendOk& m);
    void Parse_FRIEND_SearchFriendOk(const TMessage::FRIEND_SearchFriendOk& m);
    // Changes nothing.
    void Parse_FRIEND_SetPrivateChatOk(const TMessage::FRIEND_SetPrivateChatOk& m);

    // One list reply in the earlier form.
    struct Rows {
        std::vector<int> playerId;
        std::vector<std::string> playerName;
        std::vector<int> level, sex;
        std::vector<bool> online;
        std::vector<int> battleStatus;  // 1 idle, 2 waiting, 3 in a match
    };
    // The earlier friends screen, while it is shown (its scope names it here).
    struct Screen {
        // A friend-list reply (list type 0 fills the friends table, 1 the player table).
        virtual void fillFriendList(const Rows& rows, int friendType) = 0;
        virtual void fillOnlinePlayers(const Rows& rows) = 0;
        virtual void resetPage() = 0;
        virtual void showPlayerCard(int playerId) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
