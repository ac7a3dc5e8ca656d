/*
 * Gives the loading box its default time-out and its own closing steps.
 */
#include "core/msgbox/TMsgBoxLoading.h"

#include "platform/base/XoLog.h"

TMsgBoxLoading::TMsgBoxLoading() : TMsgBoxBase("TMsgBoxLoading") {
    m_NodeName = MSG_NODENAME;
    m_NodeZOrder = MSG_ZORDER;
}

void TMsgBoxLoading::prepareMessage() {
    if (!m_msg.m_iTimeOut) m_msg.m_iTimeOut = MSG_TIMEOUT;
}

std::shared_ptr<TMsgBoxBase> TMsgBoxLoading::create(XoUIElement* layer, const TMsg* msg) {
    return createBox<TMsgBoxLoading>(layer, msg);
}

// Replaces the base's steps without calling them, so a change to closing in TMsgBoxBase has to be
// made here too. Both flags are set before the callback, so a close request from inside it returns
// at the first line.
void TMsgBoxLoading::closeMsgBox(int result) {
    if (m_bTimeOut || m_bClosing) return;
    m_bClosing = true;
    if (result == RET_TIMEOUT) m_bTimeOut = true;
    auto keep = shared_from_this();
    xolog("loading box %d closes with %d", m_msg.m_id, result);
    if (m_msg.m_fnCallback) {
        auto fn = m_msg.m_fnCallback;
        fn(m_msg.m_tSender, result);
    }
    XoUIElement* layer = m_root;
    removeElement();
    freeTouchLock(layer);
    m_root = nullptr;
}
