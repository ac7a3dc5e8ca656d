/*
 * Sets up the one-button box on top of TMsgBoxBase, whose shared open and close steps do the rest;
 * the click only supplies the result code.
 */
#include "core/msgbox/TMsgBoxConfirm.h"

TMsgBoxConfirm::TMsgBoxConfirm() : TMsgBoxBase("TMsgBoxConfirm") {
    m_NodeName = MSG_NODENAME;
    m_NodeZOrder = MSG_ZORDER;
    XO_BIND(onBtnConfirmClick);
}

void TMsgBoxConfirm::prepareMessage() { m_msg.m_iTimeOut = MSG_TIMEOUT; }

std::shared_ptr<TMsgBoxBase> TMsgBoxConfirm::create(XoUIElement* layer, const TMsg* msg) {
    return createBox<TMsgBoxConfirm>(layer, msg);
}

void TMsgBoxConfirm::onBtnConfirmClick(XoUIElement*) { closeMsgBox(RET_CONFIRM); }
