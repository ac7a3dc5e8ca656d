/*
 * Runs a full-screen settings page whose about and help tabs are filled by server replies.
 * Entering keeps the root element and, when connected, registers for replies; choosing a tab shows
 * its container and, for tabs 0 and 2, sends the request whose reply later fills the text. The
 * kept root gates those replies, so a late answer after leaving changes nothing. Text filling and
 * suggestions go through static helpers of TSceneSystemSetting, which find their elements by name
 * under this page's root.
 */
#include "settings/TSceneSetting.h"

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/audio/TAudioManager.h"
#include "net/TNetManager.h"
#include "platform/services/PemGameCmUtil.h"
#include "settings/TProtocolProcessorBulletint.h"
#include "settings/TSceneSystemSetting.h"

XO_REGISTER_GLOBAL(TSceneSetting);

namespace {
void clickSound() { TAudioManager::getInstance().playEffectClickOk(); }
}  // namespace

TSceneSetting::TSceneSetting() : TScreen("TSceneSetting") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(onClick_Select);
    XO_BIND(onClick_suggest);
    XO_BIND(onClick_help);
    XO_BIND(onClick_Sina);
    XO_BIND(onClick_Tence);
    XO_BIND(onClick_Close);
}

void TSceneSetting::onEnter(XoUIElement* root) {
    m_Root = root;
    if (!root) return;
    root->setEnableKeypad(true);
    if (XoUIElement* tab = getChildElementByName(root, "SceneSetting_tab0")) m_walk.focus(tab);
    // Offline, the keys still work, but no replies are registered and the about request is not
    // sent.
    if (!TNetManager::getInstance().isConnected()) return;
    TProtocolProcessorBulletint& p = TProtocolProcessorBulletint::getInstance();
    m_scope.processor(p);
    m_scope.repliesTo(p.m_earlier, this);
    p.Send_BULLETINT_GetAbout();
}

void TSceneSetting::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    // An exit reported for another root must not tear down the page that is shown now.
    if (root != m_Root) return;
    m_scope.release();
    m_Root = nullptr;
    m_walk.reset();
}

void TSceneSetting::onKey(int key) {
    if (key == KEY_EXIT) return onClick_Close(nullptr);
    m_walk.onKey(m_Root, key);
}

void TSceneSetting::onClick_Select(XoUIElement* tab) {
    if (!tab || !m_Root) return;
    const int tag = tab->getTag();
    if (tag < 0 || tag > 2) return;
    clickSound();
    for (int i = 0; i < 3; ++i)
        if (XoUIElement* c = getChildElementByName(m_Root, kContainers[i])) c->setVisible(i == tag);
    // The marker's relative x is 0.5, 0.7 or 0.9 for tags 0, 1 and 2; y is kept.
    if (XoUIElement* mark = getChildElementByName(m_Root, "seclectButtomImg"))
        mark->setRelativePosition(0.5 + 0.2 * tag, mark->getRelativePosition().y);
    TProtocolProcessorBulletint& p = TProtocolProcessorBulletint::getInstance();
    if (tag == 0) p.Send_BULLETINT_GetAbout();
    if (tag == 2) p.Send_BULLETINT_GetHelp();
}

// The first link becomes the Sina address and each later one the Tencent address, so of several
// later ones the last stays; an empty list leaves the old addresses.
void TSceneSetting::getAboutOK(const std::string& about, const XoVectorString& links) {
    if (!m_Root) return;
    TSceneSystemSetting::fillText(m_Root, "aboutFreeCon", "aboutTxt", 25, about);
    // The buttons open the same pages as the settings pop-up's.
    for (int i = 0; i < links.size(); ++i) (i == 0 ? WeiboUrl.sinaUrl : WeiboUrl.tencentUrl) = links.get(i);
}

void TSceneSetting::getHelpOK(const std::string& help) {
    if (!m_Root) return;
    TSceneSystemSetting::fillText(m_Root, "helpFreeCon", "helpTxt", 22, help);
}

void TSceneSetting::onClick_suggest(XoUIElement*) {
    TSceneSystemSetting::sendSuggestion(m_Root, "输入格式或字数有误！");
}

void TSceneSetting::SendMailOk() { TSceneSystemSetting::suggestionSent(m_Root, "我们已收到您的建议，谢谢您的参与！"); }

void TSceneSetting::onClick_help(XoUIElement*) { clickSound(); }

void TSceneSetting::onClick_Sina(XoUIElement*) {
    clickSound();
    if (WeiboUrl.sinaUrl) XoPush::openURL(*WeiboUrl.sinaUrl);
}

void TSceneSetting::onClick_Tence(XoUIElement*) {
    clickSound();
    if (WeiboUrl.tencentUrl) XoPush::openURL(*WeiboUrl.tencentUrl);
}

void TSceneSetting::onClick_Close(XoUIElement*) {
    TAudioManager::getInstance().playEffectClickClose();
    replaceScene("SceneIsland");
}
