#include "hub/TProtocolProcessorUIMatch.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TUIMatch.h"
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

TUIMatch& popup() { return TUIMatch::getInstance(); }
// Answers and cancels are left alone while the loading screen shows or the queue is open.
bool ignored() { return TSceneLoading::getInstance().m_Root || popup().m_MsgType == TUIMatch::TYPE_MAKE_PAIR; }
}  // namespace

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
    takeMakePairOk(rec);
    popup().closeMessageBox();
    TSceneLoading::getInstance().m_loadingMode = TSceneLoading::E_MODE_VS;
    replaceScene(TSceneLoading::kLayoutName);
}

void TProtocolProcessorUIMatch::Parse_ROOM_MakePairFail(const TMessage::ROOM_MakePairFail&) {
    popup().closeMessageBox();
}

void TProtocolProcessorUIMatch::Parse_BATTLE_ReplyMeetBattleOk(const TMessage::BATTLE_ReplyMeetBattleOk& rec) {
    const bool isAgree = rec.isAgree;
    const std::string tip = rec.tipMessage;
    if (ignored() || isAgree) return;
    TMsgManager::getInstance().showATip(tip, false);
    popup().closeMessageBox();
}

void TProtocolProcessorUIMatch::Parse_BATTLE_CancelMeetBattleOk(const TMessage::BATTLE_CancelMeetBattleOk& rec) {
    const std::string tip = rec.tipMessage;
    TProtocolProcessorError::getInstance().unregErrorCallBack(TProtocol::MAIN_BATTLE,
                                                              TProtocol::BATTLE_CancelMeetBattle);
    if (ignored()) return;
    if (popup().m_MsgType != TUIMatch::TYPE_REQUESTER) TMsgManager::getInstance().showATip(tip, false);
    popup().closeMessageBox();
}
