#include "match/TProtocolProcessorSceneRooom.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "match/TSceneLoading.h"
#include "match/tMakePairOk.h"
#include "modes/TSceneRoom.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/KMutiRegSocket.h"

namespace {
using P = TProtocolProcessorSceneRooom;
constexpr int kRoom = TProtocol::MAIN_ROOM;

constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {kRoom, TProtocol::ROOM_EnterRoomOk, XO_NAMED(P, Parse_ROOM_EnterRoomOk)},
    XO_REPLY(P, Parse_ROOM_DisbandRoom),
    {kRoom, TProtocol::ROOM_QuitRoomOk, XO_NAMED(P, Parse_ROOM_QuitRoomOk)},
    {kRoom, TProtocol::ROOM_StartGameOk, XO_NAMED(P, Parse_ROOM_StartGameOk)},
    {kRoom, TProtocol::ROOM_MakePairFail, XO_NAMED(P, Parse_ROOM_MakePairFail)},
    {kRoom, TProtocol::ROOM_MakePairOk, XO_NAMED(P, Parse_ROOM_MakePairOk)},
};
constexpr TProtocolProcessorBase::Reply<P> kBattle[] = {
    {TProtocol::MAIN_BATTLE, TProtocol::BATTLE_SubmitAnswerOk, XO_NAMED(P, Parse_BATTLE_SubmitAnswerOk)},
};
constexpr TProtocolProcessorBase::Reply<P> kFall[] = {
    {kRoom, TProtocol::ROOM_StartGameOk, XO_NAMED(P, Parse_ROOM_StartGameOk)},
    XO_REPLY(P, Parse_ROOM_DisbandRoom),
};

KProtocolSenderPtr room(int subId) { return TProtocol::getSender(kRoom, subId); }
void queue(const KProtocolSenderPtr& s) {
    if (s) KMutiRegSocket::getInstance().send(s);
}
TSceneRoom& stage() { return TSceneRoom::getInstance(); }
TGlobal::CurRoom& curRoom() { return TGlobal::getInstance().m_tCurRoom; }

template <class V>
auto listOf(const V& v) {
    return v.values();
}

}  // namespace

void Parse_ROOM_EnterRoomOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TGlobal::CurRoom& c = curRoom();
    c.roomId = r.readInt();
    c.battleMode = r.readInt();
    c.playerNumMode = r.readInt();
    c.useSeatCount = r.readInt();
    c.answerSeconds = r.readInt();
    c.wnersId = r.readInt();
    c.seatUsed = listOf(r.readBoolList());
    c.playerId = listOf(r.readIntList());
    c.playerName = listOf(r.readStringList());
    c.playerLevel = listOf(r.readIntList());
    c.playerSex = listOf(r.readIntList());
    c.playerHeadIcon = listOf(r.readIntList());
    c.playerTitle = listOf(r.readStringList());
    c.playerIsVip = listOf(r.readBoolList());
    c.playerVipLevel = listOf(r.readIntList());
    c.playerIsAuthenticate = listOf(r.readBoolList());
    c.playerMoney = listOf(r.readIntList());
    c.playerIsReady = listOf(r.readBoolList());
    c.playerIsShow = listOf(r.readBoolList());
    c.selectedPlayerIdnex = r.readInt();
    c.selectedPlayerDrop = r.readInt();
    c.inBattleState = r.readBool();
    c.isReturnRoom = r.readBool();
    c.isEnterRoom = r.readBool();
    c.changeSujectName = r.readString();
}

XO_REGISTER_GLOBAL(TProtocolProcessorSceneRooom);

TProtocolProcessorSceneRooom::TProtocolProcessorSceneRooom() : TProtocolProcessorBase("TProtocolProcessorSceneRooom") {
    bindReplies(this, kReplies);
    bindReplies(this, kBattle);
}

void TProtocolProcessorSceneRooom::regAll() {
    regReplies(kReplies);
    regBattlePro();
}
void TProtocolProcessorSceneRooom::regBattlePro() { regReplies(kBattle); }
void TProtocolProcessorSceneRooom::regFallProtocal() { regReplies(kFall); }

// ---- requests ----

void TProtocolProcessorSceneRooom::Send_ROOM_GameReady(int roomId, int playerId, bool readyStatus) {
    auto s = room(TProtocol::ROOM_GameReady);
    if (!s) return;
    s->writeInt(roomId);
    s->writeInt(playerId);
    s->writeBoolean(readyStatus);
    queue(s);
}

void TProtocolProcessorSceneRooom::Send_ROOM_QuitRoom(int roomId, int playerId, bool isChangeRoom) {
    auto s = room(TProtocol::ROOM_QuitRoom);
    if (!s) return;
    s->writeInt(roomId);
    s->writeInt(playerId);
    s->writeBoolean(isChangeRoom);
    queue(s);
}

void TProtocolProcessorSceneRooom::Send_ROOM_StartGame(int roomId) {
    auto s = room(TProtocol::ROOM_StartGame);
    if (!s) return;
    s->writeInt(roomId);
    queue(s);
}

void TProtocolProcessorSceneRooom::Send_ROOM_SelectPlayer(int roomId, int selectedPlayerIndex) {
    auto s = room(TProtocol::ROOM_SelectPlayer);
    if (!s) return;
    s->writeInt(roomId);
    s->writeInt(selectedPlayerIndex);
    queue(s);
}

void TProtocolProcessorSceneRooom::Send_ROOM_GetMakePair(int roomId) {
    auto s = room(TProtocol::ROOM_GetMakePair);
    if (!s) return;
    s->writeInt(roomId);
    sendProtocol(s);
}

void TProtocolProcessorSceneRooom::Send_ROOM_ReturnRoom(int roomId) {
    auto s = room(TProtocol::ROOM_ReturnRoom);
    if (!s) return;
    s->writeInt(roomId);
    sendProtocol(s);
}

void TProtocolProcessorSceneRooom::Send_ROOM_EnterRoom(int roomId, bool isReturnRoom) {
    auto s = room(TProtocol::ROOM_EnterRoom);
    if (!s) return;
    s->writeInt(roomId);
    s->writeBoolean(isReturnRoom);
    sendProtocol(s);
}

// ---- replies and pushes ----

void TProtocolProcessorSceneRooom::Parse_ROOM_EnterRoomOk(const XoMessageFields& fields) {
    ::Parse_ROOM_EnterRoomOk(fields);
    TSceneRoom& s = stage();
    s.updatePlayerList();
    if (s.m_isMakePaireReceived && curRoom().everyoneReady()) {
        if (s.isOwner())
            Send_ROOM_StartGame(curRoom().roomId);
        else
            s.startTimer();
        s.m_isMakePaireReceived = false;
    }
}

void TProtocolProcessorSceneRooom::Parse_ROOM_StartGameOk(const XoMessageFields&) {
    TSceneRoom& s = stage();
    if (s.m_isPlayerFalling) {
        s.m_isMakePaireReceived = true;
        return;
    }
    if (s.isOwner()) s.setSelectedPlayerHintShow(true);
    s.startTimer();
}

void TProtocolProcessorSceneRooom::Parse_ROOM_MakePairOk(const XoMessageFields& fields) {
    takeMakePairOk(TMakePairOkMessage::read(fields));
    TSceneRoom& s = stage();
    if (s.m_enterQuesLayer) {
        s.m_enterQuesLayer = false;
        replaceScene("SceneQuestion");
        return;
    }
    TSceneLoading::getInstance().m_loadingMode = TSceneLoading::E_MODE_VS;
    replaceScene(TSceneLoading::kLayoutName);
}

void TProtocolProcessorSceneRooom::Parse_BATTLE_SubmitAnswerOk(const XoMessageFields&) {
    Send_ROOM_GetMakePair(curRoom().roomId);
    stage().m_enterQuesLayer = true;
}

void TProtocolProcessorSceneRooom::Parse_ROOM_QuitRoomOk(const XoMessageFields&) { replaceScene("SceneHallZhanShen"); }

void TProtocolProcessorSceneRooom::Parse_ROOM_DisbandRoom(const TMessage::ROOM_DisbandRoom& rec) {
    const std::string reason = rec.reason;
    if (!reason.empty()) TMsgManager::getInstance().showATip(reason, false);
    unregAll();
    // A disbanded room always ends on the hall: staying on the stage room
    // without its handlers would leave the player on a screen that no message
    // moves on any more.
    replaceScene("SceneHallZhanShen");
}
