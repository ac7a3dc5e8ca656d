/*
 * Shows the newbie gift and sends its claim, with the gift's record and flags kept in the protocol
 * processor. createWindow adds a hidden window, onEnter asks for the status, and fillWindow builds
 * the rows from the record, shows the window and takes the keys. The confirm button then sends
 * that same record back as the claim.
 */
#include "economy/TUINewbieGift.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TProtocolProcessorUINewbieGift.h"
#include "hub/TSceneIslandNew.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUITableContainer.h"

XO_REGISTER_GLOBAL(TUINewbieGift);

namespace {
TProtocolProcessorUINewbieGift& processor() { return TProtocolProcessorUINewbieGift::getInstance(); }
}  // namespace

TUINewbieGift::TUINewbieGift() : TScreen("TUINewbieGift") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onButtonMakeSure);
}

// A finished gift gives null silently, while a missing frame or layout is logged. The caller gets
// a plain pointer to a window that now belongs to the running frame.
XoUIElement* TUINewbieGift::createWindow() {
    if (processor().m_bFinish) return nullptr;
    XoUIFrame* frame = getRunningFrame();
    XoUIElementPtr root = frame ? createRootElement(kLayoutName) : nullptr;
    if (!root) {
        xologx("the newbie gift cannot be shown");
        return nullptr;
    }
    root->setVisible(false);
    frame->addChild(root);
    return root.get();
}

// m_Root is not cleared here; onExit does that with the rest of the cleanup.
void TUINewbieGift::closeWindow() {
    if (XoUIElement* root = m_Root) root->removeFromParentAndCleanup(true);
}

void TUINewbieGift::onEnter(XoUIElement* root) {
    m_Root = root;
    auto& p = processor();
    m_scope.processor(p);
    // The window is set as the receiver before the status is asked for, so the reply finds it.
    m_scope.repliesTo(p.m_window, this);
    if (auto id = TGlobal::getInstance().m_tPlayer.playerId) p.Send_TASK_TiroStatus(*id);
}

// A root that is not the current one is ignored, so the exit of an older window cannot clear a
// newer one's data.
void TUINewbieGift::onExit(XoUIElement* root) {
    if (root != m_Root) return;
    m_scope.release();
    processor().m_Data = Data{};
    processor().m_bHasData = false;
    m_Root = nullptr;
    // The hub has its ring back however the window went.
    m_walk.giveRingBack();
}

// The test for both being -1 has to come first, or the day text would read -1. Days 7 with count
// -1 gives 7 and the day text; count 3 gives 3 whatever the days are.
std::string TUINewbieGift::countText(int days, int count) {
    if (count == -1 && days == -1) return TClientText::Msg_ShopItemEternal;
    if (count == -1) return std::to_string(days) + TClientText::Msg_ShopItemDay;
    return std::to_string(count);
}

void TUINewbieGift::fillWindow() {
    if (!m_Root) return;
    const Data& data = processor().m_Data;
    auto* table = findChild<XoUITableContainer>(m_Root, "QmTableContainerShopItem");
    if (table) {
        table->cleanTable();
        // itemId sets the number of rows, and itemIcon, days and count are read at the same index,
        // so they must be at least as long.
        for (size_t i = 0; i < (size_t)data.itemId.size(); ++i) {
            XoUIElementPtr row = createRootElement(kRowLayout);
            if (!row) break;
            row->setTag((int)i);
            row->setVisible(true);
            setChildFile(row.get(), "QmImageShopItem", data.itemIcon[i]);
            setChildText(row.get(), "QmLabelShopItemCount", countText(data.days[i], data.count[i]));
            table->setCellElement(row);
        }
    }
    // The ring is taken only on the change from hidden to shown, so filling an open window again
    // does not take it twice.
    if (!m_Root->isVisible()) {
        m_walk.reset();
        m_walk.takeRing();
    }
    m_Root->setVisible(true);
    takeKeys(m_Root);
    m_walk.focus(findChildElement(m_Root, "QmButtonNewbieGiftSure"));
}

void TUINewbieGift::onKey(int key) {
    if (!m_Root) return;
    // The key lesson over it steps with the keys first; the hub steps it.
    if (XoUIFrame* frame = getRunningFrame(); frame && isOpen(frame, "KeyControlLearn")) {
        TSceneIslandNew::getInstance().handleKey(key);
        // The key that ends the lesson goes no further; it just brings the ring to the confirm
        // button.
        if (!isOpen(frame, "KeyControlLearn")) m_walk.focus(findChildElement(m_Root, "QmButtonNewbieGiftSure"));
        return;
    }
    if (key == KEY_EXIT) return closeWindow();
    // With nothing focused, OK still claims.
    if (key == KEY_OK && !m_walk.focused(m_Root)) return onButtonMakeSure();
    m_walk.onKey(m_Root, key);
}

void TUINewbieGift::onButtonMakeSure(XoUIElement*) {
    const auto& p = processor();
    // Without a received record there is nothing to claim, so an early press sends nothing and
    // makes no sound.
    if (!p.m_bHasData) return;
    auto id = TGlobal::getInstance().m_tPlayer.playerId;
    if (!id) return;
    TAudioManager::getInstance().playEffectClickOk();
    processor().Send_TASK_TiroFinish(*id, p.m_Data);
}
