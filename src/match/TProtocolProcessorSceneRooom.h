#pragma once
// The processor of the programme mode's stage room: the room's requests
// (ready, leave, start, choose the opponent, return after a match, ask for the
// running match's pairing) and its replies and pushes (room entered, the start
// of an opponent selection, the pairing result that sends the room into a
// match, leaving, disbanding, and the answer reply of a match that already
// runs). Its list also holds the match processor's disband handler, so that
// handler stays registered after the match screen's exit until unregAll.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

// Fills m_tCurRoom of TGlobal from the room-entered message (isChangeRoom not kept).
void Parse_ROOM_EnterRoomOk(const TMessage::ROOM_EnterRoomOk& rec);

class TProtocolProcessorSceneRooom : public XoSingleton<TProtocolProcessorSceneRooom>, public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneRooom();

    // The six room registrations, then regBattlePro; nothing while disconnected.
    void regAll();
    // The answer reply of a running match.
    void regBattlePro();
    // What the stage room registers while it shows a fall: the start of a
    // selection and the disband push.
    void regFallProtocal();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected ----
    void Send_ROOM_GameReady(int roomId, int playerId, bool readyStatus);  // send
    void Send_ROOM_QuitRoom(int roomId, int playerId, bool isChangeRoom);  // send
    void Send_ROOM_StartGame(int roomId);                                  // send
    void Send_ROOM_SelectPlayer(int roomId, int selectedPlayerIndex);      // send
    void Send_ROOM_GetMakePair(int roomId);                                // sendProtocol, no loading box
    void Send_ROOM_ReturnRoom(int roomId);                                 // sendProtocol, no loading box
    void Send_ROOM_EnterRoom(int roomId, bool isReturnRoom);               // sendProtocol; not sent by the client

    void Parse_ROOM_EnterRoomOk(const TMessage::ROOM_EnterRoomOk& rec);
    void Parse_ROOM_DisbandRoom(const TMessage::ROOM_DisbandRoom& rec);
    void Parse_ROOM_QuitRoomOk(const TMessage::ROOM_QuitRoomOk& rec);
    void Parse_ROOM_StartGameOk(const TMessage::ROOM_StartGameOk& rec);
    void Parse_ROOM_MakePairFail(const TMessage::ROOM_MakePairFail&) {}
    void Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec);
    void Parse_BATTLE_SubmitAnswerOk(const TMessage::BATTLE_SubmitAnswerOk& rec);

    // The stage room, while it is shown (its scope names it here).
    struct Screen {
        // The room record was refilled: the seats redrawn, and a start held
        // back by a fall made once everyone on the stage is ready.
        virtual void roomEntered() = 0;
        // An opponent selection starts (or waits for the fall to end).
        virtual void selectionStarted() = 0;
        // A match's answer reply: the next pairing result goes straight to the match.
        virtual void answerReplied() = 0;
        // True (and forgotten) when the pairing result goes straight to the match screen.
        virtual bool takeEnterQuesLayer() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
