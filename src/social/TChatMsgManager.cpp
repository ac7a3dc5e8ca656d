/*
 * Messages are sorted by type into a horn lane and a scroll-out lane, each a queue plus a slot for
 * the banner on screen. Sending only queues; update later takes the front message, and processMsg
 * builds its banner and fills the slot. A filled slot holds its lane back, so whatever takes a
 * banner away must also empty the slot.
 */
#include "social/TChatMsgManager.h"

#include "platform/base/XoLog.h"
#include "social/TChatMsgBoxCommon.h"

XO_REGISTER_GLOBAL(TChatMsgManager);

// Makes room before adding: with 35 waiting, the oldest goes and the count ends at 35 again.
void TChatMsgManager::add(std::deque<TChatMsgPtr>& queue, const TChatMsgPtr& msg) {
    while (queue.size() >= MSG_MAX_COUNT) queue.pop_front();
    queue.push_back(msg);
}

void TChatMsgManager::sendMsg(int type, const std::string& text, std::optional<int> timeOut) {
    auto msg = TChatMsg::create(type, text, timeOut);
    if (type == MSG_TYPE_COMMONSONA || type == MSG_TYPE_COLORSONA)
        addWorldSysMsg(msg);
    else if (type == MSG_TYPE_SCROLLOUT)
        addPrivateMsg(msg);
}

std::shared_ptr<TChatMsgBoxCommon> TChatMsgManager::processMsg(const TChatMsgPtr& msg) {
    auto box = TChatMsgBoxCommon::create(msg);
    // Runs even when no banner could be built: the slot is then empty, and as update has already
    // taken the message off its queue, the next frame moves on to the following one.
    setCurrentMsgBox(msg.get(), box);
    return box;
}

void TChatMsgManager::update() {
    if (!m_tCurrentWorldSysMsgBox && !m_tMsgQueueWorld.empty()) {
        auto msg = m_tMsgQueueWorld.front();
        m_tMsgQueueWorld.pop_front();
        processMsg(msg);
    }
    // Repeated each frame, so a banner already up learns of a message queued after it was shown.
    if (m_tCurrentPrivateMsgBox && !m_tMsgQueuePrivate.empty()) m_tCurrentPrivateMsgBox->setHaveNewMsgToShow(true);
    if (!m_tCurrentPrivateMsgBox && !m_tMsgQueuePrivate.empty()) {
        auto msg = m_tMsgQueuePrivate.front();
        m_tMsgQueuePrivate.pop_front();
        if (auto box = processMsg(msg)) box->setHaveNewMsgToShow(false);
    }
}

void TChatMsgManager::setCurrentMsgBox(const TChatMsg* msg, const std::shared_ptr<TChatMsgBoxCommon>& box) {
    if (!msg) return;
    if (msg->m_iType == MSG_TYPE_COMMONSONA || msg->m_iType == MSG_TYPE_COLORSONA)
        setCurrentWorldMsgBox(box);
    else if (msg->m_iType == MSG_TYPE_SCROLLOUT)
        setCurrentPrivateMsgBox(box);
}

void TChatMsgManager::closeMsgBox(std::optional<int> type) {
    if (!type) return;
    std::shared_ptr<TChatMsgBoxCommon>* slot = nullptr;
    if (*type == MSG_TYPE_COMMONSONA || *type == MSG_TYPE_COLORSONA) slot = &m_tCurrentWorldSysMsgBox;
    if (*type == MSG_TYPE_SCROLLOUT) slot = &m_tCurrentPrivateMsgBox;
    if (!slot || !*slot) return;
    // The slot may hold the last reference; this copy keeps the banner alive until its closeMsgBox
    // returns.
    auto box = *slot;
    slot->reset();
    box->closeMsgBox();
}

void TChatMsgManager::clearMsgBox() {
    // Type 1 stands for the whole horn lane, so a colour horn closes too.
    closeMsgBox(MSG_TYPE_COMMONSONA);
    closeMsgBox(MSG_TYPE_SCROLLOUT);
}

void TChatMsgManager::init() {
    clearMsgBox();
    m_tMsgQueueWorld.clear();
    m_tMsgQueuePrivate.clear();
}

void TChatMsgManager::resetWorldSysMsgQueue() {
    m_tCurrentWorldSysMsgBox.reset();
    m_tMsgQueueWorld.clear();
}

void TChatMsgManager::resetPrivateMsgQueue() {
    m_tCurrentPrivateMsgBox.reset();
    m_tMsgQueuePrivate.clear();
}

void TChatMsgManager::ls() const {
    xolog("chat banners waiting: horn %zu, scroll-out %zu", m_tMsgQueueWorld.size(), m_tMsgQueuePrivate.size());
}
