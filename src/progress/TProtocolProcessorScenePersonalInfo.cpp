/*
 * Sends the profile card's requests and turns the replies into calls on the screen in m_screen;
 * with no screen set, a reply's data is dropped. Two reply tables are bound together in the
 * constructor but registered apart, so the charm reply can be switched on and off without touching
 * the card's other handlers. The two replies that carry a player go through playerOf, which reads
 * them into a new record.
 */
#include "progress/TProtocolProcessorScenePersonalInfo.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocolProcessorGlobal.h"
#include "social/TProtocolProcessorScenePallowFriend.h"

namespace {
using P = TProtocolProcessorScenePersonalInfo;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_PLAYER_GetPlayerInfoOk),   XO_REPLY(P, Parse_FRIEND_CheckFriendInfoOk),
    XO_REPLY(P, Parse_BULLETINT_GetWeiboInfoOk), XO_REPLY(P, Parse_FRIEND_AddFriendOk),
    XO_REPLY(P, Parse_FRIEND_DeleteFriendOk),    XO_REPLY(P, Parse_FRIEND_SetBlackListOk),
};
// Kept apart from kReplies so that regAll leaves it out. unregSendCharm and charmRegistered look
// at entry 0 alone, so a second entry would be registered by regSendCharm but missed by those two.
constexpr TProtocolProcessorBase::Reply<P> kCharm[] = {
    XO_REPLY(P, Parse_FRIEND_SendCharmOk),
};

// The player record a card reply carries (the player-info and the friend-info replies).
template <class R>
TGlobal::Player playerOf(const R& m) {
    TGlobal::Player p;
    TProtocolProcessorGlobal::readPlayerRecord(m, p);
    return p;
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
    // Object name, colon and method have to be joined just as in charmRegistered, since both name
    // the same registration.
    unregProtocolCallbackFunction(c.mainId, c.subId, getObjectName() + ":" + c.method);
}

bool TProtocolProcessorScenePersonalInfo::charmRegistered() const {
    const auto& c = kCharm[0];
    const TProtocol::Shape* shape = TProtocol::shapeOf(c.mainId, c.subId);
    // The key also takes the shape's types, so a message without a known shape counts as not
    // registered.
    return shape && holds(makeKey(c.mainId, c.subId, getObjectName() + ":" + c.method, shape->types));
}

// ---- requests ----

void TProtocolProcessorScenePersonalInfo::Send_PLAYER_GetPlayerInfo() { sendRecord(TMessage::PLAYER_GetPlayerInfo{}); }
void TProtocolProcessorScenePersonalInfo::Send_FRIEND_CheckFriendInfo(int playerId) {
    sendRecord(TMessage::FRIEND_CheckFriendInfo{.playerId = playerId});
}
void TProtocolProcessorScenePersonalInfo::Send_BULLETINT_GetWeiboInfo() {
    sendRecord(TMessage::BULLETINT_GetWeiboInfo{});
}
void TProtocolProcessorScenePersonalInfo::Send_FRIEND_AddFriend(int playerId) {
    TProtocolProcessorScenePallowFriend::getInstance().Send_FRIEND_AddFriend(playerId);
}
void TProtocolProcessorScenePersonalInfo::Send_FRIEND_SendCharm(int playerId) {
    sendRecord(TMessage::FRIEND_SendCharm{.playerId = playerId});
}

// ---- replies ----

void TProtocolProcessorScenePersonalInfo::Parse_PLAYER_GetPlayerInfoOk(const TMessage::PLAYER_GetPlayerInfoOk& m) {
    // Done before the checks, so the loading box ends even when the record is not shown.
    TMsgManager::getInstance().endLoadding();
    const auto& own = TGlobal::getInstance().m_tPlayer.playerId;
    // This record is the own player's, so it may fill only the own card. It is dropped while the
    // own id is unknown or when another player's card is open by the time it arrives.
    if (m_screen && own && m_screen->cardPlayerId() == *own) m_screen->fillCard(playerOf(m));
}

void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_CheckFriendInfoOk(const TMessage::FRIEND_CheckFriendInfoOk& m) {
    if (m_screen) m_screen->friendInfoBack(playerOf(m), m.isFriend, m.isOnline, m.isBattle);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorScenePersonalInfo::Parse_BULLETINT_GetWeiboInfoOk(const TMessage::BULLETINT_GetWeiboInfoOk& m) {
    // The picture address is not used.
    if (m_screen) m_screen->weiboInfoBack(m.shareText);
}

void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_AddFriendOk(const TMessage::FRIEND_AddFriendOk&) {
    // Nothing is read from the three friend replies; the change kind alone tells the screen which
    // action was done.
    if (m_screen) m_screen->friendChangeBack(CHANGE_ADDED);
}
void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_DeleteFriendOk(const TMessage::FRIEND_DeleteFriendOk&) {
    if (m_screen) m_screen->friendChangeBack(CHANGE_DELETED);
}
void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_SetBlackListOk(const TMessage::FRIEND_SetBlackListOk&) {
    if (m_screen) m_screen->friendChangeBack(CHANGE_BLACKLISTED);
}

void TProtocolProcessorScenePersonalInfo::Parse_FRIEND_SendCharmOk(const TMessage::FRIEND_SendCharmOk& m) {
    if (m_screen) m_screen->sendCharmBack(m.given, m.text);
}
