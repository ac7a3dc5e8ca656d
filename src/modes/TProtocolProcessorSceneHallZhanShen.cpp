/*
 * Carries the player through the queue for a stage room, from the quick-game request to the room
 * on screen. An accepting reply marks the player as queued and opens the waiting pop-up, count
 * updates feed that pop-up, and a formed group is agreed to without asking. The room-entered
 * message or the cancel's reply ends the wait. m_bQueued and m_mathlayer are kept apart, since the
 * player can be queued with no pop-up on screen; the hall reads the first when it closes.
 */
#include "modes/TProtocolProcessorSceneHallZhanShen.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TUIMatch.h"
#include "match/TProtocolProcessorSceneRooom.h"
#include "match/tGameOver.h"
#include "modes/TSceneRoom.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorSceneHallZhanShen;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_ROOM_QuickMatchOk),     XO_REPLY(P, Parse_ROOM_MatchFinish),
    XO_REPLY(P, Parse_ROOM_AgreeEnterRoomOk), XO_REPLY(P, Parse_ROOM_EnterRoomOk),
    XO_REPLY(P, Parse_ROOM_CancelMatchOk),    XO_REPLY(P, Parse_ROOM_UpdateMatchInfo),
};
// Answers 0 while no player id is known.
int me() { return TGlobal::getInstance().m_tPlayer.playerId.value_or(0); }
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneHallZhanShen);

TProtocolProcessorSceneHallZhanShen::TProtocolProcessorSceneHallZhanShen()
    : TProtocolProcessorBase("TProtocolProcessorSceneHallZhanShen") {
    XO_BIND(onCancelMatch);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneHallZhanShen::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneHallZhanShen::Send_ROOM_QuickMatch(int playerId) {
    queueRecord(TMessage::ROOM_QuickMatch{.playerId = playerId});
}

void TProtocolProcessorSceneHallZhanShen::Send_ROOM_AgreeEnterRoom(int temporaryGroupId, int playerId, bool isAgree) {
    queueRecord(
        TMessage::ROOM_AgreeEnterRoom{.temporaryGroupId = temporaryGroupId, .playerId = playerId, .isAgree = isAgree});
}

void TProtocolProcessorSceneHallZhanShen::Send_ROOM_CancelMatch(int playerId) {
    sendRecord(TMessage::ROOM_CancelMatch{.playerId = playerId}, false);
}

void TProtocolProcessorSceneHallZhanShen::onCancelMatch() { Send_ROOM_CancelMatch(me()); }

void TProtocolProcessorSceneHallZhanShen::Parse_ROOM_QuickMatchOk(const TMessage::ROOM_QuickMatchOk& rec) {
    const bool isPass = rec.isPass;
    const std::string tips = rec.tips;
    // A refusal shows the server's text and leaves m_bQueued as it was.
    if (!isPass) {
        TMsgManager::getInstance().showATip(tips, false);
        return;
    }
    // Set before the pop-up is tried: the server holds the player even if no box can be made, and
    // the hall's exit relies on this flag to cancel.
    m_bQueued = true;
    // A second accepting reply keeps the box that is already open instead of stacking another on
    // it.
    if (mathlayer()) return;
    TUIMatch& pop = TUIMatch::getInstance();
    XoUIElementPtr layer = pop.createMatchMessageBox(TUIMatch::TYPE_MAKE_PAIR);
    if (!layer) return;
    // Only a weak reference is held, so a box destroyed elsewhere reads as closed in mathlayer().
    m_mathlayer = layer;
    // The callback gets its target as a plain XoObject, so it is cast back before the cancel is
    // sent.
    pop.setCancleCallBack(this, [](XoObject* target) {
        if (auto* p = dynamic_cast<TProtocolProcessorSceneHallZhanShen*>(target)) p->onCancelMatch();
    });
    if (XoUIElement* waiting = layer->getChildElement("QmContainerLoading")) waiting->setRelativePosition(0.5, 0.6);
}

void TProtocolProcessorSceneHallZhanShen::Parse_ROOM_UpdateMatchInfo(const TMessage::ROOM_UpdateMatchInfo& rec) {
    // Counts that arrive with no pop-up open have nowhere to be shown and are dropped.
    if (!mathlayer()) return;
    TUIMatch::getInstance().updatePlayerCount(rec.playerNum);
}

void TProtocolProcessorSceneHallZhanShen::Parse_ROOM_MatchFinish(const TMessage::ROOM_MatchFinish& rec) {
    // Agrees at once on the player's behalf, handing back the temporary group id that the server
    // sent with the finished match.
    Send_ROOM_AgreeEnterRoom(rec.temporaryGroupId, me(), true);
}

void TProtocolProcessorSceneHallZhanShen::Parse_ROOM_EnterRoomOk(const TMessage::ROOM_EnterRoomOk& rec) {
    ::Parse_ROOM_EnterRoomOk(rec);
    tGameOverState().playerId.reset();
    // Cleared before the scene changes, or the hall's exit would still see a queued player and
    // send a cancel for the room just entered.
    m_bQueued = false;
    if (mathlayer()) {
        TUIMatch::getInstance().closeMessageBox();
        m_mathlayer.reset();
    }
    // The ranking frame can leave these handlers registered beyond the hall; a
    // room message for the room on screen must not open the room again.
    if (!TSceneRoom::getInstance().m_Root) replaceScene(TSceneRoom::kLayoutName);
}

void TProtocolProcessorSceneHallZhanShen::Parse_ROOM_CancelMatchOk(const TMessage::ROOM_CancelMatchOk&) {
    // The cancel is complete only with this reply; until then the player still counts as queued.
    m_bQueued = false;
    if (mathlayer()) TUIMatch::getInstance().closeMessageBox();
    m_mathlayer.reset();
}
