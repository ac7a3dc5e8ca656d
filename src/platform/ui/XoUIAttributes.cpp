/*
 * Converts the text of XML attributes into typed values, with an empty optional as the one sign of
 * failure. The number readers trim surrounding blanks and must then consume the whole string, so
 * trailing junk is refused instead of cut off. The pair and colour readers split at commas and
 * hand each piece to them, which is why blanks around a comma are accepted.
 */
#include "platform/ui/XoUIAttributes.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace XoUIAttributes {
static std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::optional<double> parseNumber(const std::string& raw) {
    std::string s = trim(raw);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it can't use, so "12px" leaves end before the string's
    // end and is refused. It also accepts "inf" and "nan", which isfinite rejects.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> parseInt(const std::string& raw) {
    std::string s = trim(raw);
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // long is wider than int on some platforms, so the range is checked before the cast narrows
    // it.
    if (errno != 0 || end != s.c_str() + s.size() || v < -2147483647L - 1 || v > 2147483647L) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<bool> parseBool(const std::string& raw) {
    std::string s = trim(raw);
    if (s == "True" || s == "true" || s == "TRUE" || s == "1") return true;
    if (s == "False" || s == "false" || s == "FALSE" || s == "0") return false;
    return std::nullopt;
}

std::optional<XoPoint> parsePair(const std::string& s) {
    auto comma = s.find(',');
    if (comma == std::string::npos) return std::nullopt;
    // The second piece runs to the end of the string, so "1,2,3" yields "2,3", which parseNumber
    // refuses.
    auto a = parseNumber(s.substr(0, comma)), b = parseNumber(s.substr(comma + 1));
    if (!a || !b) return std::nullopt;
    return XoPoint{*a, *b};
}

std::optional<XoColor> parseColor(const std::string& s) {
    auto c1 = s.find(',');
    if (c1 == std::string::npos) return std::nullopt;
    auto c2 = s.find(',', c1 + 1);
    if (c2 == std::string::npos) return std::nullopt;
    auto r = parseInt(s.substr(0, c1)), g = parseInt(s.substr(c1 + 1, c2 - c1 - 1)), b = parseInt(s.substr(c2 + 1));
    if (!r || !g || !b) return std::nullopt;
    for (int v : {*r, *g, *b})
        if (v < 0 || v > 255) return std::nullopt;
    return XoColor{(uint8_t)*r, (uint8_t)*g, (uint8_t)*b};
}
}  // namespace XoUIAttributes
