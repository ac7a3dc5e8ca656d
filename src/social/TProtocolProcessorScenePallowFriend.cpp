#include "social/TProtocolProcessorScenePallowFriend.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "social/TFriendPlayerData.h"
#include "social/TScenePallowFriend.h"

namespace {
using P = TProtocolProcessorScenePallowFriend;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendListOk, XO_NAMED(P, Parse_FRIEND_GetFriendListOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_AddFriendOk, XO_NAMED(P, Parse_FRIEND_AddFriendOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_DeleteFriendOk, XO_NAMED(P, Parse_FRIEND_DeleteFriendOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SearchFriendOk, XO_NAMED(P, Parse_FRIEND_SearchFriendOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SetBlackListOk, XO_NAMED(P, Parse_FRIEND_SetBlackListOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SendCharmOk, XO_NAMED(P, Parse_FRIEND_SendCharmOk)},
};
TScenePallowFriend& screen() { return TScenePallowFriend::getInstance(); }
TMsgManager& boxes() { return TMsgManager::getInstance(); }

// The add, delete and blacklist replies: the row of the reply's id takes the
// new relation (no row: nothing changes on the screen).
void relationReply(const XoMessageFields& fields, const char* tipKey, bool hidesConfirmation, int relation) {
    TMessageReader r(fields);
    const int playerId = r.readInt();
    boxes().endLoadding();
    TProtocolProcessorScenePallowFriend::getInstance().unregAll();
    if (!screen().m_Root) return;
    boxes().showATip(TClientText::get(tipKey));
    if (hidesConfirmation) screen().hideDeleteConfirmation();
    screen().changeRelation(playerId, relation);
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorScenePallowFriend);

void sendFriendRequest(int subId, bool loading) {
    auto s = TProtocol::getSender(TProtocol::MAIN_FRIEND, subId);
    if (!s) return;
    sendProtocol(s, loading);
}

void sendFriendRequest(int subId, int playerId, bool loading) {
    auto s = TProtocol::getSender(TProtocol::MAIN_FRIEND, subId);
    if (!s) return;
    s->writeInt(playerId);
    sendProtocol(s, loading);
}

TProtocolProcessorScenePallowFriend::TProtocolProcessorScenePallowFriend()
    : TProtocolProcessorBase("TProtocolProcessorScenePallowFriend") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorScenePallowFriend::regAll() { regReplies(kReplies); }

void TProtocolProcessorScenePallowFriend::Send_FRIEND_GetFriendList() {
    sendFriendRequest(TProtocol::FRIEND_GetFriendList, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_GetBlackList() {
    sendFriendRequest(TProtocol::FRIEND_GetBlackList, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_GetOpponentList() {
    sendFriendRequest(TProtocol::FRIEND_GetOpponentList, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_GetOnlineList() {
    sendFriendRequest(TProtocol::FRIEND_GetOnlineList, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_AddFriend(int playerId) {
    sendFriendRequest(TProtocol::FRIEND_AddFriend, playerId, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_DeleteFriend(int playerId) {
    sendFriendRequest(TProtocol::FRIEND_DeleteFriend, playerId, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_SetBlackList(int playerId) {
    sendFriendRequest(TProtocol::FRIEND_SetBlackList, playerId, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_SendCharm(int playerId) {
    sendFriendRequest(TProtocol::FRIEND_SendCharm, playerId, true);
}

void TProtocolProcessorScenePallowFriend::Send_FRIEND_SearchFriend(int playerId, const std::string& playerName) {
    auto s = TProtocol::getSender(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SearchFriend);
    if (!s) return;
    s->writeInt(playerId);
    s->writeString(playerName);
    sendProtocol(s);
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_GetFriendListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TFriendPlayerData data = TFriendPlayerData::read(r, true);
    // The record outlives the screen: the next list replaces it whole.
    screen().setPlayerData(std::move(data));
    boxes().endLoadding();
    unregAll();
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_AddFriendOk(const XoMessageFields& fields) {
    relationReply(fields, "Msg_AddFriendOk", false, TFriendPlayerData::FRIEND);
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_DeleteFriendOk(const XoMessageFields& fields) {
    relationReply(fields, "Msg_DeleteFriendOk", true, TFriendPlayerData::NOT_FRIEND);
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_SetBlackListOk(const XoMessageFields& fields) {
    relationReply(fields, "Msg_SetBlackListOk", true, TFriendPlayerData::BLACKLISTED);
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_SearchFriendOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const int playerId = r.readInt();
    boxes().endLoadding();
    unregAll();
    screen().showFoundPlayer(playerId);
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_SendCharmOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool given = r.readBool();
    const std::string text = r.readString();
    boxes().endLoadding();
    unregAll();
    if (!screen().m_Root) return;
    boxes().showATip(text);
    if (given) {
        screen().playerFaceAnimation();
        screen().actionCharismaticAddOne();
    }
}
