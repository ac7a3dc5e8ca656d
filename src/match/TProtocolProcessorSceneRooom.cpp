/*
 * Runs the stage room's traffic: it sends the room requests, keeps the current room in TGlobal and
 * changes the scene when the room is left or a match is paired. Entering a room fills m_tCurRoom,
 * whose room id is used later to ask for the pairing. A pairing result leads to the match or the
 * loading screen, and quitting or disbanding leads to the hall. Which messages are heard depends
 * on which of the three registration methods was called.
 */
#include "match/TProtocolProcessorSceneRooom.h"

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "match/TSceneLoading.h"
#include "match/tMakePairOk.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorSceneRooom;

constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_ROOM_EnterRoomOk), XO_REPLY(P, Parse_ROOM_DisbandRoom),  XO_REPLY(P, Parse_ROOM_QuitRoomOk),
    XO_REPLY(P, Parse_ROOM_StartGameOk), XO_REPLY(P, Parse_ROOM_MakePairFail), XO_REPLY(P, Parse_ROOM_MakePairOk),
};
// A table of its own so that regBattlePro can register the answer reply without the room messages.
constexpr TProtocolProcessorBase::Reply<P> kBattle[] = {
    XO_REPLY(P, Parse_BATTLE_SubmitAnswerOk),
};
// Both handlers also stand in kReplies and are bound with it, which is why the constructor has no
// binding for this table. A handler added only here would need one.
constexpr TProtocolProcessorBase::Reply<P> kFall[] = {
    XO_REPLY(P, Parse_ROOM_StartGameOk),
    XO_REPLY(P, Parse_ROOM_DisbandRoom),
};

// Returns a reference, so writing through it changes the global room record itself.
TGlobal::CurRoom& curRoom() { return TGlobal::getInstance().m_tCurRoom; }
}  // namespace

// A free function, so the room record can be filled without the processor or its screen; the
// member of the same name calls it and then informs the screen. Each list replaces the old one as
// a whole, so no seat data of an earlier room is merged in.
void Parse_ROOM_EnterRoomOk(const TMessage::ROOM_EnterRoomOk& m) {
    TGlobal::CurRoom& c = curRoom();
    c.roomId = m.roomId;
    c.battleMode = m.battleMode;
    c.playerNumMode = m.playerNumMode;
    c.useSeatCount = m.useSeatCount;
    c.answerSeconds = m.answerSeconds;
    c.wnersId = m.wnersId;
    c.seatUsed = m.seatUsed.values();
    c.playerId = m.playerId.values();
    c.playerName = m.playerName.values();
    c.playerLevel = m.playerLevel.values();
    c.playerSex = m.playerSex.values();
    c.playerHeadIcon = m.playerHeadIcon.values();
    c.playerTitle = m.playerTitle.values();
    c.playerIsVip = m.playerIsVip.values();
    c.playerVipLevel = m.playerVipLevel.values();
    c.playerIsAuthenticate = m.playerIsAuthenticate.values();
    c.playerMoney = m.playerMoney.values();
    c.playerIsReady = m.playerIsReady.values();
    c.playerIsShow = m.playerIsShow.values();
    c.selectedPlayerIdnex = m.selectedPlayerIdnex;
    c.selectedPlayerDrop = m.selectedPlayerDrop;
    c.inBattleState = m.inBattleState;
    c.isReturnRoom = m.isReturnRoom;
    c.isEnterRoom = m.isEnterRoom;
    c.changeSujectName = m.changeSujectName;
}

XO_REGISTER_GLOBAL(TProtocolProcessorSceneRooom);

TProtocolProcessorSceneRooom::TProtocolProcessorSceneRooom() : TProtocolProcessorBase("TProtocolProcessorSceneRooom") {
    bindReplies(this, kReplies);
    bindReplies(this, kBattle);
}

// Covers the battle table as well, so regBattlePro is not needed after it.
void TProtocolProcessorSceneRooom::regAll() {
    regReplies(kReplies);
    regBattlePro();
}
void TProtocolProcessorSceneRooom::regBattlePro() { regReplies(kBattle); }
// With this set alone, pairing results, quit replies and room entries are not handled here.
void TProtocolProcessorSceneRooom::regFallProtocal() { regReplies(kFall); }

// ---- requests ----

void TProtocolProcessorSceneRooom::Send_ROOM_GameReady(int roomId, int playerId, bool readyStatus) {
    queueRecord(TMessage::ROOM_GameReady{.roomId = roomId, .playerId = playerId, .readyStatus = readyStatus});
}

void TProtocolProcessorSceneRooom::Send_ROOM_QuitRoom(int roomId, int playerId, bool isChangeRoom) {
    queueRecord(TMessage::ROOM_QuitRoom{.roomId = roomId, .playerId = playerId, .isChangeRoom = isChangeRoom});
}

void TProtocolProcessorSceneRooom::Send_ROOM_StartGame(int roomId) {
    queueRecord(TMessage::ROOM_StartGame{.roomId = roomId});
}

void TProtocolProcessorSceneRooom::Send_ROOM_SelectPlayer(int roomId, int selectedPlayerIndex) {
    queueRecord(TMessage::ROOM_SelectPlayer{.roomId = roomId, .selectedPlayerIndex = selectedPlayerIndex});
}

void TProtocolProcessorSceneRooom::Send_ROOM_GetMakePair(int roomId) {
    sendRecord(TMessage::ROOM_GetMakePair{.roomId = roomId});
}

void TProtocolProcessorSceneRooom::Send_ROOM_ReturnRoom(int roomId) {
    sendRecord(TMessage::ROOM_ReturnRoom{.roomId = roomId});
}

void TProtocolProcessorSceneRooom::Send_ROOM_EnterRoom(int roomId, bool isReturnRoom) {
    sendRecord(TMessage::ROOM_EnterRoom{.roomId = roomId, .isReturnRoom = isReturnRoom});
}

// ---- replies and pushes ----

void TProtocolProcessorSceneRooom::Parse_ROOM_EnterRoomOk(const TMessage::ROOM_EnterRoomOk& rec) {
    ::Parse_ROOM_EnterRoomOk(rec);
    // Comes after the record is filled: roomEntered gets no arguments, so the screen has to find
    // the new room in the record.
    if (m_screen) m_screen->roomEntered();
}

void TProtocolProcessorSceneRooom::Parse_ROOM_StartGameOk(const TMessage::ROOM_StartGameOk&) {
    if (m_screen) m_screen->selectionStarted();
}

void TProtocolProcessorSceneRooom::Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec) {
    // Must come before the scene change, since the match reads its battle id, mode and seats from
    // this record.
    takeMakePairOk(rec);
    // When the screen asks for the direct way, the match opens without the loading screen, and the
    // return keeps the second scene change from following. With no screen the loading screen is
    // used.
    if (m_screen && m_screen->takeEnterQuesLayer()) {
        replaceScene("SceneQuestion");
        return;
    }
    // Set before the scene is replaced, so that the loading screen finds its mode when it opens.
    TSceneLoading::getInstance().m_loadingMode = TSceneLoading::E_MODE_VS;
    replaceScene(TSceneLoading::kLayoutName);
}

void TProtocolProcessorSceneRooom::Parse_BATTLE_SubmitAnswerOk(const TMessage::BATTLE_SubmitAnswerOk&) {
    // Any answer reply prompts the pairing request, whatever it contains and even with no screen.
    // The room id is the one stored by the last room entry, so that reply must have come first.
    Send_ROOM_GetMakePair(curRoom().roomId);
    if (m_screen) m_screen->answerReplied();
}

void TProtocolProcessorSceneRooom::Parse_ROOM_QuitRoomOk(const TMessage::ROOM_QuitRoomOk&) {
    replaceScene("SceneHallZhanShen");
}

void TProtocolProcessorSceneRooom::Parse_ROOM_DisbandRoom(const TMessage::ROOM_DisbandRoom& rec) {
    const std::string reason = rec.reason;
    if (!reason.empty()) TMsgManager::getInstance().showATip(reason, false);
    // Empties this processor's whole list, including the disband handler that the match processor
    // placed in it.
    unregAll();
    // A disbanded room always ends on the hall: staying on the stage room
    // without its handlers would leave the player on a screen that no message
    // moves on any more.
    replaceScene("SceneHallZhanShen");
}
