/*
 * Turns log calls into single lines, escapes their control characters and sends them to stderr and
 * to a sink if one is set. The printf-style functions come from one macro and differ only in
 * level; they pass through vwrite to XoLog::write, which can also be called directly. A mutex
 * guards the sink and keeps lines of several threads apart.
 */
#include "platform/base/XoLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {
std::mutex g_mutex;
XoLog::Sink g_sink;
bool g_quiet = false;

const char* prefix(XoLogLevel l) {
    switch (l) {
        case XoLogLevel::Debug: return "[D] ";
        case XoLogLevel::Must: return "[X] ";
        case XoLogLevel::Entry: return "[E] ";
        case XoLogLevel::Temp: return "[T] ";
        case XoLogLevel::Error: return "[ERROR] ";
    }
    return "";
}

void vwrite(XoLogLevel level, const char* fmt, va_list ap) {
    char buf[2048];
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    // vsnprintf returns the length the whole text would have had, so 3000 bytes are cut to the
    // 2047 that fit before the closing zero. A negative result means that formatting failed.
    std::string line =
        n < 0 ? std::string("(bad log format)") : std::string(buf, n < (int)sizeof buf ? n : (int)sizeof buf - 1);
    XoLog::write(level, line);
}
}  // namespace

#define XO_LOG_FN(fn, lvl)          \
    void fn(const char* fmt, ...) { \
        va_list ap;                 \
        va_start(ap, fmt);          \
        vwrite(lvl, fmt, ap);       \
        va_end(ap);                 \
    }
XO_LOG_FN(xolog, XoLogLevel::Debug)
XO_LOG_FN(xologx, XoLogLevel::Must)
XO_LOG_FN(xologe, XoLogLevel::Entry)
XO_LOG_FN(xologt, XoLogLevel::Temp)
XO_LOG_FN(xoerror, XoLogLevel::Error)

namespace XoLog {
void setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}
void setQuiet(bool quiet) { g_quiet = quiet; }
std::string printable(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    // Gives the number of bytes the control character at i takes, or 0 when there is none.
    auto isControl = [&](size_t i) {
        unsigned char c = (unsigned char)text[i];
        if (c < 0x20 || c == 0x7f) return 1;
        // The C1 controls written in UTF-8 (U+0080 to U+009F): two bytes.
        if (c == 0xc2 && i + 1 < text.size() && (unsigned char)text[i + 1] >= 0x80 &&
            (unsigned char)text[i + 1] <= 0x9f)
            return 2;
        return 0;
    };
    size_t i = 0;
    while (i < text.size() && !isControl(i)) ++i;
    if (i == text.size()) return text;
    std::string out = text.substr(0, i);
    while (i < text.size()) {
        int n = isControl(i);
        if (n == 0) {
            out += text[i++];
            continue;
        }
        unsigned char c = (unsigned char)text[i + n - 1];
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += n == 2 ? "\\u00" : "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
        i += (size_t)n;
    }
    return out;
}

void write(XoLogLevel level, const std::string& text) {
    // Logged text may come from a server: its control characters are shown
    // escaped, so that it can neither start a line of its own nor drive the terminal.
    const std::string line = printable(text);
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_quiet) std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
        sink = g_sink;
    }
    // Called on a copy after the lock is released, so a sink that logs or calls setSink does not
    // wait for a mutex its own thread holds.
    if (sink) sink(level, line);
}
std::string mask(const std::string& s) {
    // Two characters from each end would show so short a text whole, so "abcd" gives "****", while
    // "abcdef" gives "ab**ef".
    if (s.size() <= 4) return std::string(s.size(), '*');
    return s.substr(0, 2) + std::string(s.size() - 4, '*') + s.substr(s.size() - 2);
}
}  // namespace XoLog
