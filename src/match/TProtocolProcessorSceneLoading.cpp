/*
 * Carries the messages of pairing, loading and match end between the server and the current
 * screen. The constructor binds the handlers of both reply sets; regLoadingProtocal or
 * regMatchProtocal then registers the set a screen needs, and unregAll clears the registration.
 * Handlers store incoming data in shared records first and then tell m_screen, if there is one, or
 * change the scene.
 */
#include "match/TProtocolProcessorSceneLoading.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorSceneLoading;
// In the order of registration.
constexpr TProtocolProcessorBase::Reply<P> kLoadingSet[] = {
    XO_REPLY(P, Parse_BATTLE_StartLoadingOk), XO_REPLY(P, Parse_FinishLoadingOk),
    XO_REPLY(P, Parse_BATTLE_GameStart),      XO_REPLY(P, Parse_BATTLE_GameOver),
    XO_REPLY(P, Parse_BATTLE_GameOverStat),
};
// The start, the end and the statistics of a match are in both sets, so they are handled whichever
// one is registered.
constexpr TProtocolProcessorBase::Reply<P> kPairingSet[] = {
    XO_REPLY(P, Parse_ROOM_MakePairCheck), XO_REPLY(P, Parse_ROOM_MakePairOk), XO_REPLY(P, Parse_ROOM_MakePairFail),
    XO_REPLY(P, Parse_BATTLE_GameStart),   XO_REPLY(P, Parse_BATTLE_GameOver), XO_REPLY(P, Parse_BATTLE_GameOverStat),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneLoading);

TProtocolProcessorSceneLoading::TProtocolProcessorSceneLoading()
    : TProtocolProcessorBase("TProtocolProcessorSceneLoading") {
    bindReplies(this, kLoadingSet);
    bindReplies(this, kPairingSet);
}

void TProtocolProcessorSceneLoading::regLoadingProtocal() { regReplies(kLoadingSet); }
void TProtocolProcessorSceneLoading::regMatchProtocal() { regReplies(kPairingSet); }
void TProtocolProcessorSceneLoading::unregAll() { clearReg(); }

void TProtocolProcessorSceneLoading::Send_ROOM_MakePair(int battleMode, int playerId, int menuId, int roomId) {
    // If the request could not be sent, the pairing flag and the menu id keep their values and
    // still describe the last request that was.
    if (!sendRecord(
            TMessage::ROOM_MakePair{.battleMode = battleMode, .playerId = playerId, .menuId = menuId, .roomId = roomId},
            true))
        return;
    m_bMakePairOk = false;
    m_menuId = menuId;
}

void TProtocolProcessorSceneLoading::Send_BATTLE_StartLoading(int battleId, int playerId) {
    queueRecord(TMessage::BATTLE_StartLoading{.battleId = battleId, .playerId = playerId});
}

void TProtocolProcessorSceneLoading::Send_BATTLE_FinishLoading(int battleId, int playerId) {
    queueRecord(TMessage::BATTLE_FinishLoading{.battleId = battleId, .playerId = playerId});
}

void TProtocolProcessorSceneLoading::registerMakePairCallBack(MakePairCallBack fn, XoObject* caller) {
    fMakePairCallBack = std::move(fn);
    tMakePairCaller = caller;
}

void TProtocolProcessorSceneLoading::clearMakePairCallBack(const XoObject* caller) {
    // Only the caller that registered can clear: a screen closing late must not wipe the callback
    // a newer one has set.
    if (caller != tMakePairCaller) return;
    fMakePairCallBack = nullptr;
    tMakePairCaller = nullptr;
}

void TProtocolProcessorSceneLoading::Parse_ROOM_MakePairCheck(const TMessage::ROOM_MakePairCheck& rec) {
    const bool isPass = rec.isPass;
    const int failType = rec.failType;
    const std::string tips = rec.tips;
    const int itemId = rec.itemId;
    TMsgManager::getInstance().endLoadding();
    // A copy: the callback may register the next one.
    if (MakePairCallBack fn = fMakePairCallBack) fn(tMakePairCaller, isPass, tips, failType, itemId);
}

void TProtocolProcessorSceneLoading::Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec) {
    TMsgManager::getInstance().endLoadding();
    // The pairing data and the flag are in place before the screen is told, so onMakePaireReceived
    // can rely on both.
    takeMakePairOk(rec);
    m_bMakePairOk = true;
    if (m_screen) m_screen->onMakePaireReceived();
}

void TProtocolProcessorSceneLoading::Parse_ROOM_MakePairFail(const TMessage::ROOM_MakePairFail&) {
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(TClientText::Msg_MakePairFail, false);
    // Failure leads to this scene whatever mode was asked for.
    replaceScene("SceneActivityMode");
}

void TProtocolProcessorSceneLoading::Parse_BATTLE_StartLoadingOk(const TMessage::BATTLE_StartLoadingOk& rec) {
    if (m_screen) m_screen->loadingStart(rec.playerId);
}

void TProtocolProcessorSceneLoading::Parse_FinishLoadingOk(const TMessage::BATTLE_FinishLoadingOk& rec) {
    if (m_screen) m_screen->loadingFinish(rec.playerId);
}

void TProtocolProcessorSceneLoading::Parse_BATTLE_GameStart(const TMessage::BATTLE_GameStart&) {
    if (m_screen) m_screen->gameStarted();
}

void TProtocolProcessorSceneLoading::Parse_BATTLE_GameOver(const TMessage::BATTLE_GameOver& rec) {
    TGameOver& over = tGameOver();
    // Filled first, because the tip, the room flag and the reward panel all take their values from
    // this record.
    over.fill(rec);
    m_bGameOver = true;
    // A missing type counts as a wrong answer and shows no tip. Any other type shows its tip, with
    // an empty text if none came.
    if (over.overType.value_or(OVER_TYPE_WRONG_ANSWER) != OVER_TYPE_WRONG_ANSWER)
        TMsgManager::getInstance().showATip(over.overTypeTip.value_or(""), true);
    // Hegemony goes back to the room instead of showing the reward layer here, so m_screen is not
    // called. The player who fell is noted before the scene changes; 0 means that no loser was
    // given.
    if (tMakePairOk().battleMode == TGlobal::BATTLE_MODE_HEGEMONY) {
        TGlobal::getInstance().m_tFlags.iFallPlayerId = over.lostPlayerId.value_or(0);
        replaceScene("SceneRoom");
    } else if (m_screen) {
        m_screen->showRewardLayer();
    }
}

void TProtocolProcessorSceneLoading::Parse_BATTLE_GameOverStat(const TMessage::BATTLE_GameOverStat& rec) {
    // The statistics are only stored; no screen is told.
    fillGameOverStat(rec);
}
