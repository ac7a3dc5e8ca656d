#pragma once
// Text encodings. The client's texts are UTF-8; only console lines are turned
// into GBK, and only where the console's own encoding is GBK (GB2312, GB18030,
// CP936): elsewhere utfToGBK gives the text unchanged. Bytes that cannot be
// converted become "?".
#include <string>

class KTextCodec {
public:
    static std::string utfToGBK(const std::string& utf8);
    static std::string gbkToUTF(const std::string& gbk);
    // The console's encoding as the locale names it ("UTF-8", "GBK", ...); tests may set it.
    static std::string getConsoleCodeset();
    static void setConsoleCodeset(const std::string& codeset);  // empty: the locale's again
    // iconv conversion between two encodings.
    static std::string convert(const std::string& text, const char* from, const char* to);
};
