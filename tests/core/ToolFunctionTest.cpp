/*
 * Runs the static helpers of TToolFunction on fixed inputs and compares the results with literals.
 * The text helpers are driven by local tables of cases, where a loop feeds each row to the helper
 * and streams the input into the failure message, so one bad row does not hide the others. Helpers
 * that may have no answer return an optional, and the tests tell an absent result from an empty or
 * zero one. The node and log tests create a ClientHarness first, because its log is what they read
 * afterwards. The input checks go through both TToolFunction and Regexp, which have to agree.
 */
#include <gtest/gtest.h>

#include "core/Regexp.h"
#include "core/TToolFunction.h"
#include "platform/ui/XoUIContainer.h"
#include "testkit/ClientHarness.h"

using T = TToolFunction;

// The separator is matched literally, and empty pieces are kept, so n separators give n + 1
// pieces: "a::b::" has two and yields "a", "b" and "". Empty text still gives one empty piece, and
// an empty separator gives the whole text back as one piece.
TEST(ToolFunction, Split) {
    struct Case {
        const char* text;
        const char* sep;
        std::vector<std::string> pieces;
    } cases[] = {
        {"10-9-TSceneLogin:Parse_ACCOUNT_LoginOk-isb", "-", {"10", "9", "TSceneLogin:Parse_ACCOUNT_LoginOk", "isb"}},
        {"abc", "-", {"abc"}},
        {"", "-", {""}},
        {"a--b", "-", {"a", "", "b"}},
        {"a-", "-", {"a", ""}},
        {"-a", "-", {"", "a"}},
        {"a::b::", "::", {"a", "b", ""}},
        {"a.b", ".", {"a", "b"}},  // plain text, not a pattern
        {"abc", "", {"abc"}},
    };
    for (auto& c : cases) EXPECT_EQ(T::Split(c.text, c.sep), c.pieces) << c.text << " at " << c.sep;
}

// Commas go between groups of three digits counted from the right, and the minus sign is not a
// digit. The rows with three and six digits after a minus guard this: -123456 must become
// "-123,456", without a comma right after the sign.
TEST(ToolFunction, NumToMoneyStyleString) {
    struct Case {
        long long n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {100000, "100,000"},
        {-123, "-123"},
        {-1000, "-1,000"},
        {-1234, "-1,234"},
        {-123456, "-123,456"},
        {-12, "-12"},
        {12345, "12,345"},
        {99999999999999LL, "99,999,999,999,999"},
    };
    for (auto& c : cases) EXPECT_EQ(T::numToMoneyStyleString(c.n), c.text) << c.n;
}

TEST(ToolFunction, ReverseString) {
    EXPECT_EQ(T::reverseString("abc"), "cba");
    EXPECT_EQ(T::reverseString(""), "");
    // The length is passed explicitly because a string built from a plain literal would end at the
    // zero byte. The reversal has to cover all three characters, the zero included.
    EXPECT_EQ(T::reverseString(std::string("a\0b", 3)), std::string("b\0a", 3));
}

TEST(ToolFunction, DecodeVersion) {
    struct Case {
        const char* v;
        // The parts stay text. Whoever orders versions by them has to convert first, since "10"
        // sorts before "9" as text.
        std::array<std::string, 3> parts;
    } cases[] = {
        {"3.0.1", {"3", "0", "1"}}, {"3.0.10", {"3", "0", "10"}}, {"1.2.3.4", {"1", "2", "3.4"}},
        {"..", {"", "", ""}},       {"1.2", {"1", "2", ""}},      {"7", {"7", "", ""}},
    };
    for (auto& c : cases) EXPECT_EQ(T::decodeVersion(c.v), c.parts) << c.v;
}

// Below 24 the hours are shown as they are; from 24 on they become whole days, rounded down: 47 /
// 24 gives 1 day and 48 / 24 gives 2. The value -1 is a special case with a word of its own, while
// 0 is an ordinary count of hours.
TEST(ToolFunction, ItemHourToTimeString) {
    struct Case {
        int h;
        const char* text;
    } cases[] = {{-1, "永久"}, {0, "0小时"}, {1, "1小时"}, {23, "23小时"},
                 {24, "1天"},  {47, "1天"},  {48, "2天"},  {720, "30天"}};
    for (auto& c : cases) EXPECT_EQ(T::ItemHourToTimeString(c.h), c.text) << c.h;
}

// Each of the four fields is found or missed by itself, so one malformed part need not empty the
// rest: "03-07 09:5" still yields minute 5. Text around a matching date is ignored.
TEST(ToolFunction, DateText) {
    using O = std::optional<int>;
    struct Case {
        const char* text;
        // An empty brace in a row means the field must be absent. That differs from 0, so a parser
        // that filled gaps with zero would fail those rows.
        O month, day, hour, min;
    } cases[] = {
        {"03-07 09:05", 3, 7, 9, 5},           {"12-31 23:59", 12, 31, 23, 59},
        {"3-07 09:05", 3, {}, {}, {}},  // a one-digit month leaves only the month
        {"x12-31 23:59y", 12, 31, 23, 59},     {"", {}, {}, {}, {}},
        {"no date here", {}, {}, {}, {}},      {"ab-cd ef:gh", {}, {}, {}, {}},
        {"03-07 09:5", {}, {}, {}, 5},          // only the minute's shape fits
        {"99999999999-07 09:05", {}, 7, 9, 5},  // a month too large to hold is absent
    };
    for (auto& c : cases) {
        auto d = T::DateFormatFromStringToDateTableWithFormatString(c.text);
        EXPECT_EQ(d.month, c.month) << c.text;
        EXPECT_EQ(d.day, c.day) << c.text;
        EXPECT_EQ(d.hour, c.hour) << c.text;
        EXPECT_EQ(d.min, c.min) << c.text;
    }
}

// The first argument picks the file name pattern: 0 gives "headIcon" plus the number, 1 gives
// "head" plus the number. The number defaults to 0, and any other first argument tried here, 2 or
// -1, gives no path at all.
TEST(ToolFunction, GetIcon) {
    EXPECT_EQ(T::getIcon(0, 12), "headIcon/headIcon12.png");
    EXPECT_EQ(T::getIcon(1, 12), "headIcon/head12.png");
    EXPECT_EQ(T::getIcon(0), "headIcon/headIcon0.png");
    EXPECT_EQ(T::getIcon(1), "headIcon/head0.png");
    EXPECT_EQ(T::getIcon(2, 12), std::nullopt);
    EXPECT_EQ(T::getIcon(-1), std::nullopt);
}

namespace {
// Stands in for a list type: createTableFromVector is a template, and size() and get() are what
// this type offers it.
struct FakeList {
    std::vector<int> v;
    int size() const { return (int)v.size(); }
    // The index is not checked, so the copying loop must stop before size().
    int get(int i) const { return v[i]; }
};
}  // namespace

TEST(ToolFunction, CreateTableFromVector) {
    FakeList list{{4, 5, 6}};
    EXPECT_EQ(T::createTableFromVector(&list), (std::vector<int>{4, 5, 6}));
    FakeList empty;
    EXPECT_EQ(T::createTableFromVector(&empty), std::vector<int>{});
    // A null pointer carries no element type, so the template argument is spelled out. The result
    // is absent here, unlike the empty vector that an empty list gives.
    EXPECT_EQ(T::createTableFromVector<FakeList>(nullptr), std::nullopt);
}

TEST(ToolFunction, TranslateNodeSpace) {
    // The elements are built by hand below, so the layouts are not loaded.
    ClientHarness h(ClientHarness::Options{.loadLayouts = false});
    // A 100x100 root; a 50x50 panel at (0.5, 0.5) anchored in its middle; a
    // button at (0.2, 0.4) of the panel.
    auto root = std::make_shared<XoUIContainer>();
    // A fixed size of 100 by 100 makes the relative sizes and positions below resolve to round
    // numbers that do not depend on a window.
    root->setUseAbsSize(true);
    root->setAbsContentSize(100, 100);
    root->setAnchorPoint(0, 0);
    root->setRelativePosition(0, 0);
    // The panel keeps its default position and anchor. Being 50 wide and centred at 50, it starts
    // at 25 on both axes, which is the 25 in the expected values.
    auto panel = std::make_shared<XoUIContainer>();
    panel->setRelativeSize(0.5, 0.5);
    root->addChild(panel);
    auto button = std::make_shared<XoUIContainer>();
    button->setRelativePosition(0.2, 0.4);
    button->setRelativeSize(0.1, 0.1);
    panel->addChild(button);
    auto other = std::make_shared<XoUIContainer>();
    other->setRelativePosition(0.1, 0.1);
    other->setRelativeSize(0.2, 0.2);
    // With the anchor at its corner, this element's own origin lies at (10, 10) of the root, so a
    // translation into it subtracts 10 on each axis.
    other->setAnchorPoint(0, 0);
    root->addChild(other);

    // The translated point is the button's position, not its corner: 0.2 * 50 = 10 and 0.4 * 50 =
    // 20 within the panel, plus the panel's offset of 25. The button's size plays no part.
    auto p = T::translateNodeSpaceToOtherNodeSpace(button.get(), root.get());
    // Stops the test before an empty result is dereferenced.
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->x, 25 + 10);
    EXPECT_DOUBLE_EQ(p->y, 25 + 20);
    // The two elements are in different branches, so the result passes through the space they
    // share: (35, 45) in the root becomes (25, 35) here.
    auto q = T::translateNodeSpaceToOtherNodeSpace(button.get(), other.get());
    ASSERT_TRUE(q);
    EXPECT_DOUBLE_EQ(q->x, 35 - 10);
    EXPECT_DOUBLE_EQ(q->y, 45 - 10);
    // If either element is null the result is empty, not a zero point.
    EXPECT_FALSE(T::translateNodeSpaceToOtherNodeSpace(nullptr, root.get()));
    EXPECT_FALSE(T::translateNodeSpaceToOtherNodeSpace(button.get(), nullptr));
    EXPECT_TRUE(h.logContains("translateNodeSpaceToOtherNodeSpace: the other element is absent"));
}

TEST(ToolFunction, CaculateLabelSize) {
    // The exact measures depend on the font, so this test compares sizes with zero or with one
    // another.
    auto one = T::caculateLabelSize(XoSize{500, 100}, "font", 20, 0, std::string("ab"));
    ASSERT_TRUE(one);
    EXPECT_GT(one->width, 0);
    EXPECT_GT(one->height, 0);
    // A narrow area wraps the text into more lines.
    auto narrow = T::caculateLabelSize(XoSize{20, 100}, "font", 20, 0, std::string("abcdefgh"));
    auto wide = T::caculateLabelSize(XoSize{500, 100}, "font", 20, 0, std::string("abcdefgh"));
    ASSERT_TRUE(narrow && wide);
    EXPECT_GT(narrow->height, wide->height);
    // A font size of zero still gives a result, namely a zero size; a missing area or a missing
    // text gives none.
    EXPECT_EQ(T::caculateLabelSize(XoSize{500, 100}, "font", 0, 0, std::string("ab")), (XoSize{0, 0}));
    EXPECT_FALSE(T::caculateLabelSize(std::nullopt, "font", 20, 0, std::string("ab")));
    EXPECT_FALSE(T::caculateLabelSize(XoSize{500, 100}, "font", 20, 0, std::nullopt));
}

TEST(ToolFunction, InputChecks) {
    // Failure messages print the check as a number counted from Phone = 0 to Account = 8.
    enum Check { Phone, Email, Numbers, Letters, LettersAndNumbers, Blank, Control, Punct, Account };
    struct Case {
        Check check;
        const char* text;
        bool result;
    } cases[] = {
        {Phone, "13800138000", true},
        {Phone, "138001380001", false},
        {Phone, "23800138000", false},
        {Phone, "1380013800a", false},
        {Phone, "", false},
        {Phone, "1380013800", false},
        {Email, "a@b.c", true},
        {Email, "ab@cd.ef", true},
        {Email, "@b.c", false},
        {Email, "a@.c", false},
        {Email, "a@b.", false},
        {Email, "a@bc", false},
        {Email, "a.b@c", false},
        {Email, "@a@b.c", true},
        {Email, "", false},
        {Numbers, "0123", true},
        {Numbers, "", false},
        {Numbers, "12a", false},
        {Numbers, "1 2", false},
        {Letters, "abcXYZ", true},
        {Letters, "", false},
        {Letters, "ab1", false},
        {Letters, "中文", false},
        {LettersAndNumbers, "ab12", true},
        {LettersAndNumbers, "", false},
        {LettersAndNumbers, "ab 12", false},
        {LettersAndNumbers, "ab_12", false},
        {Blank, "a b", true},
        {Blank, "a\tb", true},
        {Blank, "a\nb", true},
        {Blank, "\v", true},
        {Blank, "\f", true},
        {Blank, "\r", true},
        {Blank, "ab", false},
        {Blank, "", false},
        {Blank, "中文", false},
        {Control, "a\x01", false},
        {Control, "", false},
        {Punct, "a!", true},
        {Punct, "a_b", true},
        {Punct, "~", true},
        {Punct, "a b", false},
        {Punct, "ab12", false},
        {Punct, "中文", false},
        {Punct, "\x7f", false},
        {Account, "ab_12", true},
        {Account, "", false},
        {Account, "ab-12", false},
        {Account, "ab 12", false},
    };
    for (auto& c : cases) {
        // Both start as false and the switch has no default. A new check without a case of its own
        // would therefore quietly pass its rows that expect false.
        bool tool = false, re = false;
        switch (c.check) {
            // The comma joins two assignments in one statement, so both results are set before the
            // break.
            case Phone: tool = T::isPhoneNumber(c.text), re = Regexp::isPhoneNumber(c.text); break;
            case Email: tool = T::isEmailAddress(c.text), re = Regexp::isEmailAddress(c.text); break;
            case Numbers: tool = T::isNumbers(c.text), re = Regexp::isNumbers(c.text); break;
            case Letters: tool = T::isLetters(c.text), re = Regexp::isLetters(c.text); break;
            case LettersAndNumbers:
                tool = T::isLettersAndNumbers(c.text), re = Regexp::isLettersAndNumbers(c.text);
                break;
            case Blank: tool = T::isHasBlankChar(c.text), re = Regexp::isHasBlankChar(c.text); break;
            case Control: tool = T::isHasControlChar(c.text), re = Regexp::isHasControlChar(c.text); break;
            case Punct: tool = T::isHasPunctuation(c.text), re = Regexp::isHasPunctuation(c.text); break;
            // This check is called on Regexp alone; the one result fills both variables so that
            // the two comparisons below still apply.
            case Account: tool = re = Regexp::isAccountChar(c.text); break;
        }
        // The quotes make an empty or blank text visible in the message.
        EXPECT_EQ(tool, c.result) << (int)c.check << " \"" << c.text << "\"";
        EXPECT_EQ(re, c.result) << (int)c.check << " \"" << c.text << "\" (Regexp)";
    }
}

// Two bytes per Chinese character go in and UTF-8 comes out. ASCII has the same bytes in both
// encodings and passes through unchanged.
TEST(ToolFunction, GbkToUtf8) {
    EXPECT_EQ(T::gbkToUtf8("\xD6\xD0\xCE\xC4"), "中文");
    EXPECT_EQ(T::gbkToUtf8("abc"), "abc");
    EXPECT_EQ(T::gbkToUtf8(""), "");
}

// The copy is deep for nested tables, but takes only the entries a table holds itself.
TEST(ToolFunction, CopyTable) {
    TSavedValue list = TSavedValue::newTable();
    list.set(1, "a");
    list.set(2, "b");
    TSavedValue proto = TSavedValue::newTable();
    proto.set("inherited", true);
    TSavedValue record = TSavedValue::newTable();
    record.set("name", "x");
    record.set("count", 3);
    record.set("list", list);
    record.setPrototype(proto);

    TSavedValue copy = T::copyTable(record);
    EXPECT_EQ(copy.get("name").toText(), "x");
    EXPECT_EQ(copy.get("count").toInt(), 3);
    EXPECT_EQ(copy.get("list").get(2).toText(), "b");
    // No prototype: its entries are not inherited.
    EXPECT_FALSE(copy.has("inherited"));
    // Shows that the prototype does work on the source, so its absence from the copy comes from
    // the copying.
    EXPECT_TRUE(record.has("inherited"));
    // Changing the copy's list leaves the source's list alone.
    TSavedValue copiedList = copy.get("list");
    copiedList.set(1, "changed");
    // Putting the list back makes the check on the copy hold whether get() hands out a value or a
    // reference to the stored table.
    copy.set("list", copiedList);
    EXPECT_EQ(record.get("list").get(1).toText(), "a");
    EXPECT_EQ(copy.get("list").get(1).toText(), "changed");
    // No table: an empty table.
    TSavedValue empty = T::copyTable(TSavedValue());
    // A value that is no table gives a new empty table, so callers can go on using the result as a
    // table. The number 5 below is treated the same way.
    EXPECT_TRUE(empty.isTable());
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_TRUE(T::copyTable(TSavedValue(5)).isTable());
}

// printself goes down into nested tables, while printselfFirstLayer writes only the opening line
// of a nested table and leaves out what is inside.
TEST(ToolFunction, PrintSelf) {
    ClientHarness h(ClientHarness::Options{.loadLayouts = false});
    TSavedValue inner = TSavedValue::newTable();
    inner.set("deep", 1.5);
    TSavedValue t = TSavedValue::newTable();
    t.set("name", "小明");
    // Number keys and text keys are written in the same brackets.
    t.set(7, true);
    t.set("inner", inner);
    T::printself(t);
    EXPECT_TRUE(h.logContains("[name] = 小明"));
    EXPECT_TRUE(h.logContains("[7] = true"));
    EXPECT_TRUE(h.logContains("[inner] = {"));
    EXPECT_TRUE(h.logContains("[deep] = 1.5"));
    // Without this the "[deep]" line of the first print would still be in the log and fail the
    // negative check below.
    h.clearLog();
    T::printselfFirstLayer(t);
    EXPECT_TRUE(h.logContains("[inner] = {"));
    EXPECT_FALSE(h.logContains("[deep]"));
    h.clearLog();
    T::printself(TSavedValue());
    EXPECT_TRUE(h.logContains("printself: no table"));
}
