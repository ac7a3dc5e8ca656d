/*
 * Checks conversion between UTF-8 and GBK, where the console codeset decides whether utfToGBK
 * converts at all.
 */
#include <gtest/gtest.h>

#include "platform/services/KTextCodec.h"

namespace {
const std::string kUtf8 = "中文 ok";
// The same text in GBK: two bytes for each Chinese character, while ASCII stays as it is.
const std::string kGbk = "\xD6\xD0\xCE\xC4 ok";

struct CodesetGuard {
    // The codeset is shared static state, so it is put back even when a test ends early.
    ~CodesetGuard() { KTextCodec::setConsoleCodeset(""); }
};
}  // namespace

TEST(ServicesTextCodecTest, ConsoleLinesStayUtf8OnAUtf8Console) {
    CodesetGuard g;
    KTextCodec::setConsoleCodeset("UTF-8");
    EXPECT_EQ(kUtf8, KTextCodec::utfToGBK(kUtf8));
}

TEST(ServicesTextCodecTest, ConsoleLinesBecomeGbkOnAGbkConsole) {
    CodesetGuard g;
    for (const char* cs : {"GBK", "gb18030", "GB2312"}) {
        KTextCodec::setConsoleCodeset(cs);
        EXPECT_EQ(kGbk, KTextCodec::utfToGBK(kUtf8)) << cs;
    }
}

TEST(ServicesTextCodecTest, GbkTextBecomesUtf8AndBadBytesBecomeQuestionMarks) {
    EXPECT_EQ(kUtf8, KTextCodec::gbkToUTF(kGbk));
    EXPECT_EQ("", KTextCodec::gbkToUTF(""));
    EXPECT_EQ("中?", KTextCodec::gbkToUTF("\xD6\xD0\xFF"));
    EXPECT_EQ("中?", KTextCodec::gbkToUTF("\xD6\xD0\xCE")) << "a cut character";
}
