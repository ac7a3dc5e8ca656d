/*
 * Shows a small pop-up for a new name and reports the outcome to the owner that opened it.
 * createModifyPen keeps the owner and its callback, and onEnter attaches the processor and the
 * keys. Confirming sends the name and leaves the pop-up open until SureBtnBack brings the reply.
 * Success and cancelling both end in close, which calls the callback before it removes the root,
 * since onExit clears callback and owner.
 */
#include "settings/TSceneModifyPen.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "net/TProtocol.h"
#include "platform/base/XoLog.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "progress/TScenePersonalPack.h"
#include "settings/TProtocolProcessorSceneModifyPen.h"

XO_REGISTER_GLOBAL(TSceneModifyPen);

namespace {
void clickSound() { TAudioManager::getInstance().playEffectClickOk(); }
}  // namespace

TSceneModifyPen::TSceneModifyPen() : TScreen("TSceneModifyPen") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(onTextChanged);
    XO_BIND(OnSureBtnClick);
    XO_BIND(OnCancelBtnClick);
}

// Returns null both without an owner and when the layout cannot be created. In neither case is
// anything added or m_Sender changed.
XoUIElement* TSceneModifyPen::createModifyPen(TElementOwner owner, TCallback::Fn callback) {
    m_ChooseFunction = std::move(callback);
    if (!owner) return nullptr;
    XoUIElementPtr root = createRootElement(kLayoutName);
    if (!root) {
        xologx("the rename pen cannot be shown");
        return nullptr;
    }
    owner.root->addChild(root);
    m_Sender = owner.object;
    return root.get();
}

void TSceneModifyPen::onEnter(XoUIElement* root) {
    m_Root = root;
    m_scope.processor(TProtocolProcessorSceneModifyPen::getInstance());
    m_scope.repliesTo(TProtocolProcessorSceneModifyPen::getInstance().m_screen, this);
    TCommon_UI_Click::getInstance().createUIClick();
    // Sets the confirm button from the start, so an empty box begins with it locked before any
    // text event.
    updateConfirm();
    takeKeys(root);
    m_walk.takeRing();
    if (XoUIElement* box = getChildElementByName(root, "newName")) m_walk.focus(box);
}

void TSceneModifyPen::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // The exit of an older root must not wipe the owner and callback of the pen now open.
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
    m_Sender = nullptr;
    m_ChooseFunction = nullptr;
    m_walk.giveRingBack();
}

void TSceneModifyPen::onKey(int key) {
    // Back takes the same way as the cancel button, so the owner gets its callback with 0 here
    // too.
    if (key == KEY_EXIT) return OnCancelBtnClick(nullptr);
    m_walk.onKey(m_Root, key);
}

void TSceneModifyPen::scheduleTime(XoUIElement* root) {
    if (root) root->disableSchedule();
}

// Without a name box the button is locked as well.
void TSceneModifyPen::updateConfirm() {
    XoUIEditBox* box = getChildEditBoxByName(m_Root, "newName");
    if (XoUIElement* commit = getChildElementByName(m_Root, "commit"))
        commit->setTouchEnable(box && !box->getText().empty());
}

void TSceneModifyPen::onTextChanged(XoUIElement*) {
    updateConfirm();
    XoUIEditBox* box = getChildEditBoxByName(m_Root, "newName");
    // A name of exactly 12 passes; at 13 the whole box is emptied, not cut to length, and the tip
    // explains it.
    if (!box || box->getWordCount() <= kMaxNameLength) return;
    box->setText("");
    TMsgManager::getInstance().showATip(TClientText::msg_changedNameTooLong);
}

void TSceneModifyPen::OnSureBtnClick(XoUIElement*) {
    clickSound();
    XoUIEditBox* box = getChildEditBoxByName(m_Root, "newName");
    // Decided from the text now, whatever the button's state: an empty name is never sent.
    updateConfirm();
    if (!box || box->getText().empty()) return;
    TProtocolProcessorSceneModifyPen::getInstance().Send_PLAYER_ChangeAvatar(box->getText());
}

void TSceneModifyPen::OnCancelBtnClick(XoUIElement*) {
    clickSound();
    close(false);
}

// The backpack is refreshed before close, so the reload has been asked for by the time the owner's
// callback runs.
void TSceneModifyPen::SureBtnBack() {
    TMsgManager::getInstance().showATip(TClientText::msg_changedNameOK);
    TScenePersonalPack::getInstance().refreshPack();
    close(true);
}

void TSceneModifyPen::close(bool renamed) {
    // The callback and the root are taken first: the callback may open another pop-up.
    TCallback::Fn callback = m_ChooseFunction;
    // Like the callback, the owner is copied to a local: if the callback closes this pen, onExit
    // empties the members while the call is still running.
    XoObject* owner = m_Sender;
    XoUIElement* root = m_Root;
    if (callback) callback(owner, renamed ? 1 : 0);
    // The callback may have closed this pen or opened another one, and then m_Root no longer
    // equals the saved root. The saved pointer may be stale by then, so it is compared but not
    // used.
    if (root && root == m_Root) root->removeFromParentAndCleanup(true);
}
