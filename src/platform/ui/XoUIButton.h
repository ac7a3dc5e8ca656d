#pragma once
#include "platform/ui/XoUIElement.h"

// A button with normal, selected and disabled looks (child descriptions
// NormalElement, SelectElement, DisableElement). A touch released on an enabled
// button calls PushFunctionName, then DoneFunctionName, when named.
class XoUIButton : public XoUIElement {
public:
    enum Status { STATUS_NORMAL = 0, STATUS_SELECTED = 1, STATUS_DISABLED = 2 };
    XoUIButton() { m_bTouchEnable = true; }
    const char* getTypeName() const override { return "XoUIButton"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;
    bool takesLook(const std::string& tag) const override;
    void setLook(const std::string& tag, const XoUIElementPtr& look) override;
    std::vector<std::string> getHandlerNames() const override;
    void onTouchBegan(XoPoint world) override;
    void onTouchEnded(XoPoint world) override;

    // 0 the normal look, 1 the selected look, 2 the disabled look.
    void setButtonStatus(int status);
    int getButtonStatus() const { return m_iStatus; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    void setPushFunctionName(const std::string& n) { m_sPush = n; }
    const std::string& getPushFunctionName() const { return m_sPush; }
    void setDoneFunctionName(const std::string& n) { m_sDone = n; }
    const std::string& getDoneFunctionName() const { return m_sDone; }
    XoUIElement* getLook(int status) const;
    // Presses the button as a released touch does (remote OK on a focused button).
    void press();

private:
    void showLook();
    int m_iStatus = STATUS_NORMAL;
    bool m_bEnabled = true;
    std::string m_sPush, m_sDone;
    XoUIElementPtr m_looks[3];
};

// A check box: index 0 off, 1 on; a touch toggles it and calls SelectedFunctionName.
// NormalElement is the off look, SelectElement the on look.
class XoUICheckBox : public XoUIElement {
public:
    XoUICheckBox() { m_bTouchEnable = true; }
    const char* getTypeName() const override { return "XoUICheckBox"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;
    bool takesLook(const std::string& tag) const override;
    void setLook(const std::string& tag, const XoUIElementPtr& look) override;
    std::vector<std::string> getHandlerNames() const override;
    void onTouchEnded(XoPoint world) override;

    void setCheckIndex(int index);
    int getCheckIndex() const { return m_iCheck; }
    bool isChecked() const { return m_iCheck != 0; }
    void setSelectedFunctionName(const std::string& n) { m_sSelected = n; }
    const std::string& getSelectedFunctionName() const { return m_sSelected; }
    void setEnabled(bool e) { m_bEnabled = e; }
    bool isEnabled() const { return m_bEnabled; }

private:
    void showLook();
    int m_iCheck = 0;
    bool m_bEnabled = true;
    std::string m_sSelected;
    XoUIElementPtr m_looks[2];
};
