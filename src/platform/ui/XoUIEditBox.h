#pragma once
#include <string_view>

#include "platform/ui/XoUIElement.h"

// A text input. DoneFunctionName is called when editing ends.
//
// Editing: a touch on an editable box (its touches enabled), or the remote's
// OK on the box the focus names, opens it through XoTextInput
// (XoUIEditBoxInput.h): the host's typing goes into it at its cursor, with the
// input method's composition shown there, on the desktop build; an on-screen
// keyboard opens over it on the other platforms. Typed and pasted text passes
// cleanText: control characters and bytes that are not UTF-8 never enter; a box
// takes at most its MaxLength characters from typing, or kDefaultMaxLength when
// it sets none. A text the code sets is never cut (a screen judges it as its
// own rules say).
class XoUIEditBox : public XoUIElement {
public:
    // What the box is for; an on-screen keyboard offers the keys that fit.
    enum class InputMode { Any, EmailAddr, PhoneNumber, Numeric, Url, Decimal, SingleLine };
    enum class Move { Left, Right, Home, End };
    // What a box whose MaxLength is not set takes from typing and pasting.
    static constexpr int kDefaultMaxLength = 4000;

    XoUIEditBox() { m_bTouchEnable = true; }
    const char* getTypeName() const override { return "XoUIEditBox"; }
    XoAttr setAttribute(const std::string& key, const std::string& value) override;
    std::vector<std::string> getHandlerNames() const override;
    void onTouchEnded(XoPoint world) override;

    const std::string& getText() const { return m_sText; }
    // The text as given (not cut at MaxLength); the cursor goes to its end.
    void setText(const std::string& t);
    // The text's length in characters (UTF-8 sequences; a cut sequence at the end counts as one).
    int getWordCount() const;
    const std::string& getPlaceHolder() const { return m_sPlaceHolder; }
    void setPlaceHolder(const std::string& t) { change(m_sPlaceHolder, t); }
    // Maximum length in characters that typing fills, 0 for none.
    int getMaxLength() const { return m_iMaxLength; }
    void setMaxLength(int n) { m_iMaxLength = n; }
    int getFontSize() const { return m_iFontSize; }
    InputMode getInputMode() const { return m_inputMode; }
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    void setDoneFunctionName(const std::string& n) { m_sDone = n; }
    const std::string& getDoneFunctionName() const { return m_sDone; }
    // Ends editing: calls DoneFunctionName.
    void finishEditing();

    // ---- editing ---------------------------------------------------------------
    // A box takes typing while its touches are enabled and it is shown.
    bool isEditable() const;
    bool isEditing() const { return m_bEditing; }
    // Set by XoTextInput when the box starts or stops taking the host's typing.
    void setEditing(bool editing);
    // The characters typing may fill: MaxLength, or kDefaultMaxLength without one.
    int capacity() const { return m_iMaxLength > 0 ? m_iMaxLength : kDefaultMaxLength; }
    // Typed or pasted text at the cursor, as cleanText passes it and as much as
    // the capacity leaves room for; the characters taken.
    int insertText(std::string_view typed);
    // At most maxChars characters of the typed text: control characters (but
    // line ends and tabs, which become spaces) and bytes that are not well-formed
    // UTF-8 are dropped. Reads no further than the characters it keeps need, so a
    // huge paste costs what it keeps.
    static std::string cleanText(std::string_view typed, size_t maxChars);
    // The character before or after the cursor; false when there is none.
    bool deleteBackward();
    bool deleteForward();
    void moveCursor(Move move);
    // The cursor as a byte offset into the text (always between characters).
    size_t getCursor() const { return m_cursor; }
    // The input method's text not yet committed, shown at the cursor ("" none).
    const std::string& getComposition() const { return m_sComposition; }
    void setComposition(const std::string& text);
    // What the box shows: its text, and while editing the composition and a
    // bar at the cursor.
    std::string getShownText() const;

private:
    std::string m_sText, m_sPlaceHolder, m_sDone, m_sComposition;
    int m_iMaxLength = 0;
    int m_iFontSize = 24;
    InputMode m_inputMode = InputMode::Any;
    bool m_bEditing = false;
    size_t m_cursor = 0;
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
