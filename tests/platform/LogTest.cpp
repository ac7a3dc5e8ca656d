// Log lines: whatever text they carry, each stays one line and drives no terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/XoLog.h"

namespace {
// Collects log lines for as long as it lives. The sink holds this object's address, so the
// destructor must take it out again; otherwise later lines would go to a dead object.
struct Captured {
    std::vector<std::string> lines;
    Captured() {
        XoLog::setQuiet(true);
        XoLog::setSink([this](XoLogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~Captured() {
        XoLog::setSink(nullptr);
        XoLog::setQuiet(false);
    }
};
}  // namespace

TEST(Log, ControlCharactersInLoggedTextAreShownEscaped) {
    using namespace std::string_literals;
    // The s suffix keeps the text behind the zero byte, where a plain literal would be cut. The
    // bytes c2 9b are U+009B, a control character in UTF-8.
    struct Case {
        std::string text, shown;
    } cases[] = {
        {"plain 答题达人 text", "plain 答题达人 text"},
        {"name\n[X] forged line", "name\\n[X] forged line"},
        {"a\r\tb", "a\\r\\tb"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"nul\0end"s, "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b[31m", "c1 \\u009b[31m"},
        {"\xc2\xa0kept", "\xc2\xa0kept"},  // U+00A0 is no control
    };
    for (const auto& c : cases) {
        Captured log;
        xolog("stand-in call: %s", c.text.c_str());
        XoLog::write(XoLogLevel::Debug, c.text);
        ASSERT_EQ(2u, log.lines.size());
        // %s stops at a zero byte, so for that case only the unformatted line can be compared.
        if (c.text.find('\0') == std::string::npos) {
            EXPECT_EQ("stand-in call: " + c.shown, log.lines[0]);
        }
        EXPECT_EQ(c.shown, log.lines[1]);
        EXPECT_EQ(c.shown, XoLog::printable(c.text));
    }
}
