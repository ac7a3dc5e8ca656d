// The saved-table text: what the writer produces byte for byte, and a reader
// that takes exactly that form and nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/TToolFunction.h"
#include "core/saved/TSavedValue.h"
#include "testkit/ClientHarness.h"

using namespace std::string_literals;

namespace {
// EXPECT is used because the ASSERT macros cannot stand in a function that returns a value. The
// fallback text then makes the caller's comparison fail readably instead of reading an empty
// optional.
std::string written(const TSavedValue& v) {
    auto text = TSavedValue::write(v);
    EXPECT_TRUE(text.has_value());
    return text.value_or("<nothing>");
}

// Entries are set in list order, which is also the order they are written in. The result of set is
// ignored, so a refused key such as NaN would simply be absent.
TSavedValue tableOf(std::initializer_list<TSavedValue::Entry> entries) {
    TSavedValue t = TSavedValue::newTable();
    for (const auto& [k, v] : entries) t.set(k, v);
    return t;
}
}  // namespace

// The form is that of printf's "%.14g". 0.1 + 0.2 is 0.30000000000000004 as a double and rounds to
// 0.3; 1e14 needs fifteen digits and so gets an exponent; 0.0001 is the smallest power of ten
// still written plainly.
TEST(SavedTableText, NumbersAreWrittenAsFourteenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.8, "0.8"},
        {10, "10"},
        {-3, "-3"},
        {0, "0"},
        {1e15, "1e+15"},
        {0.1 + 0.2, "0.3"},
        {99999999999999.0, "99999999999999"},  // below 10^14: no point, no exponent
        {1e14, "1e+14"},
        {1.0 / 3, "0.33333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-2.5, "-2.5"},
        {123456789, "123456789"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, written(TSavedValue(c.value))) << c.value;
}

TEST(SavedTableText, BooleansAndTexts) {
    EXPECT_EQ("true", written(true));
    EXPECT_EQ("false", written(false));
    // A pointer turns into bool more readily than into a class such as std::string, so a value
    // type without a constructor that prevents this would store true for a text literal.
    EXPECT_EQ("\"\"", written(""));
    // The five escapes; every other byte, control bytes and UTF-8 included, as it is.
    EXPECT_EQ("\"a\\\"b\\\\c\\\nd\\re\\000f\"", written("a\"b\\c\nd\re\0f"s));
    // Tab, 0x01, 0x7f and 0xff go out raw. The escaped bytes are the quote, the backslash, the
    // carriage return, the zero byte as \000, and the line feed, which is a backslash followed by
    // a real line feed.
    EXPECT_EQ("\"\t\x01\x7f\xff\"", written("\t\x01\x7f\xff"s));
    EXPECT_EQ("\"你好，世界\"", written("你好，世界"));
    // A zero byte before a digit stays three digits wide so the digit survives.
    EXPECT_EQ("\"\\0007\"", written("\0"
                                    "7"s));
}

TEST(SavedTableText, TablesHaveOneLinePerEntryAndNoFinalLineFeed) {
    EXPECT_EQ("{\n}", written(TSavedValue::newTable()));

    TSavedValue sound = tableOf({{"m_bMusicBackground", true}, {"m_bMusicEffect", false}, {"m_bIsMute", false}});
    EXPECT_EQ("{\n[\"m_bMusicBackground\"]=true,\n[\"m_bMusicEffect\"]=false,\n[\"m_bIsMute\"]=false,\n}",
              written(sound));

    // An inner table ends like any other value, with a comma after its brace; only the outermost
    // brace has none. Depth adds no indentation.
    TSavedValue nested = tableOf({{"list", tableOf({{1, 5}, {2, 7}})}});
    EXPECT_EQ("{\n[\"list\"]={\n[1]=5,\n[2]=7,\n},\n}", written(nested));

    // Boolean keys stand without quotes, and text keys are escaped by the same rules as text
    // values.
    TSavedValue keys = tableOf({{true, "t"}, {false, 0.5}, {"k\"ey\n", 1}});
    EXPECT_EQ("{\n[true]=\"t\",\n[false]=0.5,\n[\"k\\\"ey\\\n\"]=1,\n}", written(keys));
}

// The quotes in the written key are all that separates 1 from "1", so losing them would merge two
// entries into one on reading.
TEST(SavedTableText, NumberAndTextKeysAreKeptApart) {
    TSavedValue t = tableOf({{1, "number"}, {"1", "text"}});
    ASSERT_EQ(2u, t.size());
    EXPECT_EQ("{\n[1]=\"number\",\n[\"1\"]=\"text\",\n}", written(t));

    TSavedValue back = TSavedValue::parse(written(t));
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ("number", back[1].toText());
    EXPECT_EQ("text", back["1"].toText());
    // The boolean true is a third kind of key and must not find the entry stored under the number
    // 1.
    EXPECT_TRUE(back[true].isNone());
}

TEST(SavedTableText, PrototypeEntriesFollowTheTablesOwnAndWinOnReading) {
    TSavedValue proto = tableOf({{"volume", 0.8}, {"name", "default"}});
    TSavedValue t = tableOf({{"volume", 1}});
    ASSERT_TRUE(t.setPrototype(proto));
    EXPECT_EQ(1, t["volume"].toInt()) << "the own entry is read first";
    EXPECT_EQ("default", t["name"].toText()) << "a missing entry comes from the prototype";
    // The size counts own entries only, although looking up "name" also succeeds through the
    // prototype.
    EXPECT_EQ(1u, t.size());

    // The writer puts the prototype's entries behind the own ones without dropping repeated keys.
    // As the later key wins on reading, volume is 1 in memory but 0.8 after a save and a load.
    std::string text = written(t);
    EXPECT_EQ("{\n[\"volume\"]=1,\n[\"volume\"]=0.8,\n[\"name\"]=\"default\",\n}", text);
    TSavedValue back = TSavedValue::parse(text);
    EXPECT_DOUBLE_EQ(0.8, back["volume"].toNumber()) << "the key written twice reads as the prototype's";
    EXPECT_EQ("default", back["name"].toText());
    // The text has no mark for a prototype: its entries come back as plain own entries and the
    // link is gone.
    EXPECT_TRUE(back.prototype().isNone());
}

TEST(SavedTableText, ThePrototypeIsASnapshot) {
    TSavedValue proto = tableOf({{"a", 1}});
    TSavedValue t = TSavedValue::newTable();
    // The prototype's content is taken over at this moment; changing proto afterwards has no
    // effect on t, which still reads 1.
    t.setPrototype(proto);
    proto.set("a", 2);
    EXPECT_EQ(1, t["a"].toInt());
    TSavedValue copy = t;
    copy.set("b", 3);
    EXPECT_TRUE(t["b"].isNone()) << "a copy of a table is a value of its own";
}

// One value that cannot be saved, at whatever depth these cases place it, refuses the whole text,
// and the reason names the inner value and not the table around it.
TEST(SavedTableText, ValuesThatCannotBeSavedGiveNothingWithTheReason) {
    struct Case {
        TSavedValue value;
        const char* error;
    } cases[] = {
        {TSavedValue::hostFunction(), "can not serialize a function type."},
        {tableOf({{"cb", TSavedValue::hostFunction()}}), "can not serialize a function type."},
        {tableOf({{"deep", tableOf({{1, TSavedValue::hostObject()}})}}), "can not serialize a userdata type."},
        {TSavedValue(std::numeric_limits<double>::infinity()), "can not serialize a non-finite number."},
        {tableOf({{"x", std::nan("")}}), "can not serialize a non-finite number."},
        // A key the reader could not take back would make the whole file read as nothing.
        {tableOf({{std::numeric_limits<double>::infinity(), 1}}), "can not serialize a non-finite number."},
        {tableOf({{"in", tableOf({{-std::numeric_limits<double>::infinity(), true}})}}),
         "can not serialize a non-finite number."},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TSavedValue::write(c.value, &error).has_value());
        EXPECT_EQ(c.error, error);
    }
    // Prototype entries are written too, so they are checked like own ones, even when the table
    // itself is empty.
    TSavedValue withBadPrototype = TSavedValue::newTable();
    withBadPrototype.setPrototype(tableOf({{"f", TSavedValue::hostFunction()}}));
    EXPECT_FALSE(TSavedValue::write(withBadPrototype).has_value());
    EXPECT_FALSE(TSavedValue::write(TSavedValue()).has_value()) << "no value has no text";
}

TEST(SavedTableText, SerializeLogsWhyItGaveNothing) {
    // The harness is there to capture the log: write hands its reason back through a pointer,
    // while serialize reports it only in the log.
    ClientHarness h;
    EXPECT_FALSE(TToolFunction::serialize(tableOf({{"f", TSavedValue::hostFunction()}})).has_value());
    EXPECT_TRUE(h.logContains("can not serialize a function type."));
}

TEST(SavedTableText, EveryKindReadsBackAsItWasWritten) {
    TSavedValue record = tableOf({
        {"escapes", "q\" b\\ lf\n cr\r nul\0 end"s},
        {"chinese", "无法链接服务器,请稍后重试!"},
        {"bytes", "\x01\x02\t\x7f\x80\xfe\xff"s},
        {"empty", ""},
        {"sum", 0.1 + 0.2},
        {"big", 123456789012.0},
        {"negative", -42},
        {"tiny", 1.5e-300},
        {"minusZero", -0.0},
        {"flag", true},
        {"off", false},
        {"emptyTable", TSavedValue::newTable()},
        {7, tableOf({{1, tableOf({{"deep", "yes"}})}, {2.5, "half"}})},
        {true, "bool key"},
    });
    std::string text = written(record);
    TSavedValue back = TSavedValue::parse(text);
    ASSERT_TRUE(back.isTable()) << text;
    EXPECT_EQ(record["escapes"].toText(), back["escapes"].toText());
    EXPECT_EQ("无法链接服务器,请稍后重试!", back["chinese"].toText());
    EXPECT_EQ(record["bytes"].toText(), back["bytes"].toText());
    // An exact comparison works here: the sum was written as "0.3", and reading that gives the
    // same double as the literal.
    EXPECT_EQ(0.3, back["sum"].toNumber());
    EXPECT_TRUE(back["emptyTable"].isTable());
    EXPECT_EQ(0u, back["emptyTable"].size()) << "an empty table reads back as a table, not as nothing";
    EXPECT_EQ("yes", back[7][1]["deep"].toText());
    EXPECT_EQ(record.size(), back.size());
    // Apart from the sum (rounded to 14 digits) the record comes back equal.
    record.set("sum", 0.3);
    EXPECT_EQ(record, back);
    // Equal text also shows that the order of entries survived and that a second rounding to
    // fourteen digits changes nothing.
    EXPECT_EQ(text, written(back)) << "written again, the text is the same";
}

TEST(SavedTableText, TheReaderAllowsBlanksBetweenTokensAndTheLaterKeyWins) {
    // Four entries but three keys: "a" appears twice and keeps 2, and -1.5e2 under false is -150.
    // Blanks may also stand before and after the whole value.
    TSavedValue t =
        TSavedValue::parse(" \t\r\n{ [ \"a\" ] = 1 ,\r\n\t[\"a\"]\n=\n2\n,[ 3 ]=  { } , [false]=-1.5e2,}  \n");
    ASSERT_TRUE(t.isTable());
    EXPECT_EQ(2, t["a"].toInt());
    EXPECT_TRUE(t[3].isTable());
    EXPECT_EQ(-150, t[false].toInt());
    EXPECT_EQ(3u, t.size());

    // Decimal escapes take up to three digits: in \65\0661 the first gives 65, "A", the second
    // stops after 066, "B", and the 1 is ordinary text. Leading zeros in 007 do not make it octal.
    struct Case {
        const char* text;
        TSavedValue value;
    } scalars[] = {
        {"true", true}, {"false", false},          {"-0.5", -0.5},     {".5", 0.5}, {"5E+2", 500}, {"1e-2", 0.01},
        {"007", 7},     {"\"\\65\\0661\"", "AB1"}, {"\"\\\n\"", "\n"},
    };
    for (const auto& c : scalars) EXPECT_EQ(c.value, TSavedValue::parse(c.text)) << c.text;
}

TEST(SavedTableText, TheReaderRefusesEveryDeparture) {
    // The number cases mark the edges of the format: .5 is read but "1." is not, and 1e999 is
    // refused because it overflows to infinity. Byte escapes end at 255, so \256 is refused.
    const std::string damaged[] = {
        "",
        " \n\t ",
        "{",
        "}",
        "{\n[\"a\"]=1\n}",         // no comma after the last entry
        "{\n[\"a\"]=1,\n}x",       // text after the value
        "{\n[\"a\"]=1,\n}\n{\n}",  // two values
        "{\n[\"a\"]=1,,\n}",
        "{\n[\"a\"=1,\n}",
        "{\n\"a\"]=1,\n}",
        "{\na=1,\n}",  // bare names are no keys
        "{\n[\"a\"]1,\n}",
        "{\n[\"a\"]==1,\n}",
        "{\n[\"a\"]=,\n}",
        "{\n[{\n}]=1,\n}",  // a table is no key
        "{\n[nil]=1,\n}",
        "{\n[\"a\"]=nil,\n}",
        "{\n[\"a\"]=True,\n}",
        "{\n[\"a\"]=truex,\n}",
        "{\n[\"a\"]=\"x\",\n}--",
        "{\n[\"a\"]=1;\n}",
        "{\n[\"a\"]=print(1),\n}",  // never run as code
        "return {\n}",
        "{\f}",  // only space, tab, CR and LF are blanks
        "\v{\n}",
        "+1",
        "1.",
        "-",
        "-.",
        ".",
        "1e",
        "1e+",
        "0x10",
        "1.5.5",
        "--1",
        "1e999",
        "-1e400",
        "inf",
        "nan",
        "\"abc",
        "\"a\nb\"",
        "\"a\rb\"",
        "\"\\q\"",
        "\"\\x41\"",
        "\"\\256\"",
        "\"\\999\"",
        "\"\\\"",
        "\"\\",
        "'a'",
        "[[a]]",
        "{\n[\"a\"]=\"b\"\",\n}",
    };
    for (const auto& text : damaged) EXPECT_TRUE(TSavedValue::parse(text).isNone()) << "read: " << text;
}

TEST(SavedTableText, EveryTruncationOfAValidFileReadsAsNothing) {
    TSavedValue record = tableOf({
        {"serviceName", "一区 \"新\"\\服\n"},
        {"port", 8081},
        {"ratio", -0.125},
        {"open", true},
        {1, tableOf({{"nested", tableOf({{2, false}})}})},
        {"nul",
         "a\0"
         "12"s},
    });
    std::string text = written(record);
    ASSERT_EQ(record, TSavedValue::parse(text));
    // The loop stops one byte short of the full text. It holds because the closing brace is the
    // last byte; with a final line feed in the written form, the cut just before it would still be
    // a complete table and the test would fail.
    for (size_t n = 0; n < text.size(); ++n)
        EXPECT_TRUE(TSavedValue::parse(std::string_view(text).substr(0, n)).isNone()) << "first " << n << " bytes";
}

TEST(SavedTableText, NestingBeyondTheLimitIsRefused) {
    // Depth counts the outermost table as 1: nested(1) is just "{\n}", and nested(3) has two
    // opening lines, the empty table, and two closings.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 1; i < depth; ++i) s += "{\n[1]=";
        s += "{\n}";
        for (int i = 1; i < depth; ++i) s += ",\n}";
        return s;
    };
    // The limit is inclusive: exactly kMaxDepth levels are read, one more refuses the whole text.
    EXPECT_TRUE(TSavedValue::parse(nested(TSavedValue::kMaxDepth)).isTable());
    EXPECT_TRUE(TSavedValue::parse(nested(TSavedValue::kMaxDepth + 1)).isNone());
}

TEST(SavedTableText, TheToolFunctionsAreTheWriterAndTheReader) {
    TSavedValue t = tableOf({{"k", "v"}});
    EXPECT_EQ(TSavedValue::write(t), TToolFunction::serialize(t));
    EXPECT_EQ(t, TToolFunction::unserialize(std::string("{\n[\"k\"]=\"v\",\n}")));
    // An absent text passes through as none, so the result of readFileToString can be handed over
    // without a check in between.
    EXPECT_TRUE(TToolFunction::unserialize(std::optional<std::string>()).isNone());
    EXPECT_TRUE(TToolFunction::unserialize(std::string_view("")).isNone());
}

TEST(SavedTableText, ReadingsFallBackForOtherKinds) {
    TSavedValue t = tableOf({{"n", 3.9}, {"s", "x"}, {"huge", 1e300}});
    // The fraction is cut off, not rounded. A number too large for int is held at the limit, since
    // converting it directly is undefined in C++.
    EXPECT_EQ(3, t["n"].toInt());
    EXPECT_EQ(std::numeric_limits<int>::max(), t["huge"].toInt());
    // The fallback is returned for a value of another kind as well as for a missing one; texts are
    // not converted to numbers, nor numbers to texts.
    EXPECT_EQ(-1, t["s"].toInt(-1));
    EXPECT_FALSE(t["missing"].toBool());
    EXPECT_TRUE(t["missing"].toBool(true));
    EXPECT_EQ("", t["n"].toText());
    EXPECT_TRUE(TSavedValue(5).get("a").isNone()) << "a number has no entries";
    EXPECT_FALSE(TSavedValue(5).set("a", 1));
    // NaN is not equal even to itself, so an entry under it could not be found again.
    EXPECT_FALSE(t.set(std::nan(""), 1)) << "NaN is no key";
    t.remove("n");
    // Two of the three first entries remain, which also shows that the refused NaN key added
    // nothing.
    EXPECT_EQ(2u, t.size());
    EXPECT_EQ("x", t["s"].toText());
}
