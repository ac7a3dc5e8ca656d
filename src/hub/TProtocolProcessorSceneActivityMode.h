#pragma once
// The duel-mode screen's messages: the menu of rooms, an activity room's
// leaderboard and rules, and the reset of the player's score in an activity
// room. The replies fill the screen's two records and hand over to it. The
// menu and leaderboard handlers are held while the screen is shown; the reset's
// reply handler is registered with each reset request and stays until that
// reply has come, so a reset asked from another screen (the match screen) is
// answered too.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "protocol/Messages.h"

struct XoMessageFields;

class TProtocolProcessorSceneActivityMode : public XoSingleton<TProtocolProcessorSceneActivityMode>,
                                            public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneActivityMode();
    void regAll();
    // Every handler, except the reset's while a reset waits for its reply.
    void unregAll();

    // Without a loading box (the screen shows its own where one is wanted).
    void Send_ROOM_GetMenuList();
    void Send_ROOM_GetActivityTopList(int menuId);
    // With the loading box; registers the reply's handler.
    void Send_ROOM_ResetScore(int menuId);

    // The menu record replaced, the cards built, the loading box ended.
    void Parse_ROOM_GetMenuListOk(const TMessage::ROOM_GetMenuListOk& rec);
    // The activity record replaced, the ready tab filled and shown, the loading box ended.
    void Parse_ROOM_GetActivityTopListOk(const TMessage::ROOM_GetActivityTopListOk& rec);
    // "bsi" isSuccess, tips, score.
    void Parse_ROOM_ResetScoreOk(const TMessage::ROOM_ResetScoreOk& rec);

    bool resetWaiting() const { return m_bResetWaiting; }

    // The duel-mode screen, while it is shown (its scope names it here).
    struct Screen {
        // The screen's menu record replaced and its cards built.
        virtual void menuArrived(const TMessage::ROOM_GetMenuListOk& rec) = 0;
        // The screen's activity record replaced and its ready tab filled and shown.
        virtual void readyArrived(const TMessage::ROOM_GetActivityTopListOk& rec) = 0;
        // A reset's answer: the room last opened asked for again after a
        // success, the score shown taking the new one.
        virtual void scoreReset(bool isSuccess, int score) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;

private:
    bool m_bResetWaiting = false;
};
