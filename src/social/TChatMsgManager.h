#pragma once
// The chat banners' two queues: horn messages (types 1 and 2) and scroll-out
// messages (type 3), each of at most MSG_MAX_COUNT waiting messages (the
// oldest waiting one makes room). At most one banner of each queue is on
// screen; the per-frame pump (update, from the message layer) shows the next
// one on the first frame after the last one left. The queues live for the run.
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "social/TChatMsg.h"

class TChatMsgBoxCommon;

class TChatMsgManager : public XoSingleton<TChatMsgManager>, public XoObject {
public:
    static constexpr size_t MSG_MAX_COUNT = 35;
    static constexpr int MSG_TYPE_COMMONSONA = 1, MSG_TYPE_COLORSONA = 2, MSG_TYPE_SCROLLOUT = 3;

    TChatMsgManager() : XoObject("TChatMsgManager") {}

    // Queues a banner of type 1, 2 or 3; any other type is dropped.
    void sendMsg(int type, const std::string& text, std::optional<int> timeOut);
    void showSonaTip(const std::string& text) { sendMsg(MSG_TYPE_COMMONSONA, text, std::nullopt); }
    void showColorSonaTip(const std::string& text) { sendMsg(MSG_TYPE_COLORSONA, text, std::nullopt); }
    void showScrollOutTip(const std::string& text) { sendMsg(MSG_TYPE_SCROLLOUT, text, std::nullopt); }
    // The pump, once per frame.
    void update();
    // Closes the banner on screen of that type's queue now.
    void closeMsgBox(std::optional<int> type);
    void clearMsgBox();
    // clearMsgBox, then both queues emptied.
    void init();
    void ls() const;
    void startTimer() {}
    void endTimer() {}

    // The slot of the message's type (a banner's exit empties its own slot).
    void setCurrentMsgBox(const TChatMsg* msg, const std::shared_ptr<TChatMsgBoxCommon>& box);
    void setCurrentWorldMsgBox(const std::shared_ptr<TChatMsgBoxCommon>& box) { m_tCurrentWorldSysMsgBox = box; }
    void setCurrentPrivateMsgBox(const std::shared_ptr<TChatMsgBoxCommon>& box) { m_tCurrentPrivateMsgBox = box; }
    void addWorldSysMsg(const TChatMsgPtr& msg) { add(m_tMsgQueueWorld, msg); }
    void addPrivateMsg(const TChatMsgPtr& msg) { add(m_tMsgQueuePrivate, msg); }
    void resetWorldSysMsgQueue();
    void resetPrivateMsgQueue();
    std::shared_ptr<TChatMsgBoxCommon> processMsg(const TChatMsgPtr& msg);

    std::deque<TChatMsgPtr> m_tMsgQueueWorld;
    std::shared_ptr<TChatMsgBoxCommon> m_tCurrentWorldSysMsgBox;
    std::deque<TChatMsgPtr> m_tMsgQueuePrivate;
    std::shared_ptr<TChatMsgBoxCommon> m_tCurrentPrivateMsgBox;

private:
    static void add(std::deque<TChatMsgPtr>& queue, const TChatMsgPtr& msg);
};
