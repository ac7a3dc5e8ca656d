/*
 * Turns markup into a list of runs, and the runs into one plain label text. The static writers
 * escape(), run() and picture() produce what parse() reads back, both sides sharing one entity
 * table. setFreeText() keeps the markup and the runs, then joins their text, passes it to the
 * label base class and fixes the box at the measured size.
 */
#include "platform/ui/XoUIFreeTextBox.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {
constexpr struct {
    char c;
    const char* entity;
} kEntities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}};

// Unescapes text between tags; an unknown entity stays as written.
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool done = false;
        if (s[i] == '&') {
            for (auto& e : kEntities) {
                size_t n = std::strlen(e.entity);
                if (s.compare(i, n, e.entity) == 0) {
                    out += e.c;
                    i += n;
                    done = true;
                    break;
                }
            }
        }
        if (!done) out += s[i++];
    }
    return out;
}

// The value of attribute `key` in a tag's text, when present.
std::optional<std::string> attribute(const std::string& tag, const char* key) {
    // The leading space and the trailing =" make the whole name match, so "P" is not found inside
    // a longer name. The value ends at the next quote, which is why escape() has to write quotes
    // as entities.
    std::string k = std::string(" ") + key + "=\"";
    size_t at = tag.find(k);
    if (at == std::string::npos) return std::nullopt;
    size_t from = at + k.size(), to = tag.find('"', from);
    if (to == std::string::npos) return std::nullopt;
    return unescape(tag.substr(from, to - from));
}
}  // namespace

std::string XoUIFreeTextBox::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const char* entity = nullptr;
        for (auto& e : kEntities)
            if (e.c == c) entity = e.entity;
        if (entity)
            out += entity;
        else
            out += c;
    }
    return out;
}

std::string XoUIFreeTextBox::run(const std::string& text, XoColor c, int size, const std::string& p) {
    return "<T C=\"" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "\" S=\"" +
           std::to_string(size) + "\" P=\"" + escape(p) + "\">" + escape(text) + "</T>";
}

std::string XoUIFreeTextBox::picture(const std::string& file, double zoom, const std::string& p) {
    // A stream writes 1.5 as "1.5", where std::to_string would give "1.500000".
    std::ostringstream z;
    z << zoom;
    return "<I F=\"" + escape(file) + "\" P=\"" + escape(p) + "\" Z=\"" + z.str() + "\"/>";
}

std::vector<XoUIFreeTextBox::Run> XoUIFreeTextBox::parse(const std::string& markup, XoColor color, int size) {
    std::vector<Run> runs;
    auto plain = [&](const std::string& raw) {
        if (raw.empty()) return;
        runs.push_back({unescape(raw), color, size, "", "", 1});
    };
    size_t i = 0;
    while (i < markup.size()) {
        // The next picture or line break, when it comes before the next run.
        size_t open = markup.find("<T", i);
        const size_t pic = markup.find("<I ", i), br = markup.find("<BR/>", i);
        // A missing tag gives npos, the largest size_t, so min() and the comparison below pick the
        // earliest tag without special cases. When none is left, the comparison is false and the
        // code goes on to the run branch, which takes the rest as plain text.
        const size_t other = std::min(pic, br);
        if (other < open) {
            plain(markup.substr(i, other - i));
            if (other == br) {
                runs.push_back({"\n", color, size, "", "", 1});
                i = br + 5;
                continue;
            }
            // Values written by picture() have ">" escaped, so the first "/>" is the end of the
            // tag.
            const size_t end = markup.find("/>", pic);
            if (end == std::string::npos) {
                plain(markup.substr(pic));
                break;
            }
            const std::string tag = markup.substr(pic, end - pic);
            Run r{"", color, size, attribute(tag, "P").value_or(""), "", 1};
            r.picture = attribute(tag, "F").value_or("");
            // A zoom that doesn't parse, or is zero or negative, leaves the default of 1.
            if (auto z = attribute(tag, "Z"))
                if (auto parsed = XoUIAttributes::parseNumber(*z); parsed && *parsed > 0) r.zoom = *parsed;
            runs.push_back(std::move(r));
            i = end + 2;
            continue;
        }
        size_t tagEnd = open == std::string::npos ? std::string::npos : markup.find('>', open);
        size_t close = tagEnd == std::string::npos ? std::string::npos : markup.find("</T>", tagEnd);
        // The character after "<T" tells a run from a longer name such as "<Table>". Reading it is
        // within bounds, because a found close means there is a ">" after open. A tag that isn't a
        // run ends the parse, with everything from i on kept as plain text.
        bool isRun = close != std::string::npos && (markup[open + 2] == ' ' || markup[open + 2] == '>');
        if (!isRun) {
            plain(markup.substr(i));
            break;
        }
        plain(markup.substr(i, open - i));
        std::string tag = markup.substr(open, tagEnd - open);
        Run r{unescape(markup.substr(tagEnd + 1, close - tagEnd - 1)), color, size, "", "", 1};
        if (auto c = attribute(tag, "C"))
            if (auto parsed = XoUIAttributes::parseColor(*c)) r.color = *parsed;
        if (auto s = attribute(tag, "S"))
            if (auto parsed = XoUIAttributes::parseInt(*s); parsed && *parsed > 0) r.size = *parsed;
        if (auto p = attribute(tag, "P")) r.p = *p;
        runs.push_back(std::move(r));
        i = close + 4;
    }
    return runs;
}

void XoUIFreeTextBox::setFreeText(const std::string& markup) {
    m_sMarkup = markup;
    m_runs = parse(markup, m_color, m_iFontSize);
    std::string text;
    for (auto& r : m_runs) text += r.text;
    // The label has one colour and size for the whole text, so the first run decides; with no runs
    // the present font stays.
    if (!m_runs.empty()) {
        setFontColor(m_runs.front().color);
        setFontSize(m_runs.front().size);
    }
    setText(text);
    // Measured after the font and text are set, since getLabelContentSize() reads both. It also
    // reads the wrapping width, so set that before the markup.
    m_textSize = getLabelContentSize();
    setAbsContentSize(m_textSize.width, m_textSize.height);
    setUseAbsSize(true);
}

XoAttr XoUIFreeTextBox::setAttribute(const std::string& key, const std::string& value) {
    if (key == "FreeText") return setFreeText(value), XoAttr::Applied;
    return XoUILabelTTF::setAttribute(key, value);
}
