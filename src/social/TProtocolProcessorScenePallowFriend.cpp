/*
 * Sends the friends screen's requests and applies each reply once. Every handler closes the
 * loading box and unregisters the whole set, so regAll must run again before a further reply can
 * be taken. That happens even when no screen is present; only the visible effects depend on
 * m_screen. List replies replace the screen's whole record, while the add, delete and blacklist
 * replies change the relation of one player through a common helper.
 */
#include "social/TProtocolProcessorScenePallowFriend.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"
#include "social/TFriendPlayerData.h"

namespace {
using P = TProtocolProcessorScenePallowFriend;
// One handler serves all four list requests; the record's m_friendType, not the handler, tells
// which list has come.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_FRIEND_GetFriendListOk), XO_REPLY(P, Parse_FRIEND_AddFriendOk),
    XO_REPLY(P, Parse_FRIEND_DeleteFriendOk),  XO_REPLY(P, Parse_FRIEND_SearchFriendOk),
    XO_REPLY(P, Parse_FRIEND_SetBlackListOk),  XO_REPLY(P, Parse_FRIEND_SendCharmOk),
};
// Shorthand for the box manager, used by the handlers for the loading box and the tips.
TMsgManager& boxes() { return TMsgManager::getInstance(); }

// The add, delete and blacklist replies: the row of the reply's id takes the
// new relation (no row: nothing changes on the screen).
void relationReply(int playerId, const char* tipKey, bool hidesConfirmation, int relation) {
    boxes().endLoadding();
    auto& processor = TProtocolProcessorScenePallowFriend::getInstance();
    // Unregisters all five handlers, not just the one that ran, so a second reply still on its way
    // would find none until regAll runs again.
    processor.unregAll();
    TProtocolProcessorScenePallowFriend::Screen* screen = processor.m_screen;
    // The loading box and the registration are already dealt with here, so leaving early skips
    // only the tip and the row change.
    if (!screen) return;
    boxes().showATip(TClientText::get(tipKey));
    if (hidesConfirmation) screen->hideDeleteConfirmation();
    // Deleting player 42 ends as changeRelation(42, 0), adding as 1 and blacklisting as 2. The
    // list is not requested again here.
    screen->changeRelation(playerId, relation);
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorScenePallowFriend);

TProtocolProcessorScenePallowFriend::TProtocolProcessorScenePallowFriend()
    : TProtocolProcessorBase("TProtocolProcessorScenePallowFriend") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorScenePallowFriend::regAll() { regReplies(kReplies); }

void TProtocolProcessorScenePallowFriend::Send_FRIEND_GetFriendList() {
    sendRecord(TMessage::FRIEND_GetFriendList{}, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_GetBlackList() {
    sendRecord(TMessage::FRIEND_GetBlackList{}, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_GetOpponentList() {
    sendRecord(TMessage::FRIEND_GetOpponentList{}, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_GetOnlineList() {
    sendRecord(TMessage::FRIEND_GetOnlineList{}, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_AddFriend(int playerId) {
    sendRecord(TMessage::FRIEND_AddFriend{.playerId = playerId}, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_DeleteFriend(int playerId) {
    sendRecord(TMessage::FRIEND_DeleteFriend{.playerId = playerId}, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_SetBlackList(int playerId) {
    sendRecord(TMessage::FRIEND_SetBlackList{.playerId = playerId}, true);
}
void TProtocolProcessorScenePallowFriend::Send_FRIEND_SendCharm(int playerId) {
    sendRecord(TMessage::FRIEND_SendCharm{.playerId = playerId}, true);
}

void TProtocolProcessorScenePallowFriend::Send_FRIEND_SearchFriend(int playerId, const std::string& playerName) {
    // Unlike the other requests in this class, this one leaves sendRecord's second argument at its
    // default.
    sendRecord(TMessage::FRIEND_SearchFriend{.playerId = playerId, .playerName = playerName});
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_GetFriendListOk(const TMessage::FRIEND_GetFriendListOk& m) {
    // Built with VIP levels, then moved into the screen, so data must not be read after that call.
    // Without a screen the reply's rows are discarded.
    TFriendPlayerData data = TFriendPlayerData::from(m, true);
    // The record outlives the screen: the next list replaces it whole.
    if (m_screen) m_screen->setPlayerData(std::move(data));
    boxes().endLoadding();
    unregAll();
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_AddFriendOk(const TMessage::FRIEND_AddFriendOk& m) {
    // Adding passes false because only deleting and blacklisting have the confirmation to hide.
    relationReply(m.playerId, "Msg_AddFriendOk", false, TFriendPlayerData::FRIEND);
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_DeleteFriendOk(const TMessage::FRIEND_DeleteFriendOk& m) {
    relationReply(m.playerId, "Msg_DeleteFriendOk", true, TFriendPlayerData::NOT_FRIEND);
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_SetBlackListOk(const TMessage::FRIEND_SetBlackListOk& m) {
    relationReply(m.playerId, "Msg_SetBlackListOk", true, TFriendPlayerData::BLACKLISTED);
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_SearchFriendOk(const TMessage::FRIEND_SearchFriendOk& m) {
    // The id is copied out first, so the steps below do not depend on the reply record.
    const int playerId = m.playerId;
    boxes().endLoadding();
    unregAll();
    if (m_screen) m_screen->showFoundPlayer(playerId);
}

void TProtocolProcessorScenePallowFriend::Parse_FRIEND_SendCharmOk(const TMessage::FRIEND_SendCharmOk& m) {
    // Both fields are copied before the box and the registration are touched, as in the search
    // reply.
    const bool given = m.given;
    const std::string text = m.text;
    boxes().endLoadding();
    unregAll();
    if (!m_screen) return;
    // The server's text is shown whether or not the charm was given, so a refusal can explain
    // itself; the two animations below run only when it was.
    boxes().showATip(text);
    if (given) {
        m_screen->playerFaceAnimation();
        m_screen->actionCharismaticAddOne();
    }
}
