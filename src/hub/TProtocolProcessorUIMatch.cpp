/*
 * Carries a challenge between two players: it sends the invitation, the answer and the cancel, and
 * acts on what the server returns. A pairing success leads straight to the loading screen, while a
 * pairing failure just closes the pop-up. Replies to an answer or a cancel are checked by
 * ignored() before they show or close anything, so they can't disturb a match already being set
 * up.
 */
#include "hub/TProtocolProcessorUIMatch.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "match/TSceneLoading.h"
#include "match/tMakePairOk.h"
#include "net/TProtocol.h"
#include "net/TProtocolProcessorError.h"

XO_REGISTER_GLOBAL(TProtocolProcessorUIMatch);

namespace {
using P = TProtocolProcessorUIMatch;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_ROOM_MakePairOk),
    XO_REPLY(P, Parse_ROOM_MakePairFail),
    XO_REPLY(P, Parse_BATTLE_CancelMeetBattleOk),
    XO_REPLY(P, Parse_BATTLE_ReplyMeetBattleOk),
};

}  // namespace

// Answers and cancels are left alone while the loading screen shows or the queue is open.
bool TProtocolProcessorUIMatch::ignored() const {
    // With no pop-up set, the loading screen alone decides.
    return TSceneLoading::getInstance().m_Root || (m_screen && m_screen->pairing());
}

void TProtocolProcessorUIMatch::closeBox() {
    if (m_screen) m_screen->closeMessageBox();
}

TProtocolProcessorUIMatch::TProtocolProcessorUIMatch() : TProtocolProcessorBase("TProtocolProcessorUIMatch") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorUIMatch::regAll() { regReplies(kReplies); }

void TProtocolProcessorUIMatch::Send_BATTLE_SendMeetBattle(int playerId, int targetPlayerId) {
    sendRecord(TMessage::BATTLE_SendMeetBattle{.playerId = playerId, .targetPlayerId = targetPlayerId});
}

void TProtocolProcessorUIMatch::Send_BATTLE_ReplyMeetBattle(int meetId, int playerId, int targetPlayerId,
                                                            bool isAgree) {
    sendRecord(TMessage::BATTLE_ReplyMeetBattle{
        .meetId = meetId, .playerId = playerId, .targetPlayerId = targetPlayerId, .isAgree = isAgree});
}

void TProtocolProcessorUIMatch::Send_BATTLE_CancelMeetBattle(int meetId, int playerId) {
    sendRecord(TMessage::BATTLE_CancelMeetBattle{.meetId = meetId, .playerId = playerId});
}

void TProtocolProcessorUIMatch::Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec) {
    // The records are filled and the mode is set before the scene changes, so the loading screen
    // finds both when it enters.
    takeMakePairOk(rec);
    closeBox();
    TSceneLoading::getInstance().m_loadingMode = TSceneLoading::E_MODE_VS;
    replaceScene(TSceneLoading::kLayoutName);
}

void TProtocolProcessorUIMatch::Parse_ROOM_MakePairFail(const TMessage::ROOM_MakePairFail&) { closeBox(); }

void TProtocolProcessorUIMatch::Parse_BATTLE_ReplyMeetBattleOk(const TMessage::BATTLE_ReplyMeetBattleOk& rec) {
    const bool isAgree = rec.isAgree;
    const std::string tip = rec.tipMessage;
    // An agreed answer changes nothing here: the pop-up stays until the pairing result arrives and
    // closes it.
    if (ignored() || isAgree) return;
    TMsgManager::getInstance().showATip(tip, false);
    closeBox();
}

void TProtocolProcessorUIMatch::Parse_BATTLE_CancelMeetBattleOk(const TMessage::BATTLE_CancelMeetBattleOk& rec) {
    const std::string tip = rec.tipMessage;
    // Done ahead of the ignored() test, so the cancel's error callback goes even when the reply
    // itself is left alone.
    TProtocolProcessorError::getInstance().unregErrorCallBack(TProtocol::MAIN_BATTLE,
                                                              TProtocol::BATTLE_CancelMeetBattle);
    if (ignored()) return;
    // A player whose own invitation waits just sees the pop-up close; with no pop-up set the text
    // is still shown.
    if (!m_screen || !m_screen->inviting()) TMsgManager::getInstance().showATip(tip, false);
    closeBox();
}
