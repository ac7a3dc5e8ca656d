#pragma once
// The match and challenge pop-up "QmContainerUIMatch": one pop-up on the
// running frame (z 1010) at a time, of one of three kinds. The requester's
// waiting view (the player challenged someone: hidden until the server
// confirms, then a countdown from 9 with the invitee's figure), the invitee's
// invitation (the challenger's card, agree and refuse, its own countdown from
// 9) and the pairing queue of the programme-mode hall (a shuffle of figures and
// the players still missing). A countdown that runs out gives the challenge
// up: the requester cancels it, the invitee refuses it. While it is shown it
// takes every key (remoteKey): on the invitation OK agrees and back refuses;
// on the waiting view and the queue OK and back press its one button.
#include <functional>
#include <optional>
#include <string>

#include "core/screen/TScreen.h"
#include "hub/TProtocolProcessorUIMatch.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TUIMatch : public XoSingleton<TUIMatch>, public TScreen, public TProtocolProcessorUIMatch::Screen {
public:
    static constexpr int TYPE_REQUESTER = 0;  // the player's invitation waits
    static constexpr int TYPE_REPLIER = 1;    // the player is invited
    static constexpr int TYPE_MAKE_PAIR = 2;  // pairing queue
    static constexpr const char* kLayoutName = "QmContainerUIMatch";
    static constexpr int kZOrder = 1010;
    // Both countdowns start here and step once a second.
    static constexpr int kCountFrom = 9;
    // The queue's shuffle draws figures in this range, both included.
    static constexpr int kFigureFirst = 21, kFigureLast = 72;
    // The entry animation, and each step of the figure shuffle.
    static constexpr double kEnterSeconds = 0.1, kShuffleSeconds = 0.2, kShuffleWait = 0.2;

    // The other player: the invitee for a requester, the requester for an
    // invitee, none for the queue. Kept after the pop-up closes.
    struct PlayerData {
        std::optional<int> playerId;
        std::optional<std::string> playerName;
        std::optional<int> playerHeadIcon;
    };
    using CancelCallback = std::function<void(XoObject* target)>;

    TUIMatch();

    XoUIElement* m_Root = nullptr;  // the open pop-up, none when none is open
    std::optional<int> m_MsgType;   // its kind, none when none is open
    PlayerData m_PlayerData;
    std::optional<int> m_meetId;
    int m_Count = 0;
    std::optional<int> m_prePlayerIcon;
    XoObject* m_cancelTarget = nullptr;
    CancelCallback m_cancelCallback;

    // Opens a pop-up of the kind and gives its root, or none: while one is open
    // nothing happens, except that my own invitation to the same player gives
    // way to that player's invitation (both challenged each other). A requester
    // sends the challenge and stays hidden until it is confirmed; an invitee
    // shows the invitation at once; the queue shows its view at once.
    XoUIElementPtr createMatchMessageBox(int msgType, int playerId = 0, const std::string& playerName = "",
                                         int playerHeadIcon = 0, int meetId = 0, int playerLevel = 0, int playerSex = 0,
                                         const std::string& playerTitle = "", bool playerIsVip = false,
                                         int playerVipLevel = 0, const std::string& tipMessage = "");
    // The server confirmed my challenge: the waiting view and its countdown.
    // Nothing unless my requester's pop-up is open.
    void initRequester(int meetId);
    // Removes the open pop-up; nothing when none is open.
    void closeMessageBox() override;
    bool pairing() const override { return m_MsgType == TYPE_MAKE_PAIR; }
    bool inviting() const override { return m_MsgType == TYPE_REQUESTER; }
    // The queue's remaining players.
    void updatePlayerCount(int count);
    // What the queue view's not-wait button calls.
    void setCancleCallBack(XoObject* target, CancelCallback callBack);

    void onEnter(XoUIElement* element);
    void onExit(XoUIElement* element);
    // A remote key while the pop-up is shown: true when it used it.
    bool remoteKey(int key);
    // Layout handlers.
    void onAgainst(XoUIElement* button);
    void onNextTime(XoUIElement* button);
    void onButtonNotWait(XoUIElement* button);
    void schedulerTime(XoUIElement* element, double delta);
    // Action ends.
    void enterActionFinishCallback(XoUIElement* element);
    void swapPlayerImage(XoUIElement* element);
    // Refusals of the three requests: the pop-up closes.
    void requestFailCallback();
    void replyFailCallback();
    void cancelRequestFailCallback();

    // The countdown ran out, or the player does not wait.
    void cancelMatch();

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int) override {}

private:
    void initReplier(int meetId, int level, int sex, const std::string& title, bool isVip, int vipLevel,
                     const std::string& tip);
    void initMakePair();
    void enterAction();
    void shuffle();
    void startCountdown();
    void stopCountdown();
    void sendReply(bool agree);
    XoUIElement* child(const char* name) const;
    void setLabel(const char* name, const std::string& text) const;
    // Puts a label's x at (anchor x + offset) / the width of its parent.
    void placeAfter(const char* label, const char* text, double halfWidthSign, double fontSizes) const;
};
