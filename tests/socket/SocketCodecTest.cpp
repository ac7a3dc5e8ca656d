// The wire codec on its own: frames, field writing and decoding, ids, limits.
#include <gtest/gtest.h>

#include <climits>

#include "platform/socket/KProtocolSender.h"
#include "platform/socket/XoWireCodec.h"
#include "testkit/ClientHarness.h"

namespace {
// Gives two lowercase digits for each byte. The loop variable is unsigned so that 0xe5 splits into
// 14 and 5; as a signed char it could be negative and index before the table.
std::string hex(const std::string& s) {
    static const char* d = "0123456789abcdef";
    std::string h;
    for (unsigned char c : s) {
        h += d[c >> 4];
        h += d[c & 15];
    }
    return h;
}

// Feeds the stream to one reader in pieces that end at the given offsets, then feeds what is left.
// The cuts must ascend and stay within the stream, because each piece's length is cut minus from,
// in unsigned arithmetic. Cuts of {3, 8} on 10 bytes give pieces of 3, 5 and 2. Repeated cuts give
// an empty piece.
std::vector<XoFrame> readAll(const std::string& stream, const std::vector<size_t>& cuts, bool* failed = nullptr) {
    XoFrameReader r;
    std::vector<XoFrame> out;
    size_t from = 0;
    auto drain = [&] {
        XoFrame f;
        while (r.next(f)) out.push_back(f);
    };
    for (size_t cut : cuts) {
        r.feed(stream.data() + from, cut - from);
        drain();
        from = cut;
    }
    r.feed(stream.data() + from, stream.size() - from);
    drain();
    if (failed) *failed = r.failed();
    return out;
}

bool sameFrames(const std::vector<XoFrame>& a, const std::vector<XoFrame>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].mainId != b[i].mainId || a[i].subId != b[i].subId || a[i].body != b[i].body) return false;
    return true;
}

// High byte first, as the frame length is sent: 31 becomes 00 00 00 1f. The braces build the
// string from four characters, so zero bytes are kept.
std::string u32(uint32_t v) { return {(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v}; }
}  // namespace

TEST(SocketCodec, SenderWritesTheDocumentedBytes) {
    auto s = KProtocolSender::create(1, 10);
    ASSERT_TRUE(s);
    s->writeInt(-2);
    s->writeString("好");
    s->writeBoolean(true);
    auto ints = XoVectorInt::create();
    ints.push(1);
    ints.push(258);
    s->writeInts(ints);
    auto texts = XoVectorString::create();
    texts.push("a");
    texts.push("");
    s->writeStrings(texts);
    // length 31 = 4 (ids) + 4 + 2+3 + 1 + 2+8 + 2+3+2
    EXPECT_EQ(
        "0000001f"
        "0001000a"
        "fffffffe"
        "0003e5a5bd"
        "01"
        "0002"
        "00000001"
        "00000102"
        "0002"
        "000161"
        "0000",
        hex(s->frame()));

    // The body starts after the length and the ids, so decoding begins straight at the first
    // field. The list types take two letters, which makes seven letters for five fields.
    XoMessageFields f;
    ASSERT_EQ(XoDecodeStatus::Ok, xoDecodeFields(s->body(), "isbvivs", f));
    EXPECT_EQ("isbvivs", f.types());
    EXPECT_EQ(-2, f.getInt(0));
    EXPECT_EQ("好", f.getString(1));
    EXPECT_TRUE(f.getBool(2));
    EXPECT_EQ(ints, f.getIntList(3));
    EXPECT_EQ(texts, f.getStringList(4));
}

TEST(SocketCodec, EveryKindOfFieldSurvivesARoundTripAtItsLimits) {
    XoMessageFields in;
    in.addInt(INT32_MIN);
    in.addInt(INT32_MAX);
    in.addSmall(-128);
    in.addSmall(127);
    in.addBool(false);
    in.addString(std::string(XoWire::kMaxText, 'x'));
    in.addString("");
    in.addIntList({});
    in.addStringList({"一", "", "three"});
    in.addBoolList({true, false, true});
    XoFieldWriter w;
    w.writeFields(in);
    ASSERT_TRUE(w.ok()) << w.error();
    // The empty list still leaves its vi in the type string, so the field positions after it do
    // not shift.
    EXPECT_EQ("iittbssvivsvb", w.types());
    XoMessageFields out;
    size_t used = 0;
    ASSERT_EQ(XoDecodeStatus::Ok, xoDecodeFields(w.bytes(), w.types(), out, &used));
    EXPECT_EQ(in, out);
    // Decoding accepts bytes after the last field, so the count of used bytes is what shows that
    // none were left over.
    EXPECT_EQ(w.bytes().size(), used);
}

TEST(SocketCodec, ValuesTheWireCannotCarrySpoilTheMessage) {
    ClientHarness h;
    struct Case {
        const char* what;
        std::function<void(KProtocolSender&)> write;
    };
    std::vector<Case> cases = {
        {"text over 65535 bytes", [](KProtocolSender& s) { s.writeString(std::string(65536, 'a')); }},
        {"list over 65535 entries",
         [](KProtocolSender& s) {
             XoVectorInt v;
             // 65536 is one more than a 16-bit count can hold. The entries take 262144 bytes, well
             // within 1 MiB, so the count is what spoils this message.
             for (int i = 0; i < 65536; ++i) v.push(i);
             s.writeInts(v);
         }},
        {"list text over 65535 bytes", [](KProtocolSender& s) { s.writeStrings({std::string(70000, 'b')}); }},
        {"body over 1 MiB",
         [](KProtocolSender& s) {
             // Each text is at its own limit and allowed; with its 2-byte length it takes 65537
             // bytes, and 17 of them make 1114129, past 1048576.
             for (int i = 0; i < 17; ++i) s.writeString(std::string(65535, 'c'));
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        KProtocolSender s(3, 4);
        s.writeInt(1);
        c.write(s);
        // A good write after the bad one must not make the message valid again.
        s.writeInt(2);
        EXPECT_FALSE(s.isValid());
        EXPECT_FALSE(s.getError().empty());
        // A spoiled message gives no bytes at all, so a frame cut short at the bad field cannot
        // reach the stream.
        EXPECT_TRUE(s.frame().empty());
    }
    KProtocolSender fits(3, 4);
    fits.writeString(std::string(65535, 'a'));
    EXPECT_TRUE(fits.isValid());
}

TEST(SocketCodec, IdsAreNumbersOrDecimalText) {
    ClientHarness h;
    struct Case {
        XoMsgId id;
        bool valid;
        int value;
    };
    // Text is read as plain decimal, so 012 is 12 and not octal 10, and a minus sign or a leading
    // space is refused. The long row of nines is too big for a signed 64-bit number and must be
    // refused rather than wrap into range. The 0 in the invalid rows is filler that is not
    // compared.
    const Case cases[] = {
        {0, true, 0},        {65535, true, 65535},
        {"0", true, 0},      {"65535", true, 65535},
        {"012", true, 12},   {std::string("127"), true, 127},
        {-1, false, 0},      {65536, false, 0},
        {"", false, 0},      {"1a", false, 0},
        {"-1", false, 0},    {" 1", false, 0},
        {"65536", false, 0}, {"99999999999999999999", false, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.id.given());
        EXPECT_EQ(c.valid, c.id.valid());
        if (c.valid) {
            EXPECT_EQ(c.value, c.id.value());
        }
    }
    EXPECT_FALSE(KProtocolSender::create(70000, 1));
    EXPECT_TRUE(h.logContains("message ids 70000/1: not 0..65535"));
    EXPECT_TRUE(KProtocolSender::create("1", "10"));
}

TEST(SocketCodec, FramesReassembleAtEverySplitPoint) {
    // Holds an empty body, a long one and both ends of the id range. The frames take 8, 11, 308
    // and 9 bytes, 336 in all, since each adds 4 bytes of length and 4 of ids to its body.
    std::string stream = xoEncodeFrame(1, 2, "") + xoEncodeFrame(3, 4, "abc") +
                         xoEncodeFrame(65535, 65535, std::string(300, '\xff')) + xoEncodeFrame(0, 0, "z");
    auto whole = readAll(stream, {});
    ASSERT_EQ(4u, whole.size());
    EXPECT_EQ(65535, whole[2].mainId);
    EXPECT_EQ(std::string(300, '\xff'), whole[2].body);
    for (size_t k = 0; k <= stream.size(); ++k) EXPECT_TRUE(sameFrames(whole, readAll(stream, {k}))) << "cut at " << k;
    std::vector<size_t> bytes;
    for (size_t k = 1; k < stream.size(); ++k) bytes.push_back(k);
    EXPECT_TRUE(sameFrames(whole, readAll(stream, bytes))) << "one byte at a time";
    // Every pair of cuts over the short frames.
    std::string small = xoEncodeFrame(1, 2, "") + xoEncodeFrame(3, 4, "abc") + xoEncodeFrame(5, 6, "");
    // 27 bytes give 406 pairs with i up to j; the long stream would give tens of thousands. Equal
    // cuts put an empty feed between two others.
    auto smallWhole = readAll(small, {});
    for (size_t i = 0; i <= small.size(); ++i)
        for (size_t j = i; j <= small.size(); ++j)
            EXPECT_TRUE(sameFrames(smallWhole, readAll(small, {i, j}))) << "cuts " << i << "," << j;
}

// Frames read in place: each body is the reader's bytes, good until its next
// feed, and the reader goes on as the copying one does.
TEST(SocketCodec, FramesReadInPlaceKeepTheirBodiesUntilTheNextFeed) {
    XoFrameReader r;
    const std::string two = xoEncodeFrame(1, 2, "first") + xoEncodeFrame(3, 4, std::string(300, 'x'));
    const std::string rest = xoEncodeFrame(5, 6, "third");
    r.feed(two.data(), two.size());
    r.feed(rest.data(), 3);  // part of the next frame's header
    XoFrameView a, b, c;
    ASSERT_TRUE(r.next(a));
    ASSERT_TRUE(r.next(b));
    EXPECT_FALSE(r.next(c));
    // The failed read consumes nothing: the 3 header bytes stay for the next feed.
    EXPECT_EQ(3u, r.pending());
    EXPECT_EQ("first", a.body);
    EXPECT_EQ(1, a.mainId);
    EXPECT_EQ(std::string(300, 'x'), b.body);
    EXPECT_EQ(4, b.subId);
    // From here a and b may point at moved or overwritten bytes, so both are checked above this
    // feed.
    r.feed(rest.data() + 3, rest.size() - 3);
    ASSERT_TRUE(r.next(c));
    EXPECT_EQ("third", c.body);
    EXPECT_EQ(0u, r.pending());
    // Read out to the end, the reader starts over at the next feed.
    r.feed(two.data(), two.size());
    XoFrame copied;
    ASSERT_TRUE(r.next(copied));
    EXPECT_EQ("first", copied.body);
}

// Lists of integers are read at every length and alignment of their bytes,
// every bit in place.
TEST(SocketCodec, BigEndianIntegersAreReadAtEveryLengthAndAlignment) {
    // The byte values differ within 0x01020304, so a wrong order shows, and 0x80FF7F01 mixes bytes
    // with and without the top bit, so a sign carried from one byte into the next shows too.
    const int32_t values[] = {INT32_MIN, -1, 0, 1, 0x01020304, (int32_t)0x80FF7F01, INT32_MAX, 255, -256, 65536, 7};
    for (size_t n = 0; n <= std::size(values); ++n) {
        for (size_t shift = 0; shift < 4; ++shift) {
            std::string bytes(shift, '\x55');
            for (size_t k = 0; k < n; ++k) {
                const uint32_t v = (uint32_t)values[k];
                for (int b = 3; b >= 0; --b) bytes += (char)(v >> (8 * b));
            }
            // One slot more than asked for, set to 42, catches a write past the end. With n at 0
            // it is the only slot and must stay untouched.
            std::vector<int32_t> got(n + 1, 42);
            xoReadBigEndianInts(reinterpret_cast<const unsigned char*>(bytes.data()) + shift, n, got.data());
            for (size_t k = 0; k < n; ++k) EXPECT_EQ(values[k], got[k]) << n << " entries, entry " << k;
            EXPECT_EQ(42, got[n]) << "nothing past the last";
        }
    }
}

TEST(SocketCodec, ALengthOutsideItsBoundsFailsTheReaderAtOnce) {
    struct Case {
        uint32_t length;
        bool bad;
    };
    // The length counts the 4 bytes of ids, so 4 is an empty body and the least allowed. All ones
    // would be -1 if taken as signed and slip under an upper limit.
    const Case cases[] = {{0, true},
                          {1, true},
                          {3, true},
                          {4, false},
                          {XoWire::kMaxLength, false},
                          {XoWire::kMaxLength + 1, true},
                          {0xFFFFFFFFu, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.length);
        XoFrameReader r;
        std::string before = xoEncodeFrame(7, 8, "ok");
        r.feed(before.data(), before.size());
        std::string len = u32(c.length);
        r.feed(len.data(), len.size());  // only the length word of the second frame
        XoFrame f;
        ASSERT_TRUE(r.next(f)) << "the frame before is still given";
        EXPECT_EQ("ok", f.body);
        EXPECT_FALSE(r.next(f));
        EXPECT_EQ(c.bad, r.failed());
        if (c.bad) {
            EXPECT_EQ(c.length, r.badLength());
            // With the length wrong there is no telling where the next frame starts, so even a
            // well-formed one is ignored.
            std::string more = xoEncodeFrame(1, 1, "");
            r.feed(more.data(), more.size());
            EXPECT_FALSE(r.next(f)) << "nothing after a bad length";
        } else {
            // The length leaves out its own 4 bytes but includes the ids: 4 gives an empty body,
            // and the upper limit gives one 4 bytes smaller than itself.
            std::string body(c.length, '\0');  // ids and the rest of the body
            r.feed(body.data(), body.size());
            ASSERT_TRUE(r.next(f));
            EXPECT_EQ(c.length - 4, f.body.size());
        }
    }
}

TEST(SocketCodec, DecodingChecksEveryReadAgainstTheBytesLeft) {
    auto w = [](std::function<void(XoFieldWriter&)> fn) {
        XoFieldWriter x;
        fn(x);
        return x.bytes();
    };
    std::string isb = w([](XoFieldWriter& x) { x.writeInt(5).writeString("ab").writeBoolean(true); });
    struct Case {
        const char* types;
        std::string body;
        XoDecodeStatus status;
        int fields;  // when Ok
    };
    // A list count is checked against the smallest size its entries could have before they are
    // read. Three integers need 12 bytes and 8 are left; five texts need at least 10 for their
    // lengths and 9 are left; both are BadCount. Running out elsewhere is TooShort. A v must be
    // followed by i, b or s.
    const Case cases[] = {
        {"", "anything", XoDecodeStatus::Ok, 0},
        {"isb", isb, XoDecodeStatus::Ok, 3},
        {"i", isb, XoDecodeStatus::Ok, 1},  // a shorter string reads the leading fields only
        {"is", isb, XoDecodeStatus::Ok, 2},
        {"isbi", isb, XoDecodeStatus::TooShort, 0},
        {"i", "\x00\x00\x01", XoDecodeStatus::TooShort, 0},
        {"t", "", XoDecodeStatus::TooShort, 0},
        {"b", "", XoDecodeStatus::TooShort, 0},
        {"s",
         std::string("\x00\x05"
                     "abcd",
                     6),
         XoDecodeStatus::TooShort, 0},
        {"s",
         std::string("\x00\x04"
                     "abcd",
                     6),
         XoDecodeStatus::Ok, 1},  // ends exactly at the end
        {"vi", std::string("\x00\x02\x00\x00\x00\x01\x00\x00\x00\x02", 10), XoDecodeStatus::Ok, 1},
        {"vi", std::string("\x00\x03\x00\x00\x00\x01\x00\x00\x00\x02", 10), XoDecodeStatus::BadCount, 0},
        {"vb", std::string("\x00\x02\x01", 3), XoDecodeStatus::BadCount, 0},
        {"vs",
         std::string("\x00\x05"
                     "123456789",
                     11),
         XoDecodeStatus::BadCount, 0},
        // The count fits the smallest entries, but a text runs past the end.
        {"vs",
         std::string("\x00\x02\x00\x01"
                     "a\x00\x09"
                     "b",
                     8),
         XoDecodeStatus::TooShort, 0},
        {"vi", std::string("\x00", 1), XoDecodeStatus::TooShort, 0},
        {"vi", std::string("\x00\x00", 2), XoDecodeStatus::Ok, 1},
        {"x", isb, XoDecodeStatus::BadTypes, 0},
        {"v", isb, XoDecodeStatus::BadTypes, 0},
        {"vt", isb, XoDecodeStatus::BadTypes, 0},
        {"vv", isb, XoDecodeStatus::BadTypes, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.types + "\" on " + hex(c.body));
        XoMessageFields f;
        EXPECT_EQ(c.status, xoDecodeFields(c.body, c.types, f));
        if (c.status == XoDecodeStatus::Ok) {
            EXPECT_EQ(c.fields, f.size());
        }
    }
}

TEST(SocketCodec, AccessorsGiveDefaultsWithAnErrorLineForAWrongIndexOrType) {
    ClientHarness h;
    XoMessageFields f(2, 9);
    f.addInt(7);
    f.addSmall(-3);
    f.addString("x");
    f.addIntList({4, 5});
    EXPECT_EQ(7, f.getInt(0));
    EXPECT_EQ(-3, f.getInt(1)) << "a small integer reads as an integer";
    // Reading a small integer through getInt is allowed and logs nothing; the six wrong reads that
    // follow log one line each.
    EXPECT_EQ(0, h.logCount("message 2/9"));
    EXPECT_EQ(0, f.getInt(2));
    EXPECT_EQ("", f.getString(0));
    EXPECT_FALSE(f.getBool(-1));
    EXPECT_EQ(0, f.getIntList(9).size());
    EXPECT_EQ(0, f.getStringList(3).size());
    EXPECT_EQ(0, f.getBoolList(3).size());
    EXPECT_EQ(6, h.logCount("message 2/9"));
    EXPECT_EQ("vi", f.typeAt(3));
    EXPECT_EQ("", f.typeAt(4));

    const XoVectorInt& list = f.getIntList(3);
    EXPECT_EQ(5, list.get(1));
    EXPECT_EQ(0, list.get(2));
    EXPECT_EQ(0, list.get(-1));
    XoVectorString texts{"a"};
    EXPECT_EQ("", texts.get(1));
    EXPECT_EQ(3, h.logCount("list index"));
}

TEST(SocketCodec, ExactDecodingTakesOnlyABodyThatIsExactlyItsFields) {
    const std::string isb = XoFieldWriter().writeInt(5).writeString("答题").writeBoolean(true).bytes();
    // Exact decoding adds two refusals to the ordinary ones: bytes left after the last field, and
    // values with no valid meaning, such as a boolean of 2 or text that is not UTF-8. C3 opens a
    // two-byte sequence, and 28 cannot continue it because continuation bytes run from 80 to BF.
    struct Case {
        const char* types;
        std::string body;
        XoDecodeStatus status;
    } cases[] = {
        {"isb", isb, XoDecodeStatus::Ok},
        {"is", isb, XoDecodeStatus::Leftover},
        {"isbi", isb, XoDecodeStatus::TooShort},
        {"b", std::string("\x02", 1), XoDecodeStatus::BadValue},
        {"vb", std::string("\x00\x02\x01\xFF", 4), XoDecodeStatus::BadValue},
        {"s", std::string("\x00\x02\xC3\x28", 4), XoDecodeStatus::BadValue},       // a broken sequence
        {"s", std::string("\x00\x02\xC0\xAF", 4), XoDecodeStatus::BadValue},       // an overlong form
        {"s", std::string("\x00\x03\xED\xA0\x80", 5), XoDecodeStatus::BadValue},   // a surrogate
        {"vs", std::string("\x00\x01\x00\x01\x80", 5), XoDecodeStatus::BadValue},  // a lone continuation
        {"s", std::string("\x00\x04\xF0\x9F\x98\x80", 6), XoDecodeStatus::Ok},     // four bytes
        {"vi", std::string("\x00\x03\x00\x00\x00\x01", 6), XoDecodeStatus::BadCount},
        {"", "", XoDecodeStatus::Ok},
        {"", "x", XoDecodeStatus::Leftover},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.types + "\" on " + hex(c.body));
        XoMessageFields f;
        EXPECT_EQ(c.status, xoDecodeFieldsExactly(c.body, c.types, f));
        if (c.status != XoDecodeStatus::Ok) {
            // Fields read before the fault are dropped as well: "is" on the body of three fields
            // reads an integer and a text, finds the boolean's byte left over, and still leaves
            // none.
            EXPECT_EQ(0, f.size());
        }
        // The ordinary decoding is unchanged: it reads the leading fields.
        XoMessageFields lenient;
        if (c.status == XoDecodeStatus::Leftover) {
            EXPECT_EQ(XoDecodeStatus::Ok, xoDecodeFields(c.body, c.types, lenient));
        }
    }
}
