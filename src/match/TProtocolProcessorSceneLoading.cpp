#include "match/TProtocolProcessorSceneLoading.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "match/TSceneLoading.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/KMutiRegSocket.h"

namespace {
using P = TProtocolProcessorSceneLoading;
constexpr int kBattle = TProtocol::MAIN_BATTLE;
constexpr int kRoom = TProtocol::MAIN_ROOM;

// In the order of registration.
constexpr TProtocolProcessorBase::Reply<P> kLoadingSet[] = {
    {kBattle, TProtocol::BATTLE_StartLoadingOk, XO_NAMED(P, Parse_BATTLE_StartLoadingOk)},
    {kBattle, TProtocol::BATTLE_FinishLoadingOk, XO_NAMED(P, Parse_FinishLoadingOk)},
    {kBattle, TProtocol::BATTLE_GameStart, XO_NAMED(P, Parse_BATTLE_GameStart)},
    {kBattle, TProtocol::BATTLE_GameOver, XO_NAMED(P, Parse_BATTLE_GameOver)},
    {kBattle, TProtocol::BATTLE_GameOverStat, XO_NAMED(P, Parse_BATTLE_GameOverStat)},
};
constexpr TProtocolProcessorBase::Reply<P> kPairingSet[] = {
    XO_REPLY(P, Parse_ROOM_MakePairCheck),
    {kRoom, TProtocol::ROOM_MakePairOk, XO_NAMED(P, Parse_ROOM_MakePairOk)},
    {kRoom, TProtocol::ROOM_MakePairFail, XO_NAMED(P, Parse_ROOM_MakePairFail)},
    {kBattle, TProtocol::BATTLE_GameStart, XO_NAMED(P, Parse_BATTLE_GameStart)},
    {kBattle, TProtocol::BATTLE_GameOver, XO_NAMED(P, Parse_BATTLE_GameOver)},
    {kBattle, TProtocol::BATTLE_GameOverStat, XO_NAMED(P, Parse_BATTLE_GameOverStat)},
};

TSceneLoading& loading() { return TSceneLoading::getInstance(); }

// The two loading notices go straight to the socket.
void sendLoadingNotice(int subId, int battleId, int playerId) {
    auto s = TProtocol::getSender(kBattle, subId);
    if (!s) return;
    s->writeInt(battleId);
    s->writeInt(playerId);
    KMutiRegSocket::getInstance().send(s);
}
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
    if (!sendRecord(
            TMessage::ROOM_MakePair{.battleMode = battleMode, .playerId = playerId, .menuId = menuId, .roomId = roomId},
            true))
        return;
    loading().m_bMakePairOk = false;
    loading().m_menuId = menuId;
}

void TProtocolProcessorSceneLoading::Send_BATTLE_StartLoading(int battleId, int playerId) {
    sendLoadingNotice(TProtocol::BATTLE_StartLoading, battleId, playerId);
}

void TProtocolProcessorSceneLoading::Send_BATTLE_FinishLoading(int battleId, int playerId) {
    sendLoadingNotice(TProtocol::BATTLE_FinishLoading, battleId, playerId);
}

void TProtocolProcessorSceneLoading::registerMakePairCallBack(MakePairCallBack fn, XoObject* caller) {
    fMakePairCallBack = std::move(fn);
    tMakePairCaller = caller;
}

void TProtocolProcessorSceneLoading::clearMakePairCallBack(const XoObject* caller) {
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

void TProtocolProcessorSceneLoading::Parse_ROOM_MakePairOk(const XoMessageFields& fields) {
    TMsgManager::getInstance().endLoadding();
    takeMakePairOk(TMakePairOkMessage::read(fields));
    loading().m_bMakePairOk = true;
    if (loading().m_Root) loading().onMakePaireReceived();
}

void TProtocolProcessorSceneLoading::Parse_ROOM_MakePairFail(const XoMessageFields&) {
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(TClientText::Msg_MakePairFail, false);
    replaceScene("SceneActivityMode");
}

void TProtocolProcessorSceneLoading::Parse_BATTLE_StartLoadingOk(const XoMessageFields& fields) {
    if (loading().m_Root) loading().loadingStart(TMessageReader(fields).readInt());
}

void TProtocolProcessorSceneLoading::Parse_FinishLoadingOk(const XoMessageFields& fields) {
    if (loading().m_Root) loading().loadingFinish(TMessageReader(fields).readInt());
}

void TProtocolProcessorSceneLoading::Parse_BATTLE_GameStart(const XoMessageFields&) {
    if (!loading().m_Root) return;
    if (loading().m_loadingMode == TSceneLoading::E_MODE_MATCH)
        loading().delayEndLoading();
    else
        loading().onEndLoading();
}

void TProtocolProcessorSceneLoading::Parse_BATTLE_GameOver(const XoMessageFields& fields) {
    TGameOver& over = tGameOver();
    over.fill(fields);
    loading().m_bGameOver = true;
    if (over.overType.value_or(OVER_TYPE_WRONG_ANSWER) != OVER_TYPE_WRONG_ANSWER)
        TMsgManager::getInstance().showATip(over.overTypeTip.value_or(""), true);
    if (tMakePairOk().battleMode == TGlobal::BATTLE_MODE_HEGEMONY) {
        TGlobal::getInstance().m_tFlags.iFallPlayerId = over.lostPlayerId.value_or(0);
        replaceScene("SceneRoom");
    } else if (loading().m_Root) {
        loading().showRewardLayer();
    }
}

void TProtocolProcessorSceneLoading::Parse_BATTLE_GameOverStat(const XoMessageFields& fields) {
    fillGameOverStat(fields);
}
