#pragma once
#include "platform/ui/XoUIElement.h"

// A text input. DoneFunctionName is called when editing ends.
class XoUIEditBox : public XoUIElement {
public:
    // What the box is for; an on-screen keyboard offers the keys that fit.
    enum class InputMode { Any, EmailAddr, PhoneNumber, Numeric, Url, Decimal, SingleLine };
    XoUIEditBox() { m_bTouchEnable = true; }
    const char* getTypeName() const override { return "XoUIEditBox"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;
    std::vector<std::string> getHandlerNames() const override;

    const std::string& getText() const { return m_sText; }
    void setText(const std::string& t);
    // The text's length in characters (UTF-8 sequences; a cut sequence at the end counts as one).
    int getWordCount() const;
    const std::string& getPlaceHolder() const { return m_sPlaceHolder; }
    void setPlaceHolder(const std::string& t) { change(m_sPlaceHolder, t); }
    // Maximum length in characters, 0 for none.
    int getMaxLength() const { return m_iMaxLength; }
    void setMaxLength(int n) { m_iMaxLength = n; }
    int getFontSize() const { return m_iFontSize; }
    InputMode getInputMode() const { return m_inputMode; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    void setDoneFunctionName(const std::string& n) { m_sDone = n; }
    // Ends editing: calls DoneFunctionName.
    void finishEditing();

private:
    std::string m_sText, m_sPlaceHolder, m_sDone;
    int m_iMaxLength = 0;
    int m_iFontSize = 24;
    InputMode m_inputMode = InputMode::Any;
};

// A progress bar over its picture: percentage 0 to 100.
class XoUIProgress : public XoUIElement {
public:
    const char* getTypeName() const override { return "XoUIProgress"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;
    double getPercentage() const { return m_percentage; }
    void setPercentage(double p) { change(m_percentage, p < 0 ? 0.0 : (p > 100 ? 100.0 : p)); }

private:
    double m_percentage = 0;
};
