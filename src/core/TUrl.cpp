#include "core/TUrl.h"

#include <cstdio>

#include "platform/base/XoLog.h"

namespace {
bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-' || c == '*';
}
int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool isPairChar(char c) { return c != '&' && c != '='; }

std::string valueText(const TUrl::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", std::get<double>(v));
    return buf;
}
}  // namespace

std::string TUrl::escape(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out.push_back((char)c);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string TUrl::unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back((char)(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::pair<std::string_view, std::string_view>> TUrl::findPairs(std::string_view t) {
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    size_t p = 0;
    const size_t n = t.size();
    while (p < n) {
        if (!isPairChar(t[p])) {
            ++p;
            continue;
        }
        // A key is the longest run from here; a start inside the same run ends
        // at the same place, so a run that is no key is passed over whole.
        size_t keyEnd = p;
        while (keyEnd < n && isPairChar(t[keyEnd])) ++keyEnd;
        if (keyEnd < n && t[keyEnd] == '=') {
            size_t valueEnd = keyEnd + 1;
            while (valueEnd < n && isPairChar(t[valueEnd])) ++valueEnd;
            if (valueEnd > keyEnd + 1) {
                pairs.emplace_back(t.substr(p, keyEnd - p), t.substr(keyEnd + 1, valueEnd - keyEnd - 1));
                p = valueEnd;
                continue;
            }
        }
        p = keyEnd;
    }
    return pairs;
}

std::string TUrl::encode(std::string_view text) {
    if (enold && *enold == text && en) {
        xolog("TUrl:encode have cache");
        return *en;
    }
    std::string out;
    for (auto& [k, v] : findPairs(text)) {
        if (!out.empty()) out.push_back('&');
        out += escape(k);
        out.push_back('=');
        out += escape(v);
    }
    enold = std::string(text);
    en = out;
    return out;
}

std::string TUrl::encode(const Table& table) {
    std::string out;
    for (auto& [k, v] : table) {
        if (!out.empty()) out.push_back('&');
        out += escape(k);
        out.push_back('=');
        out += escape(valueText(v));
    }
    return out;
}

std::optional<std::string> TUrl::decode(std::optional<std::string_view> text) {
    if (!text) return de;
    if (old && *old == *text) {
        xolog("TUrl:decode have cache");
        parsed = m_oldParsed;
        len = m_oldLen;
        return de;
    }
    parsed.clear();
    len = 0;
    for (auto& [k, v] : findPairs(*text)) {
        ++len;
        parsed[std::string(k)] = unescape(v);
    }
    if (len == 0) return std::nullopt;
    std::string out;
    for (auto& [k, v] : parsed) {
        if (!out.empty()) out.push_back('&');
        out += k;
        out.push_back('=');
        out += v;
    }
    old = std::string(*text);
    de = out;
    m_oldParsed = parsed;
    m_oldLen = len;
    return de;
}

std::optional<std::map<std::string, std::string>> TUrl::parse(std::optional<std::string_view> text) {
    if (!text) {
        if (len > 0) return parsed;
        return std::nullopt;
    }
    if (!decode(text)) return std::nullopt;
    return parsed;
}

std::optional<std::string> TUrl::get(const std::string& key) const {
    if (len <= 0) return std::nullopt;
    auto it = parsed.find(key);
    if (it == parsed.end()) return std::nullopt;
    return it->second;
}
