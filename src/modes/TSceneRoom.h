#pragma once
// The programme mode's stage room "SceneRoom": up to seven seats on a stage.
// The seated players report ready as the room opens; at each bout the server
// starts a 10-second countdown in which the owner picks an opponent by
// touching a seat (or the first undefeated seat other than the owner's is
// picked when it runs out); the pair plays, everyone watches; back in the
// room after the match, the fighters' gold and experience rise over their
// seats and the loser's seat falls through the stage; then the next bout, or
// the settlement when the programme is over. The room's messages go through
// TProtocolProcessorSceneRooom, which calls back here. The room keeps no
// state of its own beyond what it shows: it reads the current room, the
// match result and the fall marker. Keys: the arrows walk over what the room
// shows and OK presses it; within the owner's selection they move the pick
// over the seats on the stage and OK picks; back asks to leave (OK and the
// arrows work the question's box).
#include <memory>
#include <utility>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "match/TProtocolProcessorSceneRooom.h"
#include "platform/base/XoSingleton.h"

class TSceneRoom : public XoSingleton<TSceneRoom>, public TScreen, public TProtocolProcessorSceneRooom::Screen {
public:
    static constexpr const char* kLayoutName = "SceneRoom";
    static constexpr int kSeats = 7;
    static constexpr int kCountFrom = 10;

    TSceneRoom();

    // The stage room's root exactly while it is shown.
    XoUIElement* m_Root = nullptr;
    bool m_isSeletingPlayer = false;  // the owner may pick an opponent by touch or the remote
    int m_keyPick = 0;                // the seat the remote's pick stands on (0: none)
    static constexpr double kPickScale = 0.9;
    bool m_isPlayerFalling = false;      // the loser's fall is being shown
    bool m_isMakePaireReceived = false;  // an opponent selection started during the fall
    bool m_enterQuesLayer = false;       // the next pairing result goes straight to the match screen
    // The rising gold and experience labels by fighter (from 0).
    std::vector<std::weak_ptr<XoUIElement>> m_tJumpString;
    // The countdown digits while they are shown.
    std::weak_ptr<XoUIElement> m_curTimer;
    int m_curTimerNum = kCountFrom;

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void onSelectPlayer(XoUIElement* button);
    void onLeave();
    void onChat();
    void timerUpdate(XoUIElement* root, double delta);
    void onActionFinishCallback(XoUIElement* element);

    // ---- from the room processor ----
    void roomEntered() override;
    void selectionStarted() override;
    void answerReplied() override { m_enterQuesLayer = true; }
    bool takeEnterQuesLayer() override { return std::exchange(m_enterQuesLayer, false); }
    void updatePlayerList();
    bool isOwner() const;
    void setSelectedPlayerHintShow(bool visible);
    void startTimer();

    // The leave question's answer.
    void sureToLeave(int result);
    // The player's seat is found and is no longer on the stage.
    bool isDefeated() const;
    // The seat container of seat n (from 1), or none.
    XoUIElement* seat(int n) const;
    // The after-fall step (also when an animation is missing).
    void afterFall();

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;
    // Seat n can be picked as the owner's opponent: not seat 1, shown, on the stage.
    bool pickable(int n) const;
    // The remote's pick to the next pickable seat that way (round), its ring on the seat.
    void movePick(int step);

private:
    void init();
    void initPlayerList();
    void initRoomInf();
    void reBuildRoom() { updatePlayerList(); }
    void playerFall();
    void fallStart();
    void fallAction(int seat);
    void resetRoom();
    void showReward();
    XoUIElement* tagged(const char* container, int n) const;
    bool m_afterFallDone = false;
    TFocusWalk m_walk;  // the arrows' walk outside the owner's selection
};
