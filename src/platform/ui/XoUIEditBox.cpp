/*
 * Edits UTF-8 text at a cursor kept as a byte offset, while limits and counts are in characters.
 * Typed text goes through cleanText and the remaining capacity before insertText adds it; text set
 * by code skips both. The input method's composition is held apart from the text and joined to it
 * only in getShownText. The progress bar's attribute reading is here too.
 */
#include "platform/ui/XoUIEditBox.h"

#include <algorithm>
#include <utility>

#include "platform/base/XoUtf8.h"
#include "platform/ui/XoUIEditBoxInput.h"

using namespace XoUIAttributes;

namespace {
// Bytes of the UTF-8 sequence that starts with c.
size_t sequenceLength(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4; }

}  // namespace

void XoUIEditBox::setText(const std::string& t) {
    change(m_sText, t);
    m_cursor = m_sText.size();
}

int XoUIEditBox::getWordCount() const {
    int count = 0;
    // Steps by the length each lead byte announces. A sequence cut off at the end carries i past
    // the size, which ends the loop with that piece counted once.
    for (size_t i = 0; i < m_sText.size(); i += sequenceLength(m_sText[i])) ++count;
    return count;
}

// ---- editing -----------------------------------------------------------------------

bool XoUIEditBox::isEditable() const {
    if (!isTouchEnabled()) return false;
    for (const XoUIElement* e = this; e; e = e->getParent())
        if (!e->isVisible()) return false;
    return true;
}

void XoUIEditBox::setEditing(bool editing) {
    // A repeated call must not reach the clear below, or it would wipe a composition in progress.
    if (editing == m_bEditing) return;
    m_bEditing = editing;
    m_sComposition.clear();
    if (m_cursor > m_sText.size()) m_cursor = m_sText.size();
    // The cursor bar appears or goes although m_sText stays the same, so the change is noted by
    // hand.
    noteChange();
}

void XoUIEditBox::onTouchEnded(XoPoint world) {
    XoUIElement::onTouchEnded(world);
    XoTextInput::getInstance().open(*this);
}

std::string XoUIEditBox::cleanText(std::string_view typed, size_t maxChars) {
    std::string out;
    size_t count = 0;
    char32_t cp = 0;
    for (size_t i = 0; i < typed.size() && count < maxChars;) {
        // A length of 0 means no valid character starts here; moving on by one byte lets decoding
        // pick up at the next good one.
        size_t len = XoUtf8::decode(typed, i, cp);
        if (len == 0) {  // not UTF-8: the byte is dropped
            ++i;
            continue;
        }
        std::string_view one = typed.substr(i, len);
        i += len;
        // The LF that follows supplies the single space, so "a\r\nb" becomes "a b" and counts
        // three characters.
        if (cp == '\r' && i < typed.size() && typed[i] == '\n') continue;  // a CR LF is one line end
        if (cp == '\n' || cp == '\r' || cp == '\t') {
            one = " ";
        } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            continue;
        }
        out += one;
        ++count;
    }
    return out;
}

int XoUIEditBox::insertText(std::string_view typed) {
    // Negative when code has set a text longer than the limit: with MaxLength 5 and 7 characters,
    // room is -2. The test below must come before the cast to size_t, which would turn that into a
    // huge allowance.
    int room = capacity() - getWordCount();
    if (room <= 0 || typed.empty()) return 0;
    std::string clean = cleanText(typed, (size_t)room);
    if (clean.empty()) return 0;
    // insert throws for a position past the end, so the cursor is brought back first.
    if (m_cursor > m_sText.size()) m_cursor = m_sText.size();
    std::string t = m_sText;
    t.insert(m_cursor, clean);
    change(m_sText, t);
    // The cursor moves by bytes but the result counts characters: a typed "é" moves it by 2 and
    // returns 1.
    m_cursor += clean.size();
    int taken = 0;
    for (size_t i = 0; i < clean.size(); i += sequenceLength(clean[i])) ++taken;
    return taken;
}

namespace {
// The start of the character before byte offset i of s (0 at the start).
size_t previousChar(const std::string& s, size_t i) {
    while (i > 0) {
        --i;
        // Bytes of the form 10xxxxxx continue a character, so the walk goes back until it meets
        // one that starts it.
        if (((unsigned char)s[i] & 0xC0) != 0x80) break;
    }
    return i;
}
size_t nextChar(const std::string& s, size_t i) {
    // Capped at the size because a cut last sequence announces more bytes than remain.
    return i >= s.size() ? s.size() : std::min(s.size(), i + sequenceLength(s[i]));
}
}  // namespace

bool XoUIEditBox::deleteBackward() {
    if (m_cursor == 0 || m_sText.empty()) return false;
    // In "aé" with the cursor at 3, from is 1, so both bytes of the last character go and the
    // cursor ends at 1.
    size_t from = previousChar(m_sText, std::min(m_cursor, m_sText.size()));
    std::string t = m_sText;
    t.erase(from, m_cursor - from);
    change(m_sText, t);
    m_cursor = from;
    return true;
}

bool XoUIEditBox::deleteForward() {
    if (m_cursor >= m_sText.size()) return false;
    // The cursor stays put; the text after the erased character moves up to it.
    size_t to = nextChar(m_sText, m_cursor);
    std::string t = m_sText;
    t.erase(m_cursor, to - m_cursor);
    change(m_sText, t);
    return true;
}

void XoUIEditBox::moveCursor(Move move) {
    size_t at = std::min(m_cursor, m_sText.size());
    switch (move) {
        case Move::Left: at = previousChar(m_sText, at); break;
        case Move::Right: at = nextChar(m_sText, at); break;
        case Move::Home: at = 0; break;
        case Move::End: at = m_sText.size(); break;
    }
    // Left at the start or Right at the end leaves the offset alone and notes no change.
    if (at != m_cursor) noteChange();
    m_cursor = at;
}

void XoUIEditBox::setComposition(const std::string& text) {
    // The input method's text is shown only; a few hundred characters is more than any shows.
    change(m_sComposition, cleanText(text, 256));
}

std::string XoUIEditBox::getShownText() const {
    if (!m_bEditing) return m_sText;
    size_t at = std::min(m_cursor, m_sText.size());
    // The text "ab" with the cursor at 1 and composition "x" shows as "ax|b".
    return m_sText.substr(0, at) + m_sComposition + "|" + m_sText.substr(at);
}

XoAttr XoUIEditBox::setAttribute(const std::string& key, const std::string& v) {
    if (key == "Text") return setText(v), XoAttr::Applied;
    if (key == "PlaceHolder") return m_sPlaceHolder = v, XoAttr::Applied;
    if (key == "DoneFunctionName") return m_sDone = v, XoAttr::Applied;
    if (key == "InputMode") {
        static const std::pair<const char*, InputMode> kModes[] = {{"Any", InputMode::Any},
                                                                   {"EmailAddr", InputMode::EmailAddr},
                                                                   {"PhoneNumber", InputMode::PhoneNumber},
                                                                   {"Numeric", InputMode::Numeric},
                                                                   {"Url", InputMode::Url},
                                                                   {"Decimal", InputMode::Decimal},
                                                                   {"SingleLine", InputMode::SingleLine}};
        for (const auto& [name, mode] : kModes)
            if (v == name) return m_inputMode = mode, XoAttr::Applied;
        return XoAttr::Bad;
    }
    if (key == "MaxLength" || key == "FontSize") {
        auto i = parseInt(v);
        // Zero is accepted: as MaxLength it means no limit of its own, and capacity() then uses
        // the default.
        if (!i || *i < 0) return XoAttr::Bad;
        (key == "MaxLength" ? m_iMaxLength : m_iFontSize) = *i;
        return XoAttr::Applied;
    }
    return XoUIElement::setAttribute(key, v);
}

std::vector<std::string> XoUIEditBox::getHandlerNames() const {
    auto v = XoUIElement::getHandlerNames();
    if (!m_sDone.empty()) v.push_back(m_sDone);
    return v;
}

// Only calls the handler; leaving the editing state is setEditing(false), which XoTextInput does
// first.
void XoUIEditBox::finishEditing() {
    if (!m_sDone.empty()) callHandler(m_sDone);
}

XoAttr XoUIProgress::setAttribute(const std::string& key, const std::string& v) {
    if (key == "Percentage") {
        auto n = parseNumber(v);
        if (!n) return XoAttr::Bad;
        // Out-of-range numbers are clamped, not refused: "150" is Applied as 100.
        setPercentage(*n);
        return XoAttr::Applied;
    }
    return XoUIElement::setAttribute(key, v);
}
