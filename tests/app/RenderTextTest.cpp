/*
 * Checks how text is split into lines, measured and drawn for given font sizes and wrap widths.
 * Line breaking is compared as strings, through a helper that keeps only the text of a laid-out
 * line. The other cases set render against measure, or hand in broken UTF-8, extreme sizes and a
 * missing font. The tests share no engine: each makes its own.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/XoTextEngine.h"
#include "testkit/ClientHarness.h"

namespace {
std::vector<std::string> lines(XoTextEngine& t, const std::string& text, double wrap, int size = 20) {
    std::vector<std::string> v;
    for (auto& l : t.layout(text, size, wrap)) v.push_back(l.text);
    return v;
}
using Lines = std::vector<std::string>;
}  // namespace

TEST(RenderText, TheFontIsTheCjkFontOfTheSystem) {
    XoTextEngine t;
    ASSERT_TRUE(t.available()) << t.fontFile();
    EXPECT_EQ("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", t.fontFile());
}

TEST(RenderText, BreaksChineseAnywhereAndOtherTextAtSpaces) {
    XoTextEngine t;
    // At 20 points every Chinese character of this font is 20 pixels wide.
    EXPECT_EQ((Lines{"一二三", "四五六", "七"}), lines(t, "一二三四五六七", 65));
    EXPECT_EQ((Lines{"hello", "world"}), lines(t, "hello world", 60));
    // A break needs no space where Chinese meets Latin text: three characters take 60 of the 65
    // pixels, so the word moves whole to the next line.
    EXPECT_EQ((Lines{"答对了", "hello"}), lines(t, "答对了hello", 65));
    EXPECT_EQ((Lines{"一行", "", "三行"}), lines(t, "一行\n\n三行", 0));
    EXPECT_EQ((Lines{"一二三四五六七"}), lines(t, "一二三四五六七", 0)) << "no wrap width: one line";
    EXPECT_TRUE(lines(t, "", 0).empty());
}

TEST(RenderText, ClosingPunctuationStaysWithItsLine) {
    XoTextEngine t;
    // "好吗？" does not fit in 45 pixels; the question mark takes "吗" with it.
    EXPECT_EQ((Lines{"好", "吗？"}), lines(t, "好吗？", 45));
}

TEST(RenderText, AWordLongerThanTheLineIsCut) {
    XoTextEngine t;
    auto v = lines(t, "abcdefghijklmnopqrstuvwxyz", 50);
    EXPECT_GT(v.size(), 2u);
    std::string joined;
    for (auto& l : v) joined += l;
    EXPECT_EQ("abcdefghijklmnopqrstuvwxyz", joined);
    for (auto& l : t.layout("abcdefghijklmnopqrstuvwxyz", 20, 50)) EXPECT_LE(l.width, 55) << l.text;
}

TEST(RenderText, BadUtf8IsDrawnWithReplacementCharacters) {
    XoTextEngine t;
    // In order: a byte UTF-8 does not use, a three-byte sequence cut after two, an overlong slash,
    // the surrogate U+D800, and U+110000, one past the last code point.
    const std::string bad[] = {"\xff", "a\xe4\xb8", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    for (auto& s : bad) {
        auto v = lines(t, s, 0);
        ASSERT_EQ(1u, v.size());
        EXPECT_NE(std::string::npos, v[0].find("\xef\xbf\xbd")) << "bytes: " << s.size();
        SDL_Surface* surface = t.render(s, 20, 0, {});
        EXPECT_TRUE(surface);
        SDL_FreeSurface(surface);
    }
}

TEST(RenderText, MeasureMatchesWhatIsRendered) {
    XoTextEngine t;
    for (double wrap : {0.0, 50.0}) {
        XoTextEngine::Style st;
        // measure takes no style, so the stroke is set to zero before the two sizes are compared.
        st.strokeSize = 0;
        SDL_Surface* s = t.render("一二三四五六", 20, wrap, st);
        ASSERT_TRUE(s);
        XoSize m = t.measure("一二三四五六", 20, wrap);
        EXPECT_EQ(s->w, (int)m.width) << wrap;
        EXPECT_EQ(s->h, (int)m.height) << wrap;
        SDL_FreeSurface(s);
    }
    EXPECT_EQ((XoSize{0, 0}), t.measure("", 20, 0));
    EXPECT_EQ(nullptr, t.render("", 20, 0, {}));
}

TEST(RenderText, SizesAreKeptInBounds) {
    XoTextEngine t;
    EXPECT_GT(t.measure("好", -5, 0).width, 0);
    // The size is cut to kMaxFontSize; a Chinese character is about as wide as the size, and a
    // tenth is allowed on top.
    EXPECT_LE(t.measure("好", 1 << 20, 0).width, XoTextEngine::kMaxFontSize * 1.1);
}

TEST(RenderText, AMissingFontIsLoggedOnceAndDrawsNothing) {
    // Made before the engine, so that a message logged while the engine is constructed is counted
    // too.
    ClientHarness h;
    XoTextEngine t("/nonexistent/font.ttf");
    EXPECT_FALSE(t.available());
    EXPECT_TRUE(t.layout("好", 20, 0).empty());
    EXPECT_EQ(nullptr, t.render("好", 20, 0, {}));
    EXPECT_EQ(1, h.logCount("/nonexistent/font.ttf"));
}
