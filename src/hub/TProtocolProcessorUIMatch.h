#pragma once
// The challenge pop-up's messages: the challenge, the invitee's answer and the
// requester's cancel, with their replies and the pairing result that follows
// an accepted challenge (or ends the queue). Registered exactly while a match
// pop-up is open; the server's confirmation of a challenge is a push of the
// global processor, so that it reaches the player on any screen.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorUIMatch : public XoSingleton<TProtocolProcessorUIMatch>, public TProtocolProcessorBase {
public:
    TProtocolProcessorUIMatch();
    void regAll();
    void unregAll() { clearReg(); }

    // Without the loading box; nothing while disconnected.
    void Send_BATTLE_SendMeetBattle(int playerId, int targetPlayerId);
    void Send_BATTLE_ReplyMeetBattle(int meetId, int playerId, int targetPlayerId, bool isAgree);
    void Send_BATTLE_CancelMeetBattle(int meetId, int playerId);

    // The 31 fields: the records filled, the pop-up closed, the loading screen in VS mode.
    void Parse_ROOM_MakePairOk(const TMessage::ROOM_MakePairOk& rec);
    // The pop-up closes.
    void Parse_ROOM_MakePairFail(const TMessage::ROOM_MakePairFail& rec);
    // "bs" isAgree, tipMessage: a refusal shows the text and closes the pop-up.
    void Parse_BATTLE_ReplyMeetBattleOk(const TMessage::BATTLE_ReplyMeetBattleOk& rec);
    // "s" tipMessage: the invitee sees the text; the pop-up closes.
    void Parse_BATTLE_CancelMeetBattleOk(const TMessage::BATTLE_CancelMeetBattleOk& rec);

    // The open match pop-up, while it is open (its scope names it here).
    struct Screen {
        virtual bool pairing() const = 0;   // the pairing queue shows
        virtual bool inviting() const = 0;  // the player's own invitation waits
        virtual void closeMessageBox() = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;

private:
    bool ignored() const;
    void closeBox();
};
