/*
 * Runs the Weibo share pop-up from request to report. The request is kept in the singleton's
 * fields, which fill copies onto the layout and weibo_txtChange updates as the player types.
 * Pressing share either authorises first, coming back through nextSendWeibo, or goes straight to
 * post; the service then answers in shareWeiboBack. A cancel or a successful post runs the
 * caller's callback and only then removes the root, because onExit wipes the request and the
 * callback with it.
 */
#include "mail/TLayerShareWeibo.h"

#include <ctime>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TConfig.h"
#include "core/TGlobal.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "mail/TProtocolProcessorWeiboShare.h"
#include "mail/TWeiboInterface.h"
#include "net/TNetManager.h"
#include "platform/base/XoLog.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUISystem.h"

XO_REGISTER_GLOBAL(TLayerShareWeibo);

TLayerShareWeibo::TLayerShareWeibo() : TScreen("TLayerShareWeibo") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(weibo_txtChange);
    XO_BIND(shareweibo_clickCancel);
    XO_BIND(shareweibo_clickshare);
    XO_BIND(shareweibo_clickImg);
    XO_BIND(displayJimg);
}

// Adding 2 before the division rounds up: no text leaves 140, 4 bytes count as 2 and leave 138,
// and 423 bytes count as 141 and leave -1. A Chinese character of three UTF-8 bytes therefore
// costs as much as three ASCII letters.
int TLayerShareWeibo::charactersLeft(const std::string& text) { return 140 - (int)((text.size() + 2) / 3); }

std::optional<std::string> TLayerShareWeibo::takeScreenShot(double scale) {
    TGlobal::getInstance().gcOnEnter();
    // The name has a resolution of one second, so two pictures taken within the same second share
    // one path.
    std::string picture =
        TConfig::getInstance().m_sSaveScreenShotFolder + "/" + std::to_string((long long)std::time(nullptr)) + ".jpg";
    if (!XoUISystem::getInstance().screenShot(picture, scale)) return std::nullopt;
    return picture;
}

void TLayerShareWeibo::shareWeiboInterfaceFunction(const std::string& text,
                                                   const std::optional<std::string>& picturePath, XoObject* sender,
                                                   Callback callback) {
    m_Content = text;
    m_sLocalSreenShot = picturePath;
    // The sender is held as a bare pointer and not owned, so it must stay alive for as long as the
    // callback may still run.
    m_sender = sender;
    m_callFunction = std::move(callback);
    XoUIElement* root = m_Root;
    if (!root) {
        auto made = createRootElement(kLayoutName);
        XoUIFrame* frame = getRunningFrame();
        if (!made || !frame) {
            xologx("TLayerShareWeibo: no frame or layout to show the pop-up on");
            return;
        }
        frame->addChild(made);
        made->setVisible(true);
        // The new element is used directly, so filling does not depend on onEnter having set
        // m_Root by now.
        root = made.get();
    }
    fill(root);
}

void TLayerShareWeibo::fill(XoUIElement* root) {
    if (XoUIElement* icon = findChild(root, "weibo_iconImg")) {
        icon->setFile(TToolFunction::getIcon(1, TGlobal::getInstance().m_tPlayer.playerHeadIcon).value_or(""));
        icon->setVisible(true);
    }
    if (XoUIElement* picture = findChild(root, "shareweibo_shareImg")) {
        if (m_sLocalSreenShot) picture->setFile(*m_sLocalSreenShot);
        picture->setVisible(m_sLocalSreenShot.has_value());
    }
    // Needs m_Content to be set; the one caller, shareWeiboInterfaceFunction, stores it before
    // filling.
    const std::string& text = *m_Content;
    if (XoUIEditBox* box = findChild<XoUIEditBox>(root, "shareWeibo_editBox")) box->setText(text);
    if (XoUILabelTTF* l = findChild<XoUILabelTTF>(root, "weibo_getGoldNum")) l->setText(kRewardText);
    if (XoUILabelTTF* l = findChild<XoUILabelTTF>(root, "weibo_canInputtxtNum"))
        l->setText(std::to_string(charactersLeft(text)));
}

void TLayerShareWeibo::onEnter(XoUIElement* root) {
    m_Root = root;
    m_isClick = true;
    if (TNetManager::getInstance().isConnected()) m_scope.processor(TProtocolProcessorWeiboShare::getInstance());
    // Over whatever screen opened it, the pop-up takes the keys and the ring, which starts on share.
    takeKeys(root);
    m_walk.takeRing();
    if (XoUIElement* share = findChild(root, "shareweibo_btnShare")) m_walk.focus(share);
}

void TLayerShareWeibo::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // With m_Content empty, a late authorisation answer finds nothing to send and post returns.
    m_Content.reset();
    m_sLocalSreenShot.reset();
    m_sender = nullptr;
    m_callFunction = nullptr;
    m_Root = nullptr;
    m_isClick = true;
    m_scope.release();
    m_walk.giveRingBack();
}

void TLayerShareWeibo::onKey(int key) {
    // Tested before the walk, so back cancels wherever the ring is.
    if (key == KEY_EXIT) return shareweibo_clickCancel(nullptr);
    // The arrows walk the text, cancel and share; OK presses the one the ring is on (share when none is).
    if (m_walk.onKey(m_Root, key)) return;
    if (key == KEY_OK) shareweibo_clickshare(nullptr);
}

void TLayerShareWeibo::weibo_txtChange(XoUIElement* editBox) {
    auto* box = XoUIElement::castTo<XoUIEditBox>(editBox);
    if (!box) return;
    // post sends m_Content and not the box's text, so each change has to be copied here.
    m_Content = box->getText();
    if (XoUILabelTTF* l = findChild<XoUILabelTTF>(m_Root, "weibo_canInputtxtNum"))
        l->setText(std::to_string(charactersLeft(box->getText())));
}

// The callback is copied before it runs, because it may close or refill the pop-up and so replace
// m_callFunction during the call. Without a sender the callback does not run, even if one was
// given.
void TLayerShareWeibo::callCaller() {
    XoObject* sender = m_sender;
    Callback fn = m_callFunction;
    if (sender && fn) fn(sender);
}

void TLayerShareWeibo::shareweibo_clickCancel(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    callCaller();
    // m_Root is read only after the callback, which may already have closed the pop-up.
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}

void TLayerShareWeibo::shareweibo_clickshare(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickOk();
    if (!m_Content) return;
    // The name is compared with the four-letter text "NULL", not with a null pointer. In that case
    // posting waits until nextSendWeibo gets a result of 1.
    if (TWeiboInterface::getInstance().getWeiboName() == "NULL") {
        TWeiboInterface::getInstance().Authorize(
            TWeiboInterface::kSina, this,
            [](XoObject*, int result) { TLayerShareWeibo::getInstance().nextSendWeibo(result); }, false);
        return;
    }
    post();
}

void TLayerShareWeibo::post() {
    // Checked again here because the pop-up may have closed while the authorisation was pending.
    if (!m_Content) return;
    TWeiboInterface& weibo = TWeiboInterface::getInstance();
    if (!weibo.canPost(TWeiboInterface::kSina)) {
        // Nothing would answer a post: it fails at once, without locking the screen.
        xologx("TLayerShareWeibo: Sina Weibo has no application key; nothing is posted");
        return;
    }
    // shareWeiboBack ends this box, so it is opened only once the post is really handed to the
    // service.
    TMsgManager::getInstance().showLoaddingWithTimeOut(-1, true);
    weibo.SendWeibo(
        TWeiboInterface::kSina, this,
        [](XoObject*, int result) { TLayerShareWeibo::getInstance().shareWeiboBack(result); }, *m_Content,
        m_sLocalSreenShot.value_or(""));
}

void TLayerShareWeibo::nextSendWeibo(int result) {
    // Any result other than 1 leaves the pop-up open with its text, so share can be pressed again.
    if (result == 1) post();
}

void TLayerShareWeibo::shareWeiboBack(int result) {
    TMsgManager::getInstance().endLoadding();
    // The loading box is ended before this test, so a failed post also unlocks the screen; text
    // and picture stay for another try.
    if (result != 1) return;
    TMsgManager::getInstance().showATip(kShareDoneText);
    // Without a known player id the report is left out, but the pop-up still closes as after any
    // successful post.
    if (auto id = TGlobal::getInstance().m_tPlayer.playerId)
        TProtocolProcessorWeiboShare::getInstance().Send_TASK_SendWeiBo(*id);
    callCaller();
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}

void TLayerShareWeibo::shareweibo_clickImg(XoUIElement* picture) {
    if (!picture) return;
    picture->stopAllActions();
    // Touch stays off until displayJimg runs at the end of the animation, so a second press cannot
    // start the opposite move halfway.
    picture->setTouchEnable(false);
    const bool small = m_isClick;
    const double sign = small ? 1 : -1;
    // Sets the starting scale outright, since a stopped action may have left another. The first
    // press goes from 0.18 to 1 with move values 0.125 and 0.27; the next goes from 1 to 0.18 with
    // both values negated.
    picture->setScale(small ? kPreviewSmall : 1);
    auto move = XoUIActionMoveTo::create(kPreviewTime, XoPoint{0.125 * sign, 0.27 * sign});
    move->setStartWithCurrentPosition(true);
    auto scale = XoUIActionScaleTo::create(kPreviewTime, small ? 1 : kPreviewSmall);
    auto spawn = XoUIActionSpawn::create({move, scale});
    spawn->setFinishFunction(this, &TLayerShareWeibo::displayJimg);
    picture->runUIAction(spawn);
    m_isClick = !small;
}

void TLayerShareWeibo::displayJimg(XoUIElement* picture) {
    if (picture) picture->setTouchEnable(true);
}
