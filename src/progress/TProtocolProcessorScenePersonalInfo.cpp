#include "progress/TProtocolProcessorScenePersonalInfo.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorGlobal.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TProtocolProcessorScenePallowFriend.h"

namespace {
using P = TProtocolProcessorScenePersonalInfo;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfoOk, XO_NAMED(P, Parse_PLAYER_GetPlayerInfoOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_CheckFriendInfoOk, XO_NAMED(P, Parse_FRIEND_CheckFriendInfoOk)},
    {TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetWeiboInfoOk, XO_NAMED(P, Parse_BULLETINT_GetWeiboInfoOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_AddFriendOk, XO_NAMED(P, Parse_FRIEND_AddFriendOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_DeleteFriendOk, XO_NAMED(P, Parse_FRIEND_DeleteFriendOk)},
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SetBlackListOk, XO_NAMED(P, Parse_FRIEND_SetBlackListOk)},
};
constexpr TProtocolProcessorBase::Reply<P> kCharm[] = {
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_SendCharmOk, XO_NAMED(P, Parse_FRIEND_SendCharmOk)},
};

TScenePersonalInfo& card() { return TScenePersonalInfo::getInstance(); }

// A request with one int field, the player id, without the loading box.
void sendPlayerId(int subId, int playerId) {
    auto s = TProtocol::getSender(TProtocol::MAIN_FRIEND, subId);
    if (!s) return;
    s->writeInt(playerId);
    sendProtocol(s);
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorScenePersonalInfo);

TProtocolProcessorScenePersonalInfo::TProtocolProcessorScenePersonalInfo()
    : TProtocolProcessorBase("TProtocolProcessorScenePersonalInfo") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    XO_BIND(regSendCharm);
    XO_BIND(unregSendCharm);
    bindReplies(this, kReplies);
    bindReplies(this, kCharm);
}

void TProtocolProcessorScenePersonalInfo::regAll() { regReplies(kReplies); }
void TProtocolProcessorScenePersonalInfo::regSendCharm() { regReplies(kCharm); }

void TProtocolProcessorScenePersonalInfo::unregSendCharm() {
    const auto& c = kCharm[0];
    unregProtocolCallbackFunction(c.mainId, c.subId, getObjectName() + ":" + c.method);
}

bool TProtocolProcessorScenePersonalInfo::charmRegistered() const {
    const auto& c = kCharm[0];
    const TProtocol::Shape* shape = TProtocol::shapeOf(c.mainId, c.subId);
    return shape && holds(makeKey(c.mainId, c.subId, getObjectName() + ":" + c.method, shape->types));
}

// ---- requests ----

void TProtocolProcessorScenePersonalInfo::Send_PLAYER_GetPlayerInfo() {
    if (auto s = TProtocol::getSender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo)) sendProtocol(s);
}
void TProtocolProcessorScenePersonalInfo::Send_FRIEND_CheckFriendInfo(int playerId) {
    sendPlayerId(TProtocol::FRIEND_CheckFriendInfo, playerId);
}
void TProtocolProcessorScenePersonalInfo::Send_BULLETINT_GetWeiboInfo() {
    if (auto s = TProtocol::getSender(TProtocol::MAIN_BULLETINT, TProtocol::BULLETINT_GetWeiboInfo)) sendProtocol(s);
}
void TProtocolProcessorScenePersonalInfo::Send_FRIEND_AddFriend(int playerId) {
    TProtocolProcessorScenePallowFriend::getInstance().Send_FRIEND_AddFriend(playerId);
}
void TProtocolProcessorScenePersonalInfo::Send_FRIEND_SendCharm(int playerId) {
    sendPlayerId(TProtocol::FRIEND_SendCharm, playerId);
}

// ---- replies ----

void TProtocolProcessorScenePersonalInfo::Parse_PLAYER_GetPlayerInfoOk(const XoMessageFields& f) {
    TScenePersonalInfo::Record record;
    TProtocolProcessorGlobal::readPlayerRecord(TMessage::read<TMessage::PLAYER_GetPlayerInfoOk>(f), record);
    TMsgManager::getInstance().endLoadding();
    const auto& own = TGlobal::getInstance().m_tPlayer.playerId;
    if (own && card().m_PlayerId == *own) card().fillCard(record);
}

void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_CheckFriendInfoOk(const XoMessageFields& f) {
    const auto m = TMessage::read<TMessage::FRIEND_CheckFriendInfoOk>(f);
    TScenePersonalInfo::Record record;
    TProtocolProcessorGlobal::readPlayerRecord(m, record);
    card().friendInfoBack(record, m.isFriend, m.isOnline, m.isBattle);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorScenePersonalInfo::Parse_BULLETINT_GetWeiboInfoOk(const XoMessageFields& f) {
    TMessageReader r(f);
    const std::string text = r.readString();
    // The picture address is not used; the rest of the reply is not read.
    card().weiboInfoBack(text);
}

void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_AddFriendOk(const XoMessageFields&) {
    card().friendChangeBack(TScenePersonalInfo::CHANGE_ADDED);
}
void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_DeleteFriendOk(const XoMessageFields&) {
    card().friendChangeBack(TScenePersonalInfo::CHANGE_DELETED);
}
void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_SetBlackListOk(const XoMessageFields&) {
    card().friendChangeBack(TScenePersonalInfo::CHANGE_BLACKLISTED);
}

void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_SendCharmOk(const XoMessageFields& f) {
    TMessageReader r(f);
    const bool sent = r.readBool();
    const std::string text = r.readString();
    card().sendCharmBack(sent, text);
}
