/*
 * Builds the two-button box on TMsgBoxBase and adds the choice of the button that opens focused.
 * Each click closes with its own code through the base.
 */
#include "core/msgbox/TMsgBoxConfirmCancel.h"

#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "platform/ui/XoUIButton.h"

TMsgBoxConfirmCancel::TMsgBoxConfirmCancel() : TMsgBoxBase("TMsgBoxConfirmCancel") {
    m_NodeName = MSG_NODENAME;
    m_NodeZOrder = MSG_ZORDER;
    XO_BIND(onBtnConfirmClick);
    XO_BIND(onBtnCancelClick);
}

void TMsgBoxConfirmCancel::prepareMessage() { m_msg.m_iTimeOut = MSG_TIMEOUT; }

// Runs once the element is in the layer. The two button states and the remote control's focus must
// name the same button: with m_bFocusCancel set, cancel gets 1, confirm gets 0 and the focus goes
// to "btnCancel". A button missing from the layout is skipped.
void TMsgBoxConfirmCancel::onBuilt() {
    XoUIElement* ui = m_uiThis.get();
    const bool cancelFirst = m_msg.m_bFocusCancel;
    if (auto* cancel = getChildButtonByName(ui, "btnCancel")) cancel->setButtonStatus(cancelFirst ? 1 : 0);
    if (auto* confirm = getChildButtonByName(ui, "btnConfirm")) confirm->setButtonStatus(cancelFirst ? 0 : 1);
    TGlobal_Frame_Setting_STB::getInstance().focusBoxButton(cancelFirst ? "btnCancel" : "btnConfirm");
}

std::shared_ptr<TMsgBoxBase> TMsgBoxConfirmCancel::create(XoUIElement* layer, const TMsg* msg) {
    return createBox<TMsgBoxConfirmCancel>(layer, msg);
}

void TMsgBoxConfirmCancel::onBtnConfirmClick(XoUIElement*) { closeMsgBox(RET_CONFIRM); }
void TMsgBoxConfirmCancel::onBtnCancelClick(XoUIElement*) { closeMsgBox(RET_CANCEL); }
