/*
 * Queues the earlier friends screen's requests and hands the replies to the screen behind
 * m_screen. Both list replies are brought into the same Rows form, so the screen reads one layout
 * whichever list it asked for. The add, blacklist and delete replies carry no data onward; they
 * only make the screen reset its page. Nothing on the screen changes when a request is queued,
 * only when its reply comes in while regAll is in force.
 */
#include "social/TProtocolProcessorSceneFriend.h"

#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"
#include "social/TFriendPlayerData.h"

namespace {
using P = TProtocolProcessorSceneFriend;
// The constructor and regAll both walk this table, so the bound and the registered handlers stay
// the same set.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_FRIEND_GetFriendListOk),  XO_REPLY(P, Parse_FRIEND_AddFriendOk),
    XO_REPLY(P, Parse_FRIEND_SetPrivateChatOk), XO_REPLY(P, Parse_FRIEND_SetBlackListOk),
    XO_REPLY(P, Parse_FRIEND_DeleteFriendOk),   XO_REPLY(P, Parse_PLAYER_GetOnlinePlayerOk),
    XO_REPLY(P, Parse_FRIEND_SearchFriendOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneFriend);

TProtocolProcessorSceneFriend::TProtocolProcessorSceneFriend()
    : TProtocolProcessorBase("TProtocolProcessorSceneFriend") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneFriend::regAll() { regReplies(kReplies); }

// Straight to the socket.
void TProtocolProcessorSceneFriend::Send_FRIEND_GetFriendList() { queueRecord(TMessage::FRIEND_GetFriendList{}); }
void TProtocolProcessorSceneFriend::Send_FRIEND_GetBlackList() { queueRecord(TMessage::FRIEND_GetBlackList{}); }
void TProtocolProcessorSceneFriend::Send_PLAYER_GetOnlinePlayer() { queueRecord(TMessage::PLAYER_GetOnlinePlayer{}); }
void TProtocolProcessorSceneFriend::Send_FRIEND_AddFriend(int playerId) {
    queueRecord(TMessage::FRIEND_AddFriend{.playerId = playerId});
}
void TProtocolProcessorSceneFriend::Send_FRIEND_SetBlackList(int playerId) {
    queueRecord(TMessage::FRIEND_SetBlackList{.playerId = playerId});
}
void TProtocolProcessorSceneFriend::Send_FRIEND_DeleteFriend(int playerId) {
    queueRecord(TMessage::FRIEND_DeleteFriend{.playerId = playerId});
}
void TProtocolProcessorSceneFriend::Send_FRIEND_SearchFriend(int playerId, const std::string& playerName) {
    queueRecord(TMessage::FRIEND_SearchFriend{.playerId = playerId, .playerName = playerName});
}

void TProtocolProcessorSceneFriend::Parse_FRIEND_GetFriendListOk(const TMessage::FRIEND_GetFriendListOk& m) {
    // Going through the shared record gives every list the length of the id list, so index i is
    // valid in each of them. The titles, icons and VIP fields are left behind.
    const TFriendPlayerData d = TFriendPlayerData::from(m, true);
    Rows rows;
    rows.playerId = d.m_playerId;
    rows.playerName = d.m_playerName;
    rows.level = d.m_playerLevel;
    rows.sex = d.m_playerSex;
    rows.online = d.m_onlineStatus;
    // The reply has only a yes or no for being in a match, so flags true, false become 3, 1; the
    // waiting value 2 does not arise from this list.
    for (bool inMatch : d.m_battleStatus) rows.battleStatus.push_back(inMatch ? 3 : 1);
    // The list type goes along because friends and blacklist arrive through this same handler.
    if (m_screen) m_screen->fillFriendList(rows, d.m_friendType);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneFriend::Parse_PLAYER_GetOnlinePlayerOk(const TMessage::PLAYER_GetOnlinePlayerOk& m) {
    Rows rows;
    // These lists are taken straight from the reply, without the shared record's padding to the id
    // count. The battle status is already a number here and is passed on unconverted.
    rows.playerId = m.playerId.values();
    rows.playerName = m.playerName.values();
    rows.level = m.level.values();
    rows.sex = m.sex.values();
    rows.online = m.online.values();
    // The room id, battle mode and room mode are not shown.
    rows.battleStatus = m.battleStatus.values();
    if (m_screen) m_screen->fillOnlinePlayers(rows);
    // Outside the screen check, so the loading box also closes when the screen has gone.
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneFriend::Parse_FRIEND_AddFriendOk(const TMessage::FRIEND_AddFriendOk&) {
    // The box is closed before the page resets, so one that the reset might open would not be
    // closed by this reply.
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->resetPage();
}
void TProtocolProcessorSceneFriend::Parse_FRIEND_SetBlackListOk(const TMessage::FRIEND_SetBlackListOk&) {
    TMsgManager::getInstance().endLoadding();
    // The reply's content is not read; the screen learns only that its page is out of date.
    if (m_screen) m_screen->resetPage();
}
void TProtocolProcessorSceneFriend::Parse_FRIEND_DeleteFriendOk(const TMessage::FRIEND_DeleteFriendOk&) {
    TMsgManager::getInstance().endLoadding();
    if (m_screen) m_screen->resetPage();
}

void TProtocolProcessorSceneFriend::Parse_FRIEND_SearchFriendOk(const TMessage::FRIEND_SearchFriendOk& m) {
    // Only the id is passed on, and without a screen the reply has no effect.
    if (m_screen) m_screen->showPlayerCard(m.playerId);
}

// Listed in the table like the others, so the reply has a handler although nothing follows from
// it.
void TProtocolProcessorSceneFriend::Parse_FRIEND_SetPrivateChatOk(const TMessage::FRIEND_SetPrivateChatOk&) {}
