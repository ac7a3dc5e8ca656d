#pragma once
// One message of the message-box queue: a tip, a loading box, a confirm box or
// a confirm/cancel box waiting to be shown (TMsgManager). A field that is not
// given keeps the value below.
#include <optional>
#include <string>

#include "core/ClientConstants.h"
#include "core/TCallback.h"

class XoObject;

struct TMsg {
    int m_id = 0;               // serial number from TMsgIdGenerator; for log lines only
    int m_iPri = PRI_STANDARD;  // PRI_LOWEST 1 .. PRI_HIGHEST 5
    int m_iType = MSG_TYPE_AUTODISAPPEAR;
    std::string m_sMsg;  // the loading box shows none
    // Seconds the box stays; none, or a value not above 0, means no time-out.
    // The tip and the two button boxes write their own value when they are built;
    // the loading box writes its own only when none is given.
    std::optional<int> m_iTimeOut;
    TCallback::Fn m_fnCallback;  // called once when the box closes: (sender, RET_ code)
    XoObject* m_tSender = nullptr;
    bool m_bLockScreen = true;    // the message layer takes every touch while shown
    bool m_bFocusCancel = false;  // a confirm/cancel box opens with cancel focused

    bool hasTimeOut() const { return m_iTimeOut && *m_iTimeOut > 0; }
};
