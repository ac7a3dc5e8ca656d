#include "modes/TProtocolProcessorPoint.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "match/TSceneLoading.h"
#include "match/tMakePairOk.h"
#include "modes/TScenePointAnswer.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"

namespace {
using P = TProtocolProcessorPoint;
constexpr int kPoints = TProtocol::MAIN_POINTS;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_FRIEND_GetTopPassOk),
    XO_REPLY(P, Parse_PLAYER_GetTopRecordOk),
    {kPoints, TProtocol::POINTS_StartLoadingOk, XO_NAMED(P, Parse_POINTS_GetCurrentPointsOk)},
    XO_REPLY(P, Parse_POINTS_GetPassPointsListOk),
    {kPoints, TProtocol::POINTS_SkipPointsOk, XO_NAMED(P, Parse_POINTS_SkipPointsOk)},
    {kPoints, TProtocol::POINTS_BuyPointsOk, XO_NAMED(P, Parse_POINTS_BuyPointsOk)},
    XO_REPLY(P, Parse_POINTS_StartPointsOk),
    {TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePairOk, XO_NAMED(P, Parse_ROOM_MakePairOk)},
};

// A request of int fields; with the loading box unless told otherwise.
void sendInts(int mainId, int subId, std::initializer_list<int> values, bool loading = true) {
    auto s = TProtocol::getSender(mainId, subId);
    if (!s) return;
    for (int v : values) s->writeInt(v);
    sendProtocol(s, loading);
}

TScenePointAnswer& screen() { return TScenePointAnswer::getInstance(); }

TScenePointAnswer::Result readResult(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TScenePointAnswer::Result out;
    out.isSuccess = r.readBool();
    out.message = r.readString();
    out.itemId = r.readInt();
    out.failType = r.readInt();
    return out;
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorPoint);

TProtocolProcessorPoint::TProtocolProcessorPoint() : TProtocolProcessorBase("TProtocolProcessorPoint") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorPoint::regAll() { regReplies(kReplies); }

void TProtocolProcessorPoint::Send_FRIEND_GetTopPass(int playerId) {
    sendInts(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetTopPass, {playerId});
}
void TProtocolProcessorPoint::Send_PLAYER_GetTopRecord(int timeType, int rangkingType) {
    sendInts(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetTopRecord, {timeType, rangkingType});
}
void TProtocolProcessorPoint::Send_POINTS_GetCurrentPoints(int playerId) {
    sendInts(kPoints, TProtocol::POINTS_GetCurrentPoints, {playerId});
}
void TProtocolProcessorPoint::Send_POINTS_GetPassPointsList(int playerId, int pageIndex) {
    sendInts(kPoints, TProtocol::POINTS_GetPassPointsList, {playerId, pageIndex});
}
void TProtocolProcessorPoint::Send_POINTS_SkipPoints(int playerId, int pointsId) {
    sendInts(kPoints, TProtocol::POINTS_SkipPoints, {playerId, pointsId});
}
void TProtocolProcessorPoint::Send_POINTS_BuyPoints(int playerId, int pointsId) {
    sendInts(kPoints, TProtocol::POINTS_BuyPoints, {playerId, pointsId});
}
void TProtocolProcessorPoint::Send_POINTS_StartPoints(int playerId, int pointsId) {
    sendInts(kPoints, TProtocol::POINTS_StartPoints, {playerId, pointsId}, false);
}

void TProtocolProcessorPoint::Parse_FRIEND_GetTopPassOk(const TMessage::FRIEND_GetTopPassOk& rec) {
    TScenePointAnswer::FriendRank f;
    f.ranking = rec.ranking.values();
    f.playerId = rec.playerId.values();
    f.playerName = rec.playerName.values();
    f.playerSex = rec.playerSex.values();
    f.playerHeadIcon = rec.playerHeadIcon.values();
    f.passCount = rec.passCount.values();
    screen().setFriendList(f);
}

void TProtocolProcessorPoint::Parse_PLAYER_GetTopRecordOk(const TMessage::PLAYER_GetTopRecordOk& rec) {
    TScenePointAnswer::AllRank a;
    a.playerId = rec.playerId.values();
    a.name = rec.name.values();
    a.amount = rec.amount.values();
    a.ranking = rec.ranking.values();
    a.headIcon = rec.headIcon.values();  // nameTitle
    a.sex = rec.sex.values();
    a.myRanking = rec.myRanking;
    a.myAmount = rec.myAmount;
    // myHeadIcon, mySex and what follows are not read here.
    screen().setAllRankList(a);
}

void TProtocolProcessorPoint::Parse_POINTS_GetCurrentPointsOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TScenePointAnswer::CurrentPoints c;
    c.pointsId = r.readInt();
    c.number = r.readInt();
    c.npcHeadIcon = r.readInt();
    c.npcName = r.readString();
    c.npcLevel = r.readInt();
    c.npcRemark = r.readString();
    c.npcVoice = r.readString();
    c.passCondition = r.readString();
    c.buyCondition = r.readString();
    c.costType = r.readInt();
    c.costCount = r.readInt();
    c.skipTip = r.readString();
    c.buyTip = r.readString();
    c.isBoss = r.readBool();
    c.bossTip = r.readString();
    screen().getCurrentPoints(c);
}

void TProtocolProcessorPoint::Parse_POINTS_GetPassPointsListOk(const TMessage::POINTS_GetPassPointsListOk& rec) {
    TScenePointAnswer::PassedPoints p;
    p.pointsId = rec.pointsId.values();
    p.nubmer = rec.nubmer.values();
    p.npcHeadIcon = rec.npcHeadIcon.values();
    p.npcName = rec.npcName.values();
    p.npcSex = rec.npcSex.values();
    p.npcLevel = rec.npcLevel.values();
    p.npcRemark = rec.npcRemark.values();
    p.npcVoive = rec.npcVoive.values();
    p.passCondition = rec.passCondition.values();
    p.isPass = rec.isPass.values();
    p.isBoss = rec.isBoss.values();
    p.bossTip = rec.bossTip.values();
    p.pageIndex = rec.pageIndex;
    p.fullListSize = rec.fullListSize;
    screen().getPassedPoints(p);
}

void TProtocolProcessorPoint::Parse_POINTS_SkipPointsOk(const XoMessageFields& fields) {
    screen().SkipPointsOk(readResult(fields));
}

void TProtocolProcessorPoint::Parse_POINTS_BuyPointsOk(const XoMessageFields& fields) {
    screen().BuyPointsOk(readResult(fields));
}

void TProtocolProcessorPoint::Parse_POINTS_StartPointsOk(const TMessage::POINTS_StartPointsOk& rec) {
    const bool isPass = rec.isPass;
    const std::string message = rec.message;
    if (!isPass) TMsgManager::getInstance().showATip(message);
}

void TProtocolProcessorPoint::Parse_ROOM_MakePairOk(const XoMessageFields& fields) {
    takeMakePairOk(TMakePairOkMessage::read(fields));
    TSceneLoading& loading = TSceneLoading::getInstance();
    loading.m_loadingMode = TSceneLoading::E_MODE_VS;
    loading.m_npcVoice = screen().npcVoice;
    replaceScene(TSceneLoading::kLayoutName);
}
