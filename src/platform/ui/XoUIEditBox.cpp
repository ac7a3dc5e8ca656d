#include "platform/ui/XoUIEditBox.h"

#include <utility>

using namespace XoUIAttributes;

namespace {
// Bytes of the UTF-8 sequence that starts with c.
size_t sequenceLength(unsigned char c) { return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4; }

// Cuts a UTF-8 text to at most n characters without splitting one.
std::string cutChars(const std::string& s, int n) {
    size_t i = 0;
    int count = 0;
    while (i < s.size() && count < n) {
        size_t len = sequenceLength(s[i]);
        if (i + len > s.size()) break;
        i += len;
        ++count;
    }
    return s.substr(0, i);
}
}  // namespace

void XoUIEditBox::setText(const std::string& t) { change(m_sText, m_iMaxLength > 0 ? cutChars(t, m_iMaxLength) : t); }

int XoUIEditBox::getWordCount() const {
    int count = 0;
    for (size_t i = 0; i < m_sText.size(); i += sequenceLength(m_sText[i])) ++count;
    return count;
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

void XoUIEditBox::finishEditing() {
    if (!m_sDone.empty()) callHandler(m_sDone);
}

XoAttr XoUIProgress::setAttribute(const std::string& key, const std::string& v) {
    if (key == "Percentage") {
        auto n = parseNumber(v);
        if (!n) return XoAttr::Bad;
        setPercentage(*n);
        return XoAttr::Applied;
    }
    return XoUIElement::setAttribute(key, v);
}
