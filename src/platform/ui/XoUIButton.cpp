/*
 * Drives the push button and the check box, which keep one child element per look and make at most
 * one of them visible. Changes of state that affect the picture end in showLook, which sets the
 * visibility of the stored looks again. A released touch runs the base element's handling and the
 * callbacks named in the attributes; a check box changes its mark before either.
 */
#include "platform/ui/XoUIButton.h"

#include "platform/ui/XoUICheckBoxGroup.h"

using namespace XoUIAttributes;

namespace {
int lookIndex(const std::string& tag) {
    if (tag == "NormalElement") return 0;
    if (tag == "SelectElement") return 1;
    if (tag == "DisableElement") return 2;
    return -1;
}
}  // namespace

XoAttr XoUIButton::setAttribute(const std::string& key, const std::string& v) {
    if (key == "PushFunctionName") return m_sPush = v, XoAttr::Applied;
    if (key == "DoneFunctionName") return m_sDone = v, XoAttr::Applied;
    if (key == "Enabled") {
        auto b = parseBool(v);
        if (!b) return XoAttr::Bad;
        setEnabled(*b);
        return XoAttr::Applied;
    }
    return XoUIElement::setAttribute(key, v);
}

bool XoUIButton::takesLook(const std::string& tag) const { return lookIndex(tag) >= 0; }

void XoUIButton::setLook(const std::string& tag, const XoUIElementPtr& look) {
    int i = lookIndex(tag);
    if (i < 0 || !look) return;
    // The old look leaves the children while the slot still holds it; overwriting the slot first
    // would lose the pointer needed to remove it.
    if (m_looks[i]) removeChild(m_looks[i].get());
    m_looks[i] = look;
    addChild(look, look->getZOrder());
    showLook();
}

XoUIElement* XoUIButton::getLook(int status) const {
    return status >= 0 && status < 3 ? m_looks[status].get() : nullptr;
}

void XoUIButton::showLook() {
    // Disabling overrides the status without overwriting it: with status 1, setEnabled(false) asks
    // for look 2 and setEnabled(true) returns to look 1.
    int shown = m_bEnabled ? m_iStatus : STATUS_DISABLED;
    if (!m_looks[shown]) shown = STATUS_NORMAL;  // a missing look falls back to the normal one
    // Without a normal look to fall back on, slot 0 is empty and the other looks are hidden, so
    // none shows.
    for (int i = 0; i < 3; ++i)
        if (m_looks[i]) m_looks[i]->setVisible(i == shown);
}

void XoUIButton::setButtonStatus(int status) {
    if (status < 0 || status > 2) return;
    m_iStatus = status;
    showLook();
}

void XoUIButton::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    showLook();
}

std::vector<std::string> XoUIButton::getHandlerNames() const {
    auto v = XoUIElement::getHandlerNames();
    if (!m_sPush.empty()) v.push_back(m_sPush);
    if (!m_sDone.empty()) v.push_back(m_sDone);
    return v;
}

void XoUIButton::onTouchBegan(XoPoint world) {
    if (!m_bEnabled) return;
    XoUIElement::onTouchBegan(world);
}

void XoUIButton::press() {
    if (!m_bEnabled) return;
    // A handler may drop the last outside reference to this button; keep holds it alive until
    // m_sDone has been read and called.
    XoUIElementPtr keep = weak_from_this().lock();
    if (!m_sPush.empty()) callHandler(m_sPush);
    if (!m_sDone.empty()) callHandler(m_sDone);
}

void XoUIButton::onTouchEnded(XoPoint world) {
    if (!m_bEnabled) return;
    XoUIElementPtr keep = weak_from_this().lock();
    XoUIElement::onTouchEnded(world);
    // press tests m_bEnabled again, so a button disabled during the base handling above calls
    // neither function.
    press();
}

XoAttr XoUICheckBox::setAttribute(const std::string& key, const std::string& v) {
    if (key == "SelectedFunctionName") return m_sSelected = v, XoAttr::Applied;
    if (key == "CheckIndex") {
        auto i = parseInt(v);
        // Stricter than setCheckIndex, which takes any nonzero value as checked: "2" in the XML is
        // Bad and leaves the mark as it was.
        if (!i || (*i != 0 && *i != 1)) return XoAttr::Bad;
        setCheckIndex(*i);
        return XoAttr::Applied;
    }
    return XoUIElement::setAttribute(key, v);
}

bool XoUICheckBox::takesLook(const std::string& tag) const { return tag == "NormalElement" || tag == "SelectElement"; }

void XoUICheckBox::setLook(const std::string& tag, const XoUIElementPtr& look) {
    // Every tag other than SelectElement lands in slot 0, so a caller has to ask takesLook first.
    int i = tag == "SelectElement" ? 1 : 0;
    if (!look) return;
    if (m_looks[i]) removeChild(m_looks[i].get());
    m_looks[i] = look;
    addChild(look, look->getZOrder());
    showLook();
}

void XoUICheckBox::showLook() {
    for (int i = 0; i < 2; ++i)
        if (m_looks[i]) m_looks[i]->setVisible(i == (m_iCheck ? 1 : 0));
}

void XoUICheckBox::setCheckIndex(int index) {
    m_iCheck = index ? 1 : 0;
    showLook();
}

std::vector<std::string> XoUICheckBox::getHandlerNames() const {
    auto v = XoUIElement::getHandlerNames();
    if (!m_sSelected.empty()) v.push_back(m_sSelected);
    return v;
}

void XoUICheckBox::onTouchEnded(XoPoint world) {
    // For a check box, being disabled only stops touches; setCheckIndex still works and no
    // separate look is shown.
    if (!m_bEnabled) return;
    XoUIElementPtr keep = weak_from_this().lock();
    // In a group the touched box becomes the one checked; alone it toggles.
    if (auto* group = castTo<XoUICheckBoxGroup>(getParent()))
        group->select(this);
    else
        setCheckIndex(m_iCheck ? 0 : 1);
    // The mark is already changed here, so handlers read the new state. In a group the handler is
    // called even when the touched box was checked before.
    XoUIElement::onTouchEnded(world);
    if (!m_sSelected.empty()) callHandler(m_sSelected);
}
