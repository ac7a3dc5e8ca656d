#include "core/TToolFunction.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/base/XoLog.h"
#include "platform/services/KTextCodec.h"
#include "platform/ui/XoUIElement.h"
#include "platform/ui/XoUILabelTTF.h"

namespace {
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isPunct(unsigned char c) { return c > 0x20 && c < 0x7f && !isDigit(c) && !isLetter(c); }

template <class Pred>
bool allOf(std::string_view t, Pred p) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [&](char c) { return p((unsigned char)c); });
}
template <class Pred>
bool anyOf(std::string_view t, Pred p) {
    return std::any_of(t.begin(), t.end(), [&](char c) { return p((unsigned char)c); });
}

// One field of the date shape "..-.. ..:..", where `place` (0..3) holds a run
// of digits instead of two characters: the first start position where the
// shape fits, longest digit run first.
std::optional<int> dateField(std::string_view t, int place) {
    static constexpr char kSep[3] = {'-', ' ', ':'};
    const size_t n = t.size();
    for (size_t start = 0; start < n; ++start) {
        // Runs before the digits are two characters each, with their separators.
        size_t p = start;
        bool ok = true;
        for (int k = 0; k < place && ok; ++k) {
            if (p + 3 > n || t[p + 2] != kSep[k]) ok = false;
            p += 3;
        }
        if (!ok) continue;
        size_t runEnd = p;
        while (runEnd < n && isDigit((unsigned char)t[runEnd])) ++runEnd;
        // After the digits: the separator and two characters for each place left.
        for (size_t end = runEnd; end > p; --end) {
            size_t q = end;
            bool fits = true;
            for (int k = place; k < 3 && fits; ++k) {
                if (q + 3 > n || t[q] != kSep[k]) fits = false;
                q += 3;
            }
            if (!fits) continue;
            int v = 0;
            auto [ptr, ec] = std::from_chars(t.data() + p, t.data() + end, v);
            if (ec != std::errc() || ptr != t.data() + end) return std::nullopt;  // too large to hold
            return v;
        }
    }
    return std::nullopt;
}
}  // namespace

std::vector<std::string> TToolFunction::Split(std::string_view text, std::string_view sep) {
    std::vector<std::string> out;
    if (sep.empty()) {
        out.emplace_back(text);
        return out;
    }
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

std::string TToolFunction::numToMoneyStyleString(long long number) {
    std::string s = std::to_string(number);
    if (s.size() < 4) return s;
    std::string rev;
    int copied = 0;
    for (size_t i = s.size() - 1; i >= 1; --i) {
        rev.push_back(s[i]);
        if (++copied % 3 == 0 && !(i == 1 && s[0] == '-')) rev.push_back(',');
    }
    rev.push_back(s[0]);
    std::reverse(rev.begin(), rev.end());
    return rev;
}

std::string TToolFunction::reverseString(std::string_view text) { return std::string(text.rbegin(), text.rend()); }

std::array<std::string, 3> TToolFunction::decodeVersion(std::string_view v) {
    std::array<std::string, 3> parts;
    size_t d1 = v.find('.');
    if (d1 == std::string_view::npos) {
        parts[0] = std::string(v);
        return parts;
    }
    parts[0] = std::string(v.substr(0, d1));
    size_t d2 = v.find('.', d1 + 1);
    if (d2 == std::string_view::npos) {
        parts[1] = std::string(v.substr(d1 + 1));
        return parts;
    }
    parts[1] = std::string(v.substr(d1 + 1, d2 - d1 - 1));
    parts[2] = std::string(v.substr(d2 + 1));
    return parts;
}

std::string TToolFunction::ItemHourToTimeString(int hours) {
    if (hours == -1) return "永久";
    if (hours < 24) return std::to_string(hours) + "小时";
    return std::to_string(hours / 24) + "天";
}

std::string TToolFunction::gbkToUtf8(const std::string& gbk) { return KTextCodec::gbkToUTF(gbk); }

std::string TToolFunction::localTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[8];
    std::strftime(buf, sizeof buf, "%H:%M", &tm);
    return buf;
}

TToolFunction::TDateTable TToolFunction::DateFormatFromStringToDateTableWithFormatString(std::string_view text) {
    TDateTable d;
    d.month = dateField(text, 0);
    d.day = dateField(text, 1);
    d.hour = dateField(text, 2);
    d.min = dateField(text, 3);
    return d;
}

std::optional<std::string> TToolFunction::getIcon(int kind, std::optional<int> id) {
    int n = id.value_or(0);
    if (kind == 0) return "headIcon/headIcon" + std::to_string(n) + ".png";
    if (kind == 1) return "headIcon/head" + std::to_string(n) + ".png";
    return std::nullopt;
}

std::optional<XoPoint> TToolFunction::translateNodeSpaceToOtherNodeSpace(const XoUIElement* element,
                                                                         const XoUIElement* other) {
    if (!element || !other) {
        xolog("translateNodeSpaceToOtherNodeSpace: %s is absent", element ? "the other element" : "the element");
        return std::nullopt;
    }
    XoPoint pos = element->getPosition();
    XoPoint world = element->getParent() ? element->getParent()->convertToWorldSpace(pos) : pos;
    return other->convertToNodeSpace(world);
}

std::optional<XoSize> TToolFunction::caculateLabelSize(std::optional<XoSize> area, const std::string& fontName,
                                                       int fontSize, int alignment, std::optional<std::string> text) {
    if (!area || !text) return std::nullopt;
    if (fontSize <= 0) return XoSize{0, 0};
    auto label = std::make_shared<XoUILabelTTF>();
    label->setFontSize(fontSize);
    label->setAlignment(alignment);
    label->setWrapWidth(area->width > 0 ? area->width : 0);
    label->setText(*text);
    return label->getLabelContentSize();
}

bool TToolFunction::isPhoneNumber(std::string_view t) { return t.size() == 11 && t[0] == '1' && allOf(t, isDigit); }

bool TToolFunction::isEmailAddress(std::string_view t) {
    // Some character, "@", some character, ".", some character.
    size_t at = t.find('@', 1);
    if (at == std::string_view::npos || t.size() < at + 4) return false;
    size_t dot = t.rfind('.', t.size() - 2);
    return dot != std::string_view::npos && dot >= at + 2;
}

bool TToolFunction::isNumbers(std::string_view t) { return allOf(t, isDigit); }
bool TToolFunction::isLetters(std::string_view t) { return allOf(t, isLetter); }
bool TToolFunction::isLettersAndNumbers(std::string_view t) {
    return allOf(t, [](unsigned char c) { return isLetter(c) || isDigit(c); });
}
bool TToolFunction::isHasBlankChar(std::string_view t) { return anyOf(t, isBlank); }
bool TToolFunction::isHasControlChar(std::string_view) { return false; }
bool TToolFunction::isHasPunctuation(std::string_view t) { return anyOf(t, isPunct); }

TSavedValue TToolFunction::copyTable(const TSavedValue& table) {
    TSavedValue out = TSavedValue::newTable();
    if (!table.isTable()) return out;
    for (const auto& [key, value] : table.entries()) out.set(key, value.isTable() ? copyTable(value) : value);
    return out;
}

namespace {
std::string number14g(double n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

std::string keyText(const TSavedValue::Key& k) {
    if (k.isNumber()) return number14g(k.number());
    if (k.isBoolean()) return k.boolean() ? "true" : "false";
    return KTextCodec::utfToGBK(k.text());
}

std::string valueText(const TSavedValue& v) {
    switch (v.kind()) {
        case TSavedValue::Kind::Boolean: return v.toBool() ? "true" : "false";
        case TSavedValue::Kind::Number: return number14g(v.toNumber());
        case TSavedValue::Kind::Text: return KTextCodec::utfToGBK(v.toText());
        default: return v.kindName();
    }
}

void printEntries(const TSavedValue& t, int depth, bool nested) {
    std::string indent((size_t)depth * 2, ' ');
    for (const auto& [key, value] : t.entries()) {
        if (value.isTable()) {
            xolog("%s[%s] = {", indent.c_str(), keyText(key).c_str());
            if (nested && depth < TSavedValue::kMaxDepth) printEntries(value, depth + 1, nested);
            xolog("%s}", indent.c_str());
        } else {
            xolog("%s[%s] = %s", indent.c_str(), keyText(key).c_str(), valueText(value).c_str());
        }
    }
}

void printTable(const TSavedValue& t, bool nested) {
    if (!t.isTable()) {
        xolog("printself: no table");
        return;
    }
    xolog("{");
    printEntries(t, 1, nested);
    xolog("}");
}
}  // namespace

void TToolFunction::printself(const TSavedValue& table) { printTable(table, true); }
void TToolFunction::printselfFirstLayer(const TSavedValue& table) { printTable(table, false); }
