#pragma once
// The message-box queue: every tip, loading box, confirm box and confirm/cancel
// box of the client goes through here. Messages wait in one queue, highest
// priority first (equal priorities in order of arrival), and are shown on the
// message layer ("node_msgmanager") of the running screen frame when their turn
// comes: a box opens only while no box of its own or a higher priority is
// shown, at most one per frame. The public calls all queue at PRI_HIGH, so in
// practice the boxes appear one at a time in the order of the calls.
//
// The layer's enter and exit calls come here: entering starts the per-frame
// pump, leaving stops it. A screen change takes the open boxes away without
// their callbacks; what is still queued opens on the next screen.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ClientConstants.h"
#include "core/TCallback.h"
#include "core/msgbox/TMsg.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class TMsgBoxBase;
class XoUIElement;

class TMsgManager : public XoSingleton<TMsgManager>, public TScreen {
public:
    TMsgManager();

    // ---- public calls (all at PRI_HIGH) --------------------------------------

    // A tip that fades out by itself 1.5 s after it opens; no callback.
    void showATip(const std::string& text, bool lockScreen = true);
    // A box with one confirm button; the callback gets RET_CONFIRM, or
    // RET_MANUALCLOSE when the queue closes it. Sender and callback may be absent.
    void showAlertWithYes(const std::string& text, XoObject* sender = nullptr, TCallback::Fn callback = nullptr,
                          bool lockScreen = true);
    void showAlertWithYes(const std::string& text, const TCallback& callback, bool lockScreen = true);
    // A box with confirm and cancel: RET_CONFIRM or RET_CANCEL (RET_MANUALCLOSE by the queue).
    void showAlertWithYesAndNo(const std::string& text, XoObject* sender = nullptr, TCallback::Fn callback = nullptr,
                               bool lockScreen = true);
    void showAlertWithYesAndNo(const std::string& text, const TCallback& callback, bool lockScreen = true);
    // As showAlertWithYesAndNo, opening with cancel focused: for a question
    // whose yes leaves (quitting the game), so that an OK pressed at once keeps
    // the player where they are.
    void showAlertWithYesAndNoFocusingCancel(const std::string& text, XoObject* sender, TCallback::Fn callback);
    // The loading box: ends any loading box first, then queues one with a
    // time-out of 10 s and the default callback (a tip on time-out).
    void showLoadding(bool lockScreen = true);
    // As showLoadding with the given time-out (-1: none; the box stays until endLoadding).
    void showLoaddingWithTimeOut(int seconds, bool lockScreen = true);
    // As showLoadding with the caller's callback (RET_TIMEOUT or RET_MANUALCLOSE).
    void showLoaddingWithTableCallBack(XoObject* sender, TCallback::Fn callback, bool lockScreen = true);
    void showLoaddingWithTimeOutAndTableCallBack(int seconds, XoObject* sender, TCallback::Fn callback,
                                                 bool lockScreen = true);
    // Closes the shown loading box (RET_MANUALCLOSE) and drops a queued one.
    void endLoadding();

    // Messages waiting beyond which a new tip is dropped (logged); loading
    // boxes, alerts and questions are always queued.
    static constexpr size_t kMaxWaiting = 32;

    // The general form behind the calls above. Refuses (logged, false) a type
    // that has no box or a priority outside 1 to 5: such a message could never
    // leave the head of the queue. A tip is refused when one with the same
    // text is already waiting or kMaxWaiting messages wait.
    bool sendMsg(int priority, int type, const std::string& text, TCallback::Fn callback, XoObject* sender,
                 std::optional<int> timeOut, bool lockScreen = true);
    // Closes every shown box of the type with RET_MANUALCLOSE and removes every
    // queued message of the type (those never show and are never called back).
    void clearMsg(int type = MSG_TYPE_LOADING);
    // Closes the first shown box of the type (slots 1 to 5) with RET_MANUALCLOSE;
    // the queue is left alone.
    void closeMsg(int type = MSG_TYPE_LOADING);

    // The loading box's own callback: on RET_TIMEOUT the tip "联网超时,请重试!".
    void showLoadingDefaultCallBack(XoObject* sender, int result);

    // ---- called by the host and the boxes ------------------------------------

    void onEnter(XoUIElement* layer);
    void onExit(XoUIElement* layer);
    // One step of the pump: the chat banners, then at most one box.
    void pumpMsgStream(XoUIElement* layer, double elapsed);
    // Empties the slot of the message's priority when it holds that message's box.
    void setMsgQueuePosNil(const TMsg* msg);
    // Priority 1..5 gives slot 6 - priority; anything else is logged and gives slot 5.
    int getMsgBoxObjectPosInList(int priority) const;
    // Stores a box in slot 1..5; another slot is logged and stores nothing.
    void setMsgBoxObjectPosInList(int slot, std::shared_ptr<TMsgBoxBase> box);

    // ---- lookups ---------------------------------------------------------------

    // The box shown in slot 1..5, or none.
    TMsgBoxBase* getMsgBox(int slot) const;
    // The first shown box of the type (slots 1 to 5), or none.
    TMsgBoxBase* findShownBox(int type) const;
    bool hasShownBox() const;
    // Whether a box open on that layer, other than `except`, asked for the touch lock.
    bool wantsTouchLock(const XoUIElement* layer, const TMsgBoxBase* except) const;
    // Queued messages of the type.
    int countQueued(int type) const;

    // The message layer of the running screen frame while it is on screen.
    XoUIElement* m_MsgUIRoot = nullptr;
    // The queue, highest priority first, equal priorities in order of arrival.
    std::vector<TMsg> m_tMsgList;
    // The box shown for each priority; slot s (1..5) holds priority 6 - s. Element 0 is unused.
    std::array<std::shared_ptr<TMsgBoxBase>, PRI_COUNT + 1> m_tMsgBoxObjectList;

protected:
    XoUIElement* keyRoot() const override { return m_MsgUIRoot; }
    void onKey(int) override {}

private:
    std::shared_ptr<TMsgBoxBase> buildBox(const TMsg& msg);
    bool roomForTip(const std::string& text) const;
    void queueLoading(std::optional<int> seconds, XoObject* sender, TCallback::Fn callback, bool lockScreen);
    std::weak_ptr<XoUIElement> m_wMsgUIRoot;
};
