#include "mail/TProtocolProcessorSceneRanking.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TPayContainer.h"
#include "mail/TSceneRanking.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorSceneRanking;
constexpr int kScoreWallLoadingSeconds = 10;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetTopRecordOk, XO_NAMED(P, Parse_PLAYER_GetTopRecordOk)},
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneRanking);

TProtocolProcessorSceneRanking::TProtocolProcessorSceneRanking()
    : TProtocolProcessorBase("TProtocolProcessorSceneRanking") {
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneRanking::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneRanking::unregAll() {
    m_SceneRoot = nullptr;
    clearReg();
}

void TProtocolProcessorSceneRanking::Send_PLAYER_GetTopRecord(int timeType, int rangkingType) {
    auto s = TProtocol::getSender(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetTopRecord);
    if (!s) return;
    s->writeInt(timeType);
    s->writeInt(rangkingType);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneRanking::Parse_PLAYER_GetTopRecordOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneRanking::TopRecord t;
    t.playerId = r.readIntList().values();
    t.name = r.readStringList().values();
    t.amount = r.readIntList().values();
    t.ranking = r.readStringList().values();
    t.headIcon = r.readIntList().values();
    t.nameTitle = r.readStringList().values();
    t.sex = r.readIntList().values();
    t.myRanking = r.readString();
    t.myAmount = r.readInt();
    t.myHeadIcon = r.readInt();
    t.mySex = r.readInt();
    t.shareContent = r.readString();
    t.isVip = r.readBoolList().values();
    t.vipLevel = r.readIntList().values();
    TSceneRanking::getInstance().UpdateData(m_SceneRoot, t);
    TMsgManager::getInstance().endLoadding();
    // An offer wall on its way gets a loading box of its own; however that box
    // closes, the wall counts as no longer opening.
    TPayContainer& pay = TPayContainer::getInstance();
    if (pay.IsJumpingScoreWall())
        TMsgManager::getInstance().showLoaddingWithTimeOutAndTableCallBack(
            kScoreWallLoadingSeconds, &pay,
            [](XoObject*, int) { TPayContainer::getInstance().JumpingFailedCallback(); });
}
