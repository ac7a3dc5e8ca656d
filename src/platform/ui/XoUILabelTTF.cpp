/*
 * Measures label text and turns attribute strings into label settings. Each setAttribute handles
 * its own keys and passes the others to its base class, so a stroke label also takes the plain
 * label's keys. A value that is refused returns Bad before anything is changed.
 */
#include "platform/ui/XoUILabelTTF.h"

#include <algorithm>
#include <cmath>

using namespace XoUIAttributes;

namespace {
// A function-local static is built on first use, so setMeasure() may be called during the start-up
// of other statics. While it is empty, getLabelContentSize() uses estimate().
XoUILabelTTF::Measure& measure() {
    static XoUILabelTTF::Measure m;
    return m;
}

// Without a font: ASCII at half the font size, anything else at the font size.
XoSize estimate(const std::string& text, int fontSize, double wrap) {
    double width = 0, lineWidth = 0;
    int lines = text.empty() ? 0 : 1;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        // The lead byte gives the UTF-8 length, so a character of several bytes counts once: 0xE4
        // >> 4 is 14, meaning 3 bytes.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (c == '\n') {
            width = std::max(width, lineWidth);
            lineWidth = 0;
            ++lines;
            ++i;
            continue;
        }
        double w = c < 0x80 ? fontSize * 0.5 : fontSize;
        // The lineWidth > 0 test keeps a character wider than the wrap on its own line; without it
        // an empty line would be counted first.
        if (wrap > 0 && lineWidth + w > wrap && lineWidth > 0) {
            width = std::max(width, lineWidth);
            lineWidth = 0;
            ++lines;
        }
        lineWidth += w;
        i += len;
    }
    width = std::max(width, lineWidth);
    return {width, lines * fontSize * 1.2};
}
}  // namespace

void XoUILabelTTF::setMeasure(Measure m) { measure() = std::move(m); }

XoSize XoUILabelTTF::getLabelContentSize() const {
    if (measure()) return measure()(m_sText, m_iFontSize, m_wrapWidth);
    return estimate(m_sText, m_iFontSize, m_wrapWidth);
}

XoAttr XoUILabelTTF::setAttribute(const std::string& key, const std::string& v) {
    if (key == "Text") return setText(v), XoAttr::Applied;
    if (key == "FontSize") {
        auto i = parseInt(v);
        if (!i || *i <= 0) return XoAttr::Bad;
        setFontSize(*i);
        return XoAttr::Applied;
    }
    if (key == "Alignment") {
        if (v == "Left") return setAlignment(0), XoAttr::Applied;
        if (v == "Center") return setAlignment(1), XoAttr::Applied;
        if (v == "Right") return setAlignment(2), XoAttr::Applied;
        return XoAttr::Bad;
    }
    if (key == "WrapWidth") {
        auto n = parseNumber(v);
        if (!n || *n < 0) return XoAttr::Bad;
        setWrapWidth(*n);
        return XoAttr::Applied;
    }
    return XoUIElement::setAttribute(key, v);
}

XoAttr XoUIStrokeTTF::setAttribute(const std::string& key, const std::string& v) {
    if (key == "StrokeColor") {
        auto c = parseColor(v);
        if (!c) return XoAttr::Bad;
        setStrokeColor(*c);
        return XoAttr::Applied;
    }
    if (key == "StrokeSize") {
        auto i = parseInt(v);
        if (!i || *i < 0) return XoAttr::Bad;
        setStrokeSize(*i);
        return XoAttr::Applied;
    }
    return XoUILabelTTF::setAttribute(key, v);
}

XoAttr XoUILabelAtlasFont::setAttribute(const std::string& key, const std::string& v) {
    if (key == "Text") return m_sText = v, XoAttr::Applied;
    if (key == "ItemWidth" || key == "ItemHeight") {
        auto i = parseInt(v);
        if (!i || *i <= 0) return XoAttr::Bad;
        (key == "ItemWidth" ? m_iItemWidth : m_iItemHeight) = *i;
        return XoAttr::Applied;
    }
    if (key == "StartChar") {
        // Size is in bytes, so only a single-byte character passes; an accented letter in UTF-8 is
        // Bad.
        if (v.size() != 1) return XoAttr::Bad;
        m_cStart = v[0];
        return XoAttr::Applied;
    }
    return XoUIElement::setAttribute(key, v);
}
