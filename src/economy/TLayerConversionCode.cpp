/*
 * Takes a gift code typed in four boxes, checks it and sends it through the conversion-code
 * processor. While the pop-up is open, its scope ties the processor's answer and the server's
 * refusal to this object. m_bWaiting links the two directions: sending sets it, and either outcome
 * clears it. Button presses and keys share one path, which animates a picture before the real
 * handler runs.
 */
#include "economy/TLayerConversionCode.h"

#include "core/SceneFunctions.h"
#include "core/TToolFunction.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/KEYType.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TProtocolProcessorConversionCode.h"
#include "net/TNetManager.h"
#include "net/TProtocol.h"
#include "platform/ui/XoUIActions.h"
#include "platform/ui/XoUIEditBox.h"

XO_REGISTER_GLOBAL(TLayerConversionCode);

TLayerConversionCode::TLayerConversionCode() : TScreen("TLayerConversionCode") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(checkConversionCode);
    XO_BIND(clickSendCode);
    XO_BIND(clickclosecode);
    XO_BIND(sendCode);
    XO_BIND(closeCode);
}

void TLayerConversionCode::onEnter(XoUIElement* root) {
    m_Root = root;
    m_bWaiting = false;
    if (!TNetManager::getInstance().isConnected()) return;
    m_scope.processor(TProtocolProcessorConversionCode::getInstance());
    m_scope.repliesTo(TProtocolProcessorConversionCode::getInstance().m_screen, this);
    m_scope.onRefusal(TProtocol::MAIN_EXCHANGECODE, TProtocol::EXCHANGECODE_SendExchangeCode, this,
                      &TLayerConversionCode::refused);
}

void TLayerConversionCode::onExit(XoUIElement* root) {
    // The exit of a root that is no longer current must not release the registrations of the one
    // shown now.
    if (root != m_Root) return;
    m_scope.release();
    m_bWaiting = false;
    m_Root = nullptr;
}

bool TLayerConversionCode::validGroup(const std::string& g) {
    // size() counts bytes, which equals characters only because the second test admits nothing but
    // ASCII: "AB12" fails on length, "AB-12" on its hyphen.
    return g.size() == (size_t)kGroupLength && TToolFunction::isLettersAndNumbers(g);
}

std::string TLayerConversionCode::group(int i) const {
    // Boxes are numbered from 1. A missing box reads as empty, so sendCode then reports an
    // incomplete code.
    auto* box = findChild<XoUIEditBox>(m_Root, "conversionCode" + std::to_string(i));
    return box ? box->getText() : std::string();
}

void TLayerConversionCode::checkConversionCode(XoUIElement* element) {
    auto* box = XoUIElement::castTo<XoUIEditBox>(element);
    if (!box) return;
    const std::string& t = box->getText();
    // Only warns and leaves the text alone. A short group such as "AB1" passes here and is stopped
    // by validGroup on sending.
    if (t.empty() || !TToolFunction::isLettersAndNumbers(t) || box->getWordCount() > kGroupLength)
        TMsgManager::getInstance().showATip("请输入为5位数字或字母！");
}

// The picture jumps to 1.2 and shrinks back in 0.2 seconds, and the end of that action calls the
// handler. Without the picture the handler runs at once, so the button still works.
void TLayerConversionCode::press(const char* picture, void (TLayerConversionCode::*then)(XoUIElement*)) {
    TAudioManager::getInstance().playEffectClickOk();
    XoUIElement* pic = findChildElement(m_Root, picture);
    if (!pic) return (this->*then)(nullptr);
    pic->stopAllActions();
    pic->setScale(1.2);
    auto back = XoUIActionScaleTo::create(0.2, 1);
    back->setFinishFunction(this, then);
    pic->runUIAction(back);
}

void TLayerConversionCode::clickSendCode(XoUIElement*) { press("sendBtnSelect", &TLayerConversionCode::sendCode); }
void TLayerConversionCode::clickclosecode(XoUIElement*) { press("closeBtnSelect", &TLayerConversionCode::closeCode); }

void TLayerConversionCode::sendCode(XoUIElement*) {
    if (!m_Root || m_bWaiting) return;
    std::string groups[kGroups];
    for (int i = 0; i < kGroups; ++i) groups[i] = group(i + 1);
    auto& msgs = TMsgManager::getInstance();
    // Empty boxes are looked for across all groups first: "AB", "", "12345", "12345" is reported
    // as incomplete, not as wrong input.
    for (const auto& g : groups)
        if (g.empty()) return msgs.showAlertWithYes("请输入完整兑换码！");
    for (const auto& g : groups)
        if (!validGroup(g)) return msgs.showAlertWithYes("输入有误！");
    if (!TNetManager::getInstance().isConnected()) return;
    // Set only past the checks and the connection test; set earlier, an unsent code would block
    // later tries with no reply to clear it.
    m_bWaiting = true;
    TProtocolProcessorConversionCode::getInstance().Send_EXCHANGECODE_SendExchangeCode(
        groups[0] + "-" + groups[1] + "-" + groups[2] + "-" + groups[3]);
}

// The boxes keep their text, so the player can correct the code and send it again.
void TLayerConversionCode::refused() { m_bWaiting = false; }

void TLayerConversionCode::SendExchangeCodeOk(const std::string&) {
    m_bWaiting = false;
    TMsgManager::getInstance().showATip("发送成功！");
    for (int i = 1; i <= kGroups; ++i)
        if (auto* box = findChild<XoUIEditBox>(m_Root, "conversionCode" + std::to_string(i))) box->setText("");
    // Comes last because the boxes are found through m_Root, which closing takes off the screen.
    closeCode();
}

void TLayerConversionCode::closeCode(XoUIElement*) {
    if (XoUIElement* root = m_Root) root->removeFromParentAndCleanup(true);
}

void TLayerConversionCode::onKey(int key) {
    if (key == KEY_OK) clickSendCode(nullptr);
    if (key == KEY_EXIT) clickclosecode(nullptr);
}
