#pragma once
// The box with confirm and cancel: RET_CONFIRM or RET_CANCEL; no time-out. It
// opens with "btnConfirm" focused for the remote control (m_PopUpMsgBoxFocus of
// TGlobal_Frame_Setting_STB), so OK at once confirms.
#include <memory>

#include "core/msgbox/TMsgBoxBase.h"

class TMsgBoxConfirmCancel : public TMsgBoxBase {
public:
    static constexpr int MSG_TIMEOUT = -1;
    static constexpr const char* MSG_NODENAME = "MsgBoxConfirmCancel";
    static constexpr int MSG_ZORDER = 10001;

    TMsgBoxConfirmCancel();
    static std::shared_ptr<TMsgBoxBase> create(XoUIElement* layer, const TMsg* msg);
    void onBtnConfirmClick(XoUIElement* element);
    void onBtnCancelClick(XoUIElement* element);

protected:
    void prepareMessage() override;
    void onBuilt() override;
};
