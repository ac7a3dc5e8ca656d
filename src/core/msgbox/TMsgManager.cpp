/*
 * Orders messages by priority and turns them into boxes one at a time. The public calls reduce to
 * sendMsg, which checks a message and inserts it in m_tMsgList; pumpMsgStream, scheduled by the
 * layer's enter call, builds a box for the head and moves it into the slot of its priority. The
 * slot stays taken until the box's exit calls setMsgQueuePosNil, and that is what lets the next
 * message through. Callbacks and enter calls can come back into this class while it works, so list
 * positions and slots are not trusted across them.
 */
#include "core/msgbox/TMsgManager.h"

#include <algorithm>

#include "core/TClientText.h"
#include "core/msgbox/TMsgBoxAutoDisappear.h"
#include "core/msgbox/TMsgBoxConfirm.h"
#include "core/msgbox/TMsgBoxConfirmCancel.h"
#include "core/msgbox/TMsgBoxLoading.h"
#include "core/msgbox/TMsgIdGenerator.h"
#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUIElement.h"
#include "social/TChatMsgManager.h"

namespace {
constexpr int kLoadingTimeOut = 10;

// Must list the same types as buildBox. A type accepted here without a case there would yield no
// box on each frame and hold up the messages behind it.
bool hasBox(int type) {
    return type == MSG_TYPE_AUTODISAPPEAR || type == MSG_TYPE_LOADING || type == MSG_TYPE_CONFIRM ||
           type == MSG_TYPE_CONFIRMCANCEL;
}
}  // namespace

XO_REGISTER_GLOBAL(TMsgManager);

TMsgManager::TMsgManager() : TScreen("TMsgManager") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(pumpMsgStream);
}

// ---- public calls ------------------------------------------------------------

void TMsgManager::showATip(const std::string& text, bool lockScreen) {
    sendMsg(PRI_HIGH, MSG_TYPE_AUTODISAPPEAR, text, nullptr, nullptr, std::nullopt, lockScreen);
}

void TMsgManager::showAlertWithYes(const std::string& text, XoObject* sender, TCallback::Fn callback, bool lockScreen) {
    sendMsg(PRI_HIGH, MSG_TYPE_CONFIRM, text, std::move(callback), sender, -1, lockScreen);
}

void TMsgManager::showAlertWithYes(const std::string& text, const TCallback& callback, bool lockScreen) {
    showAlertWithYes(text, callback.sender, callback.fn, lockScreen);
}

void TMsgManager::showAlertWithYesAndNo(const std::string& text, XoObject* sender, TCallback::Fn callback,
                                        bool lockScreen) {
    sendMsg(PRI_HIGH, MSG_TYPE_CONFIRMCANCEL, text, std::move(callback), sender, -1, lockScreen);
}

void TMsgManager::showAlertWithYesAndNoFocusingCancel(const std::string& text, XoObject* sender,
                                                      TCallback::Fn callback) {
    // A refused message was not inserted, so the search below would mark some other message or
    // find an empty list.
    if (!sendMsg(PRI_HIGH, MSG_TYPE_CONFIRMCANCEL, text, std::move(callback), sender, -1, true)) return;
    // The new message need not be last, since lower priorities stay behind it. Ids only rise, so
    // the highest id in the list is the one just queued.
    auto queued = std::max_element(m_tMsgList.begin(), m_tMsgList.end(),
                                   [](const TMsg& a, const TMsg& b) { return a.m_id < b.m_id; });
    queued->m_bFocusCancel = true;
}

void TMsgManager::showAlertWithYesAndNo(const std::string& text, const TCallback& callback, bool lockScreen) {
    showAlertWithYesAndNo(text, callback.sender, callback.fn, lockScreen);
}

void TMsgManager::queueLoading(std::optional<int> seconds, XoObject* sender, TCallback::Fn callback, bool lockScreen) {
    // Comes before sendMsg because clearMsg removes each queued loading message and would take the
    // new one as well. The old box's callback runs here with RET_MANUALCLOSE.
    endLoadding();
    sendMsg(PRI_HIGH, MSG_TYPE_LOADING, "", std::move(callback), sender, seconds, lockScreen);
}

namespace {
// Captures nothing and looks the manager up when the box closes.
TCallback::Fn defaultLoadingCallback() {
    return [](XoObject* sender, int result) { TMsgManager::getInstance().showLoadingDefaultCallBack(sender, result); };
}
}  // namespace

void TMsgManager::showLoadding(bool lockScreen) {
    queueLoading(kLoadingTimeOut, this, defaultLoadingCallback(), lockScreen);
}

void TMsgManager::showLoaddingWithTimeOut(int seconds, bool lockScreen) {
    queueLoading(seconds, this, defaultLoadingCallback(), lockScreen);
}

void TMsgManager::showLoaddingWithTableCallBack(XoObject* sender, TCallback::Fn callback, bool lockScreen) {
    queueLoading(kLoadingTimeOut, sender, std::move(callback), lockScreen);
}

void TMsgManager::showLoaddingWithTimeOutAndTableCallBack(int seconds, XoObject* sender, TCallback::Fn callback,
                                                          bool lockScreen) {
    queueLoading(seconds, sender, std::move(callback), lockScreen);
}

void TMsgManager::endLoadding() { clearMsg(MSG_TYPE_LOADING); }

void TMsgManager::showLoadingDefaultCallBack(XoObject*, int result) {
    // This runs inside the closing box's callback, so the tip is only queued here and opens after
    // the loading box has left its slot.
    if (result == RET_TIMEOUT) showATip(TClientText::Msg_ShowLoadingTimeOut);
}

// ---- the queue -----------------------------------------------------------------

bool TMsgManager::sendMsg(int priority, int type, const std::string& text, TCallback::Fn callback, XoObject* sender,
                          std::optional<int> timeOut, bool lockScreen) {
    // The refusals come before the id is drawn, so a refused message uses up no number.
    if (!hasBox(type)) {
        xologx("TMsgManager: message of type %d refused, no box shows it", type);
        return false;
    }
    if (priority < PRI_LOWEST || priority > PRI_HIGHEST) {
        xologx("TMsgManager: message with priority %d refused, only %d to %d", priority, (int)PRI_LOWEST,
               (int)PRI_HIGHEST);
        return false;
    }
    if (type == MSG_TYPE_AUTODISAPPEAR && !roomForTip(text)) return false;
    TMsg m;
    m.m_id = TMsgIdGenerator::getInstance().getNewMsgId();
    m.m_iPri = priority;
    m.m_iType = type;
    m.m_sMsg = text;
    m.m_iTimeOut = timeOut;
    m.m_fnCallback = std::move(callback);
    m.m_tSender = sender;
    m.m_bLockScreen = lockScreen;
    // Stops at the first entry of a strictly lower priority, which keeps equal ones in order of
    // arrival. With 5, 4, 4, 2 waiting, a new 4 goes in front of the 2; with no lower entry it
    // goes to the end.
    auto at = std::find_if(m_tMsgList.begin(), m_tMsgList.end(), [&](const TMsg& q) { return q.m_iPri < priority; });
    m_tMsgList.insert(at, std::move(m));
    return true;
}

// Looks at waiting messages only, so a tip already on screen does not stop the same text from
// being queued again.
bool TMsgManager::roomForTip(const std::string& text) const {
    if (std::any_of(m_tMsgList.begin(), m_tMsgList.end(),
                    [&](const TMsg& m) { return m.m_iType == MSG_TYPE_AUTODISAPPEAR && m.m_sMsg == text; })) {
        xolog("TMsgManager: tip of %zu bytes already waiting, not queued again", text.size());
        return false;
    }
    // Counts messages of all types: with 32 waiting, a new tip is dropped even if none of them is
    // a tip.
    if (m_tMsgList.size() >= kMaxWaiting) {
        xologx("TMsgManager: %zu messages waiting, tip of %zu bytes dropped", m_tMsgList.size(), text.size());
        return false;
    }
    return true;
}

void TMsgManager::clearMsg(int type) {
    for (int slot = 1; slot <= PRI_COUNT; ++slot) {
        auto box = m_tMsgBoxObjectList[slot];  // the callback may change the slots
        if (box && box->getMsgType() == type) box->closeMsgBox(RET_MANUALCLOSE);
    }
    // Done after the closing, so messages of this type that a callback queued meanwhile are
    // removed too.
    std::erase_if(m_tMsgList, [type](const TMsg& m) { return m.m_iType == type; });
}

void TMsgManager::closeMsg(int type) {
    // Only the first box of the type: one that is closing already ignores the request.
    if (TMsgBoxBase* box = findShownBox(type)) box->closeMsgBox(RET_MANUALCLOSE);
}

// ---- the message layer and the pump ----------------------------------------------

void TMsgManager::onEnter(XoUIElement* layer) {
    if (!layer) return;
    m_MsgUIRoot = layer;
    // The weak pointer lets the pump notice a layer destroyed without an exit call, which the raw
    // pointer cannot show.
    m_wMsgUIRoot = layer->weak_from_this();
    layer->enableSchedule(this, &TMsgManager::pumpMsgStream, 0);
}

void TMsgManager::onExit(XoUIElement* layer) {
    if (!layer) return;
    layer->disableSchedule();
    // Another screen's layer may have entered already; only this one is forgotten.
    if (layer == m_MsgUIRoot) {
        m_MsgUIRoot = nullptr;
        m_wMsgUIRoot.reset();
    }
}

std::shared_ptr<TMsgBoxBase> TMsgManager::buildBox(const TMsg& msg) {
    switch (msg.m_iType) {
        case MSG_TYPE_AUTODISAPPEAR: return TMsgBoxAutoDisappear::create(m_MsgUIRoot, &msg);
        case MSG_TYPE_LOADING: return TMsgBoxLoading::create(m_MsgUIRoot, &msg);
        case MSG_TYPE_CONFIRM: return TMsgBoxConfirm::create(m_MsgUIRoot, &msg);
        case MSG_TYPE_CONFIRMCANCEL: return TMsgBoxConfirmCancel::create(m_MsgUIRoot, &msg);
        default: return nullptr;
    }
}

void TMsgManager::pumpMsgStream(XoUIElement*, double) {
    // Comes before the early returns, so the chat is updated even when no message waits or a box
    // blocks the queue.
    TChatMsgManager::getInstance().update();
    if (m_tMsgList.empty()) return;
    if (!m_MsgUIRoot || m_wMsgUIRoot.expired()) return;
    // A screen switch is under way: this layer leaves at the end of the frame
    // and would take the box with it, so the head waits for the next screen.
    if (XoDirector::getInstance().hasPendingScene()) return;
    // Lower slots hold higher priorities. A head of priority 4 gives slot 2, so a box in slot 1 or
    // 2 holds it back, while one in slot 3 does not and stays open beneath or beside it.
    const int slot = getMsgBoxObjectPosInList(m_tMsgList.front().m_iPri);
    for (int s = 1; s <= slot; ++s)
        if (m_tMsgBoxObjectList[s]) return;  // the head waits, and everything behind it
    // A copy, because calls made while the box is built may change the list and invalidate a
    // reference into it.
    TMsg head = m_tMsgList.front();
    auto box = buildBox(head);
    if (!box) return;  // tried again on the next frame
    // The box's own enter calls ran while it was built: find the head by its id.
    auto it = std::find_if(m_tMsgList.begin(), m_tMsgList.end(), [&](const TMsg& m) { return m.m_id == head.m_id; });
    if (it != m_tMsgList.end()) m_tMsgList.erase(it);
    // The slot is filled only after building, so while open runs, wantsTouchLock does not yet see
    // this box; applyTouchLock therefore reads the box's own flag as well.
    setMsgBoxObjectPosInList(slot, box);
    xolog("message %d (type %d) shown in slot %d", head.m_id, head.m_iType, slot);
}

// ---- slots -------------------------------------------------------------------------

int TMsgManager::getMsgBoxObjectPosInList(int priority) const {
    if (priority < PRI_LOWEST || priority > PRI_HIGHEST) {
        xologx("TMsgManager: priority %d has no slot, slot 5 taken", priority);
        // The fallback is a valid index and the lowest rank, so callers can use the result without
        // a check of their own.
        return PRI_COUNT;
    }
    return PRI_COUNT + 1 - priority;
}

void TMsgManager::setMsgBoxObjectPosInList(int slot, std::shared_ptr<TMsgBoxBase> box) {
    if (slot < 1 || slot > PRI_COUNT) {
        xologx("TMsgManager: no slot %d", slot);
        return;
    }
    m_tMsgBoxObjectList[slot] = std::move(box);
}

void TMsgManager::setMsgQueuePosNil(const TMsg* msg) {
    if (!msg) return;
    int slot = getMsgBoxObjectPosInList(msg->m_iPri);
    auto& box = m_tMsgBoxObjectList[slot];
    // The id must match, so that a box leaving late does not empty a slot that a newer box of the
    // same priority has taken. msg may point into the box itself, so it must not be read after the
    // reset unless the caller holds the box, as onExit does.
    if (box && box->m_msg.m_id == msg->m_id) box.reset();
}

// The slot keeps ownership; the pointer is good only while the box lives, so do not store it
// across a close.
TMsgBoxBase* TMsgManager::getMsgBox(int slot) const {
    if (slot < 1 || slot > PRI_COUNT) return nullptr;
    return m_tMsgBoxObjectList[slot].get();
}

// Can return a box that is already closing, since the slot is emptied only when the element exits.
TMsgBoxBase* TMsgManager::findShownBox(int type) const {
    for (int s = 1; s <= PRI_COUNT; ++s)
        if (auto& b = m_tMsgBoxObjectList[s]; b && b->getMsgType() == type) return b.get();
    return nullptr;
}

bool TMsgManager::wantsTouchLock(const XoUIElement* layer, const TMsgBoxBase* except) const {
    for (int s = 1; s <= PRI_COUNT; ++s) {
        const auto& b = m_tMsgBoxObjectList[s];
        // A closing box no longer counts, though it still sits in its slot; otherwise two boxes
        // closing together could each keep the lock for the other. Boxes on another layer are
        // ignored.
        if (b && b.get() != except && !b->isClosing() && b->m_root == layer && b->m_msg.m_bLockScreen) return true;
    }
    return false;
}

bool TMsgManager::hasShownBox() const {
    for (int s = 1; s <= PRI_COUNT; ++s)
        if (m_tMsgBoxObjectList[s]) return true;
    return false;
}

// A message leaves the list when its box is shown, so shown boxes are not counted.
int TMsgManager::countQueued(int type) const {
    return (int)std::count_if(m_tMsgList.begin(), m_tMsgList.end(),
                              [type](const TMsg& m) { return m.m_iType == type; });
}
