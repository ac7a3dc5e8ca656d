#include "social/TProtocolProcessorSceneFriend.h"

#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/KMutiRegSocket.h"
#include "social/TFriendPlayerData.h"
#include "social/TSceneFriend.h"

namespace {
using P = TProtocolProcessorSceneFriend;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendListOk, XO_NAMED(P, Parse_FRIEND_GetFriendListOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_AddFriendOk, XO_NAMED(P, Parse_FRIEND_AddFriendOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SetPrivateChatOk, XO_NAMED(P, Parse_FRIEND_SetPrivateChatOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SetBlackListOk, XO_NAMED(P, Parse_FRIEND_SetBlackListOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_DeleteFriendOk, XO_NAMED(P, Parse_FRIEND_DeleteFriendOk)},
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetOnlinePlayerOk, XO_NAMED(P, Parse_PLAYER_GetOnlinePlayerOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SearchFriendOk, XO_NAMED(P, Parse_FRIEND_SearchFriendOk)},
};
void direct(int mainId, int subId) {
    if (auto s = TProtocol::getSender(mainId, subId)) KMutiRegSocket::getInstance().send(s);
}
void directWithId(int subId, int playerId) {
    auto s = TProtocol::getSender(TProtocol::MAIN_FRIEND, subId);
    if (!s) return;
    s->writeInt(playerId);
    KMutiRegSocket::getInstance().send(s);
}
template <class T, class V>
std::vector<T> copy(const V& list) {
    std::vector<T> v;
    for (int i = 0; i < list.size(); ++i) v.push_back(list.get(i));
    return v;
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneFriend);

TProtocolProcessorSceneFriend::TProtocolProcessorSceneFriend()
    : TProtocolProcessorBase("TProtocolProcessorSceneFriend") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneFriend::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneFriend::Send_FRIEND_GetFriendList() {
    direct(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList);
}
void TProtocolProcessorSceneFriend::Send_FRIEND_GetBlackList() {
    direct(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetBlackList);
}
void TProtocolProcessorSceneFriend::Send_PLAYER_GetOnlinePlayer() {
    direct(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetOnlinePlayer);
}
void TProtocolProcessorSceneFriend::Send_FRIEND_AddFriend(int playerId) {
    directWithId(TProtocol::FRIEND_AddFriend, playerId);
}
void TProtocolProcessorSceneFriend::Send_FRIEND_SetBlackList(int playerId) {
    directWithId(TProtocol::FRIEND_SetBlackList, playerId);
}
void TProtocolProcessorSceneFriend::Send_FRIEND_DeleteFriend(int playerId) {
    directWithId(TProtocol::FRIEND_DeleteFriend, playerId);
}
void TProtocolProcessorSceneFriend::Send_FRIEND_SearchFriend(int playerId, const std::string& playerName) {
    auto s = TProtocol::getSender(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SearchFriend);
    if (!s) return;
    s->writeInt(playerId);
    s->writeString(playerName);
    KMutiRegSocket::getInstance().send(s);
}

void TProtocolProcessorSceneFriend::Parse_FRIEND_GetFriendListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const TFriendPlayerData d = TFriendPlayerData::read(r, true);
    TSceneFriend::Rows rows;
    rows.playerId = d.m_playerId;
    rows.playerName = d.m_playerName;
    rows.level = d.m_playerLevel;
    rows.sex = d.m_playerSex;
    rows.online = d.m_onlineStatus;
    for (bool inMatch : d.m_battleStatus) rows.battleStatus.push_back(inMatch ? 3 : 1);
    TSceneFriend::getInstance().fillFriendList(rows, d.m_friendType);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneFriend::Parse_PLAYER_GetOnlinePlayerOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneFriend::Rows rows;
    rows.playerId = copy<int>(r.readIntList());
    rows.playerName = copy<std::string>(r.readStringList());
    rows.level = copy<int>(r.readIntList());
    rows.sex = copy<int>(r.readIntList());
    rows.online = copy<bool>(r.readBoolList());
    r.skip(3);  // room id, battle mode, room mode
    rows.battleStatus = copy<int>(r.readIntList());
    TSceneFriend::getInstance().fillOnlinePlayers(rows);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneFriend::Parse_FRIEND_AddFriendOk(const XoMessageFields&) {
    TMsgManager::getInstance().endLoadding();
    TSceneFriend::getInstance().resetPage();
}
void TProtocolProcessorSceneFriend::Parse_FRIEND_SetBlackListOk(const XoMessageFields&) {
    TMsgManager::getInstance().endLoadding();
    TSceneFriend::getInstance().resetPage();
}
void TProtocolProcessorSceneFriend::Parse_FRIEND_DeleteFriendOk(const XoMessageFields&) {
    TMsgManager::getInstance().endLoadding();
    TSceneFriend::getInstance().resetPage();
}

void TProtocolProcessorSceneFriend::Parse_FRIEND_SearchFriendOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneFriend::getInstance().showPlayerCard(r.readInt());
}

void TProtocolProcessorSceneFriend::Parse_FRIEND_SetPrivateChatOk(const XoMessageFields&) {}
