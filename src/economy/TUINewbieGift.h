#pragma once
// Minimal newbie gift: whether it has been claimed. The window comes with the
// gift packs.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TUINewbieGift : public XoSingleton<TUINewbieGift>, public XoObject {
public:
    TUINewbieGift() : XoObject("TUINewbieGift") {}
    // True once claimed; the window is not opened while it is.
    bool m_bFinish = false;
};
