#pragma once
// Minimal message-box queue: keeps the queued messages in order of priority;
// no box is built yet. Replaced by the full queue with its boxes.
#include <string>
#include <vector>

#include "core/ClientConstants.h"
#include "core/TCallback.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

struct TMsg {
    int m_id = 0;
    int m_iPri = PRI_STANDARD;
    int m_iType = MSG_TYPE_AUTODISAPPEAR;
    std::string m_sMsg;
    int m_iTimeOut = -1;
    TCallback::Fn m_fnCallback;
    XoObject* m_tSender = nullptr;
    bool m_bLockScreen = true;
};

class TMsgManager : public XoSingleton<TMsgManager>, public XoObject {
public:
    TMsgManager() : XoObject("TMsgManager") {}

    void showAlertWithYes(const std::string& text, XoObject* sender = nullptr, TCallback::Fn callback = nullptr,
                          bool lockScreen = true);
    void showLoadding(bool lockScreen = true);
    void endLoadding();
    void sendMsg(int priority, int type, const std::string& text, TCallback::Fn callback, XoObject* sender,
                 int timeOut, bool lockScreen);
    void clearMsg(int type = MSG_TYPE_LOADING);

    // The queue, highest priority first, equal priorities in order of arrival.
    std::vector<TMsg> m_tMsgList;

private:
    int m_nextId = 1;
};
