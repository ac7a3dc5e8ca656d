#include "core/TMsgManager.h"

#include <algorithm>

void TMsgManager::sendMsg(int priority, int type, const std::string& text, TCallback::Fn callback, XoObject* sender,
                          int timeOut, bool lockScreen) {
    TMsg m;
    m.m_id = m_nextId++;
    m.m_iPri = priority;
    m.m_iType = type;
    m.m_sMsg = text;
    m.m_iTimeOut = timeOut;
    m.m_fnCallback = std::move(callback);
    m.m_tSender = sender;
    m.m_bLockScreen = lockScreen;
    auto at = std::find_if(m_tMsgList.begin(), m_tMsgList.end(), [&](const TMsg& q) { return q.m_iPri < priority; });
    m_tMsgList.insert(at, std::move(m));
}

void TMsgManager::showAlertWithYes(const std::string& text, XoObject* sender, TCallback::Fn callback,
                                   bool lockScreen) {
    sendMsg(PRI_HIGH, MSG_TYPE_CONFIRM, text, std::move(callback), sender, -1, lockScreen);
}

void TMsgManager::showLoadding(bool lockScreen) {
    endLoadding();
    sendMsg(PRI_HIGH, MSG_TYPE_LOADING, "", nullptr, this, 10, lockScreen);
}

void TMsgManager::endLoadding() { clearMsg(MSG_TYPE_LOADING); }

void TMsgManager::clearMsg(int type) {
    std::erase_if(m_tMsgList, [type](const TMsg& m) { return m.m_iType == type; });
}
