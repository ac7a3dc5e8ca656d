/*
 * Declares the one-button variant of TMsgBoxBase, which adds a layout, a fixed time-out value and
 * a click handler.
 */
#pragma once
// The box with one confirm button: RET_CONFIRM; no time-out.
#include <memory>

#include "core/msgbox/TMsgBoxBase.h"

class TMsgBoxConfirm : public TMsgBoxBase {
public:
    // Not above 0, so hasTimeOut is false and onEnter schedules nothing.
    static constexpr int MSG_TIMEOUT = -1;
    static constexpr const char* MSG_NODENAME = "MsgBoxConfirm";
    static constexpr int MSG_ZORDER = 10001;

    TMsgBoxConfirm();
    static std::shared_ptr<TMsgBoxBase> create(XoUIElement* layer, const TMsg* msg);
    void onBtnConfirmClick(XoUIElement* element);

protected:
    void prepareMessage() override;
};
