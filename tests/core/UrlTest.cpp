/*
 * Checks URL query text going out and coming in. The static helpers escape, unescape and split
 * text with no state, while encode, decode, parse and get remember their last work in the TUrl
 * object. The fixture tests mostly use the shared instance, expect its memory to be empty at the
 * start, and depend on the order of their calls.
 */
#include <gtest/gtest.h>

#include "core/TUrl.h"
#include "testkit/ClientHarness.h"

// Escaping works on UTF-8 bytes, so one Chinese character becomes three %XX groups. Space becomes
// +, which is why a literal + has to become %2B.
TEST(Url, Escape) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"abcXYZ019", "abcXYZ019"},           {".-_*", ".-_*"}, {"a b", "a+b"},      {"a+b", "a%2Bb"},
        {"me@host/p:1", "me%40host%2Fp%3A1"}, {"~!", "%7E%21"}, {"中", "%E4%B8%AD"}, {"", ""},
    };
    for (auto& c : cases) EXPECT_EQ(TUrl::escape(c.in), c.out) << c.in;
}

// Hex digits of either case are accepted. A % without two hex digits after it stays as it is, so
// "100%" and "%zz" come back unchanged.
TEST(Url, Unescape) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a+b%2Bc", "a b+c"}, {"%e4%b8%ad", "中"}, {"%E4%B8%AD", "中"}, {"100%", "100%"},
        {"%4", "%4"},         {"%zz", "%zz"},      {"%2", "%2"},        {"%252B", "%2B"},  // one pass only
    };
    for (auto& c : cases) EXPECT_EQ(TUrl::unescape(c.in), c.out) << c.in;
}

// A pair needs a non-empty key and a non-empty value, neither holding = or &. In "k=v=w" the
// leftover "=w" has no key and is dropped; in "=x=y" the leading = is skipped and x=y is found.
TEST(Url, FindPairs) {
    using P = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* text;
        P pairs;
    } cases[] = {
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"a=&b=2", {{"b", "2"}}},
        {"=1&b=2", {{"b", "2"}}},
        {"novalue&b=2", {{"b", "2"}}},
        {"a==1", {}},
        {"k=v=w", {{"k", "v"}}},
        {"=x=y", {{"x", "y"}}},
        {"&&a=1&&", {{"a", "1"}}},
        {"", {}},
        {"nothing", {}},
        {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
    };
    for (auto& c : cases) {
        P got;
        for (auto& [k, v] : TUrl::findPairs(c.text)) got.emplace_back(k, v);
        EXPECT_EQ(got, c.pairs) << c.text;
    }
}

class UrlCodec : public ::testing::Test {
protected:
    ClientHarness h{ClientHarness::Options{.loadLayouts = false}};
};

TEST_F(UrlCodec, EncodeTextAndItsMemory) {
    TUrl& url = TUrl::getInstance();
    // The empty feature field at the end is no pair, so it is missing from the expected text.
    std::string q = "serviceId=3&serviceName=Quiz One&playerId=77&playerName=小明&feature=";
    std::string expected = "serviceId=3&serviceName=Quiz+One&playerId=77&playerName=%E5%B0%8F%E6%98%8E";
    EXPECT_EQ(url.encode(q), expected);
    EXPECT_EQ(url.enold, q);
    EXPECT_EQ(url.en, expected);
    // Checked before the repeat, so that the log line found afterwards can only come from the
    // second call.
    EXPECT_FALSE(h.logContains("TUrl:encode have cache"));
    EXPECT_EQ(url.encode(q), expected);
    EXPECT_TRUE(h.logContains("TUrl:encode have cache"));
    EXPECT_EQ(url.encode("mail=a@b&c"), "mail=a%40b");
    EXPECT_EQ(url.encode("none"), "");
}

TEST_F(UrlCodec, EncodeTable) {
    TUrl& url = TUrl::getInstance();
    TUrl::Table t = {{"serviceId", 3LL}, {"serviceName", std::string("a b+c")}, {"rate", 0.5}};
    EXPECT_EQ(url.encode(t), "serviceId=3&serviceName=a+b%2Bc&rate=0.5");
    EXPECT_FALSE(url.enold);  // the text memory is left alone
}

TEST_F(UrlCodec, DecodeAndParse) {
    TUrl& url = TUrl::getInstance();
    EXPECT_EQ(url.decode(std::nullopt), std::nullopt);
    EXPECT_EQ(url.parse(), std::nullopt);
    EXPECT_EQ(url.get("a"), std::nullopt);

    auto d = url.decode("name=a+b%2Bc&x%20y=1&name=z");
    ASSERT_TRUE(d);
    // The same key twice: the later value stays, both pairs are counted; keys are not unescaped.
    EXPECT_EQ(url.len, 3);
    EXPECT_EQ(url.get("name"), "z");
    EXPECT_EQ(url.get("x%20y"), "1");
    EXPECT_EQ(url.get("missing"), std::nullopt);
    // Only two pairs are left in the text although len is 3, because both name values share one
    // key.
    EXPECT_EQ(*d, "name=z&x%20y=1");

    auto d2 = url.decode("name=a+b%2Bc");
    EXPECT_EQ(d2, "name=a b+c");
    EXPECT_EQ(url.get("name"), "a b+c");
    EXPECT_EQ(url.decode(std::nullopt), "name=a b+c");

    // Decoding the same text again gives the same text and the same pairs.
    EXPECT_EQ(url.decode("name=a+b%2Bc"), "name=a b+c");
    EXPECT_TRUE(h.logContains("TUrl:decode have cache"));
    auto m = url.parse("name=a+b%2Bc");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->at("name"), "a b+c");
    EXPECT_EQ(url.parse("name=a+b%2Bc"), m);
}

TEST_F(UrlCodec, DecodeWithoutPairs) {
    TUrl& url = TUrl::getInstance();
    ASSERT_TRUE(url.decode("k=v"));
    // A failed decode empties the pairs but keeps old, so a match on old alone does not prove that
    // the pairs are still there.
    EXPECT_EQ(url.decode("no pairs here"), std::nullopt);
    EXPECT_EQ(url.get("k"), std::nullopt);
    EXPECT_EQ(url.parse(), std::nullopt);
    EXPECT_EQ(url.parse("no pairs here"), std::nullopt);
    // The memory of the last good decode stays.
    EXPECT_EQ(url.old, "k=v");
    EXPECT_EQ(url.decode(std::nullopt), "k=v");
    // And decoding that text again gives its pairs back, not the empty ones.
    EXPECT_EQ(url.decode("k=v"), "k=v");
    EXPECT_EQ(url.get("k"), "v");
    auto m = url.parse("k=v");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->size(), 1u);
}

// Decoding on a separate object must leave the shared instance without pairs or remembered text.
TEST_F(UrlCodec, OwnCodecsHaveOwnMemory) {
    TUrl mine;
    ASSERT_TRUE(mine.decode("a=1"));
    EXPECT_EQ(mine.get("a"), "1");
    EXPECT_EQ(TUrl::getInstance().get("a"), std::nullopt);
    EXPECT_EQ(TUrl::getInstance().decode(std::nullopt), std::nullopt);
}
