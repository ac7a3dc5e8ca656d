#pragma once
// The programme-mode hall's processor: the queue (quick game, the players
// still missing, the group formed and agreed to, cancel) and the room-entered
// message that opens the stage room (MAIN_ROOM).
#include <memory>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TProtocolProcessorSceneHallZhanShen : public XoSingleton<TProtocolProcessorSceneHallZhanShen>,
                                            public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneHallZhanShen();

    // The six replies; nothing while disconnected, nothing for a held one.
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests: nothing while not connected ----
    void Send_ROOM_QuickMatch(int playerId);                                          // send
    void Send_ROOM_AgreeEnterRoom(int temporaryGroupId, int playerId, bool isAgree);  // send
    void Send_ROOM_CancelMatch(int playerId);                                         // sendProtocol, no loading box
    // The queue pop-up's cancel: the player's own cancel.
    void onCancelMatch();

    void Parse_ROOM_QuickMatchOk(const TMessage::ROOM_QuickMatchOk& rec);
    void Parse_ROOM_UpdateMatchInfo(const TMessage::ROOM_UpdateMatchInfo& rec);
    void Parse_ROOM_MatchFinish(const TMessage::ROOM_MatchFinish& rec);
    void Parse_ROOM_AgreeEnterRoomOk(const TMessage::ROOM_AgreeEnterRoomOk&) {}
    void Parse_ROOM_EnterRoomOk(const TMessage::ROOM_EnterRoomOk& rec);
    void Parse_ROOM_CancelMatchOk(const TMessage::ROOM_CancelMatchOk& rec);

    // The open queue pop-up, none when none is open.
    XoUIElement* mathlayer() const { return m_mathlayer.lock().get(); }
    // The server holds the player in its queue: an accepting reply came and
    // neither the cancel's reply nor a room has come since.
    bool m_bQueued = false;
    std::weak_ptr<XoUIElement> m_mathlayer;
};
