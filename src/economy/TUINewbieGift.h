#pragma once
// Minimal newbie gift: whether it has been claimed, and the offer of its
// window, recorded. The window comes with the gift packs.
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TUINewbieGift : public XoSingleton<TUINewbieGift>, public XoObject {
public:
    TUINewbieGift() : XoObject("TUINewbieGift") {}
    // True once claimed; the window is not opened while it is.
    bool m_bFinish = false;
    // Offers the gift's window: nothing once claimed.
    void createWindow() {
        if (!m_bFinish) m_calls.record("createWindow");
    }
    TStandInCalls m_calls;
};
