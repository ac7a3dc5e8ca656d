/*
 * Opens a web page over the running frame and keeps the loading box in step with it.
 * createUIWebView stores the address; onEnter takes the keys and the ring, shows the box and
 * starts the page. Finish, failure and closing each end the box, and the last two also remove the
 * root, after which onExit gives the ring back.
 */
#include "core/popup/TUIWebView.h"

#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "platform/services/XoUIWebView.h"

XO_REGISTER_GLOBAL(TUIWebView);

TUIWebView::TUIWebView() : TScreen("TUIWebView") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onFinishCallback);
    XO_BIND(onFailedCallback);
    XO_BIND(onCloseCallback);
    XO_BIND(closeWindow);
}

XoUIElementPtr TUIWebView::createUIWebView(const std::string& url) {
    auto root = createRootElement("UIWebView");
    XoUIFrame* frame = getRunningFrame();
    if (!root || !frame) return nullptr;
    // Has to be set before the root goes on the frame, as onEnter reads it.
    m_url = url;
    frame->addChild(root);
    return root;
}

void TUIWebView::onEnter(XoUIElement* element) {
    m_Root = element;
    takeKeys(element);
    // It has no control of its own: the ring of the screen under it goes until it closes.
    m_walk.takeRing();
    TGlobal_Frame_Setting_STB::getInstance().removeCheckBox();
    TMsgManager::getInstance().showLoaddingWithTimeOut(kLoadingTimeOut);
    if (auto* view = XoUIElement::castTo<XoUIWebView>(getChildElementByName(element, "QmWebView"))) view->setURL(m_url);
}

void TUIWebView::onExit(XoUIElement* element) {
    // A root that is no longer the current one must not give the ring back while the newer is
    // open.
    if (element != m_Root) return;
    m_Root = nullptr;
    m_walk.giveRingBack();
}

void TUIWebView::onFinishCallback(XoUIElement*) { TMsgManager::getInstance().endLoadding(); }

void TUIWebView::onFailedCallback(XoUIElement*) {
    TMsgManager::getInstance().endLoadding();
    closeWindow();
}

void TUIWebView::onCloseCallback(XoUIElement*) {
    // The page may still be loading when the user closes it.
    TMsgManager::getInstance().endLoadding();
    closeWindow();
}

void TUIWebView::onKey(int key) {
    if (key == KEY_EXIT) onCloseCallback(nullptr);
}

void TUIWebView::closeWindow() {
    if (m_Root) m_Root->removeFromParentAndCleanup(true);
}
