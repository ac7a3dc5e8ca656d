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
    {TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetTopPassOk, XO_NAMED(P, Parse_FRIEND_GetTopPassOk)},
    {TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetTopRecordOk, XO_NAMED(P, Parse_PLAYER_GetTopRecordOk)},
    {kPoints, TProtocol::POINTS_StartLoadingOk, XO_NAMED(P, Parse_POINTS_GetCurrentPointsOk)},
    {kPoints, TProtocol::POINTS_GetPassPointsListOk, XO_NAMED(P, Parse_POINTS_GetPassPointsListOk)},
    {kPoints, TProtocol::POINTS_SkipPointsOk, XO_NAMED(P, Parse_POINTS_SkipPointsOk)},
    {kPoints, TProtocol::POINTS_BuyPointsOk, XO_NAMED(P, Parse_POINTS_BuyPointsOk)},
    {kPoints, TProtocol::POINTS_StartPointsOk, XO_NAMED(P, Parse_POINTS_StartPointsOk)},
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

void TProtocolProcessorPoint::Parse_FRIEND_GetTopPassOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TScenePointAnswer::FriendRank f;
    f.ranking = r.readIntList().values();
    f.playerId = r.readIntList().values();
    f.playerName = r.readStringList().values();
    f.playerSex = r.readIntList().values();
    f.playerHeadIcon = r.readIntList().values();
    f.passCount = r.readIntList().values();
    screen().setFriendList(f);
}

void TProtocolProcessorPoint::Parse_PLAYER_GetTopRecordOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TScenePointAnswer::AllRank a;
    a.playerId = r.readIntList().values();
    a.name = r.readStringList().values();
    a.amount = r.readIntList().values();
    a.ranking = r.readStringList().values();
    a.headIcon = r.readIntList().values();
    r.skip();  // nameTitle
    a.sex = r.readIntList().values();
    a.myRanking = r.readString();
    a.myAmount = r.readInt();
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

void TProtocolProcessorPoint::Parse_POINTS_GetPassPointsListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TScenePointAnswer::PassedPoints p;
    p.pointsId = r.readIntList().values();
    p.nubmer = r.readIntList().values();
    p.npcHeadIcon = r.readIntList().values();
    p.npcName = r.readStringList().values();
    p.npcSex = r.readIntList().values();
    p.npcLevel = r.readIntList().values();
    p.npcRemark = r.readStringList().values();
    p.npcVoive = r.readStringList().values();
    p.passCondition = r.readStringList().values();
    p.isPass = r.readBoolList().values();
    p.isBoss = r.readBoolList().values();
    p.bossTip = r.readStringList().values();
    p.pageIndex = r.readInt();
    p.fullListSize = r.readInt();
    screen().getPassedPoints(p);
}

void TProtocolProcessorPoint::Parse_POINTS_SkipPointsOk(const XoMessageFields& fields) {
    screen().SkipPointsOk(readResult(fields));
}

void TProtocolProcessorPoint::Parse_POINTS_BuyPointsOk(const XoMessageFields& fields) {
    screen().BuyPointsOk(readResult(fields));
}

void TProtocolProcessorPoint::Parse_POINTS_StartPointsOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool isPass = r.readBool();
    const std::string message = r.readString();
    if (!isPass) TMsgManager::getInstance().showATip(message);
}

void TProtocolProcessorPoint::Parse_ROOM_MakePairOk(const XoMessageFields& fields) {
    takeMakePairOk(TMakePairOkMessage::read(fields));
    TSceneLoading& loading = TSceneLoading::getInstance();
    loading.m_loadingMode = TSceneLoading::E_MODE_VS;
    loading.m_npcVoice = screen().npcVoice;
    replaceScene(TSceneLoading::kLayoutName);
}
