#include "platform/services/KTextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace {
std::mutex g_mutex;
std::string g_codeset;  // set by a test; empty: the locale's

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::toupper(c); });
    return s;
}
bool isGbkFamily(const std::string& codeset) {
    std::string c = upper(codeset);
    return c == "GBK" || c == "GB2312" || c == "GB18030" || c == "CP936" || c == "EUC-CN";
}
}  // namespace

std::string KTextCodec::getConsoleCodeset() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_codeset.empty()) return g_codeset;
    }
    // The environment's locale decides, as a console would.
    const char* lc = std::getenv("LC_ALL");
    if (!lc || !*lc) lc = std::getenv("LC_CTYPE");
    if (!lc || !*lc) lc = std::getenv("LANG");
    std::string name = lc ? lc : "";
    size_t dot = name.find('.');
    if (dot == std::string::npos) return "UTF-8";
    std::string cs = name.substr(dot + 1);
    size_t at = cs.find('@');
    if (at != std::string::npos) cs.resize(at);
    return cs.empty() ? "UTF-8" : cs;
}

void KTextCodec::setConsoleCodeset(const std::string& codeset) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_codeset = codeset;
}

std::string KTextCodec::convert(const std::string& text, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) return text;
    std::string out;
    out.reserve(text.size() * 2);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buf[512];
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, o - buf);
        if (r == (size_t)-1 && errno != E2BIG) {
            // An unconvertible or cut sequence: one byte becomes "?".
            out += '?';
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* o = buf;
    size_t oLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &o, &oLeft);
    out.append(buf, o - buf);
    iconv_close(cd);
    return out;
}

std::string KTextCodec::utfToGBK(const std::string& utf8) {
    if (!isGbkFamily(getConsoleCodeset())) return utf8;
    return convert(utf8, "UTF-8", "GBK");
}

std::string KTextCodec::gbkToUTF(const std::string& gbk) { return convert(gbk, "GBK", "UTF-8"); }
