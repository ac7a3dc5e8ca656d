/*
 * Shows the directory's servers as rows of a pop-up and turns a choice into the record in
 * TIpdData. createLayer puts the pop-up on the running frame, and onEnter fills the table and sets
 * the focus. Touch and remote both end in onSelectServer, which finds the record through the
 * button's tag. The tags are positions in the list held by TIpdConnect, so the rows must be filled
 * again when that list changes.
 */
#include "net/TLayerSelectServer.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TIpdConnect.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"

XO_REGISTER_GLOBAL(TLayerSelectServer);

TLayerSelectServer::TLayerSelectServer() : TScreen("TLayerSelectServer") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onSelectServer);
    XO_BIND(onClickClose);
}

std::string TLayerSelectServer::statusText(const TIpdServer& record) {
    // Later steps override earlier ones. An open server with mark 3 starts as TuiJian and ends as
    // HuoBao; with status 0 it ends as WeiHuZhong whatever its mark. A missing mark becomes -1 and
    // keeps the first text.
    std::string text = record.enter == 1 ? TClientText::Msg_SceneLogin_TuiJian : TClientText::Msg_SceneLogin_HuoBao;
    switch (record.mark.value_or(-1)) {
        case 0: text = " "; break;
        case 1: text = TClientText::Msg_SceneLogin_ZuiXin; break;
        case 2: text = TClientText::Msg_SceneLogin_TuiJian; break;
        case 3: text = TClientText::Msg_SceneLogin_HuoBao; break;
        default: break;
    }
    if (record.status == 0) text = TClientText::Msg_SceneLogin_WeiHuZhong;
    return text;
}

void TLayerSelectServer::createLayer(XoObject* sender, Callback callback) {
    XoUIFrame* frame = getRunningFrame();
    XoUIElementPtr root = frame ? createRootElement("LayerSelectServer") : nullptr;
    if (!root) {
        xologx("the server list cannot be shown");
        return;
    }
    frame->addChild(root);
    // Stored only once the pop-up is shown. The sender is a plain pointer and must stay valid
    // until a server is chosen.
    m_cbSender = sender;
    m_cbFn = std::move(callback);
}

void TLayerSelectServer::onEnter(XoUIElement* root) {
    m_Root = root;
    fillList();
    m_iFocusRow = 0;
    showFocus();
}

void TLayerSelectServer::onExit(XoUIElement* root) {
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
    TGlobal_Frame_Setting_STB::getInstance().removeCheckBox();
}

void TLayerSelectServer::fillList() {
    auto* table = XoUIElement::castTo<XoUITableContainer>(getChildElementByName(m_Root, "TableContainerSelectServer"));
    if (!table) {
        xologx("LayerSelectServer: no TableContainerSelectServer");
        return;
    }
    fillTable(table);
}

void TLayerSelectServer::fillTable(XoUITableContainer* table) {
    if (!table) return;
    // Emptied before the list is checked, so after a failed request no old rows remain to be
    // chosen.
    table->cleanTable();
    const auto& list = TIpdConnect::getInstance().getGameServerList();
    if (!list) return;
    int i = 0;
    for (const TIpdServer& record : *list) {
        // Counted before the row is built, so a row that fails does not shift the others: if the
        // second of three is skipped, the third still has tag 3.
        ++i;
        XoUIElementPtr row = createRootElement("LayerSelectServerCell");
        if (!row) continue;
        if (XoUILabelTTF* name = getChildLabelTTFByName(row.get(), "LabelServerName"))
            name->setText(record.serviceName.value_or(""));
        if (XoUILabelTTF* status = getChildLabelTTFByName(row.get(), "LabelServerStatus"))
            status->setText(statusText(record));
        // The button's tag counts from 1, as getServerByIndex expects, while the row's own tag
        // counts from 0.
        if (XoUIElement* button = getChildElementByName(row.get(), "buttonSelectServer")) button->setTag(i);
        row->setTag(i - 1);
        table->setCellElement(row);
        row->setVisible(true);
    }
}

void TLayerSelectServer::onSelectServer(XoUIElement* button) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!button) return;
    TIpdConnect& ipd = TIpdConnect::getInstance();
    auto record = ipd.getServerByIndex(button->getTag());
    // A tag outside the current list gives no record, and the press has no effect.
    if (!record) return;
    // Under maintenance the server's remark is shown and the list stays open for another choice.
    if (record->status == 0) {
        TMsgManager::getInstance().showAlertWithYes(record->remark.value_or(""));
        return;
    }
    // Choosing the current server closes the list without calling back, as nothing has changed.
    // Decoded records have a service id, so none of them equals the empty id of a record not yet
    // chosen.
    if (record->serviceId == TIpdData::getInstance().m_serviceId) {
        TMsgManager::getInstance().showATip(TClientText::Msg_SceneLogin_InCurrentServer);
        close();
        return;
    }
    // The record is filled before the callback runs, so the callback already sees the new server.
    ipd.setIpadData(*record);
    XoObject* sender = m_cbSender;
    // A copy is called, so a callback that replaces m_cbFn does not destroy the function that is
    // running.
    Callback fn = m_cbFn;
    if (sender && fn) fn(sender);
    close();
}

void TLayerSelectServer::onClickClose(XoUIElement*) { close(); }

// ---- the remote ----

namespace {
// Looked up at each use instead of being kept, so no table pointer is left over from an earlier
// pop-up.
XoUITableContainer* tableOf(XoUIElement* root) {
    return XoUIElement::castTo<XoUITableContainer>(getChildElementByName(root, "TableContainerSelectServer"));
}
}  // namespace

XoUIElement* TLayerSelectServer::focusedButton() const {
    XoUITableContainer* table = tableOf(m_Root);
    XoUIElement* row = table ? table->getCellElement(m_iFocusRow) : nullptr;
    return row ? row->getChildElement("buttonSelectServer") : nullptr;
}

void TLayerSelectServer::showFocus() {
    XoUITableContainer* table = tableOf(m_Root);
    XoUIElement* row = table ? table->getCellElement(m_iFocusRow) : nullptr;
    // Without a row, as with an empty list, no focus is drawn.
    if (row)
        TGlobal_Frame_Setting_STB::getInstance().CreateFocusCheckBox(row, std::string("buttonSelectServer"), 1, row);
}

void TLayerSelectServer::onKey(int key) {
    switch (key) {
        case KEY_UP:
        case KEY_DOWN: {
            XoUITableContainer* table = tableOf(m_Root);
            if (!table) return;
            int next = m_iFocusRow + (key == KEY_DOWN ? 1 : -1);
            // The new row is checked before it is stored, so the focus stays within the table:
            // with three rows, down on row 2 would give 3 and is ignored.
            if (next < 0 || next >= table->getCellCount()) return;
            m_iFocusRow = next;
            showFocus();
            return;
        }
        case KEY_OK:
            // The button carries the record's tag, so OK follows the same checks as a touch.
            if (XoUIElement* button = focusedButton()) onSelectServer(button);
            return;
        case KEY_EXIT: close(); return;
        default: return;
    }
}

void TLayerSelectServer::close() {
    XoUIElement* root = m_Root;
    m_Root = nullptr;
    if (root) root->removeFromParentAndCleanup(true);
}
