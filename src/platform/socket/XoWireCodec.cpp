/*
 * Converts messages between fields and the big-endian bytes of the wire, in both directions.
 * XoFieldWriter appends fields to a body and xoEncodeFrame puts the length and ids before it.
 * Incoming bytes go through XoFrameReader::feed, next cuts whole frames out of them, and the
 * decode functions read a body by its field-type string. A writer or frame reader that has failed
 * ignores further input; a frame reader starts again with reset.
 */
#include "platform/socket/XoWireCodec.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/base/XoLog.h"
#include "platform/base/XoUtf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// An id out of range keeps its number but is marked invalid, and the given text is kept for error
// lines.
XoMsgId::XoMsgId(int value) : m_value(value), m_valid(value >= 0 && value <= 0xFFFF), m_given(std::to_string(value)) {}

// A null text counts as an empty one, which is not a valid id.
XoMsgId::XoMsgId(const char* text) : XoMsgId(std::string_view(text ? text : "")) {}

XoMsgId::XoMsgId(std::string_view text) : m_given(text) {
    // Decimal digits only; at most 5 of them once leading zeros are gone.
    if (text.empty() || text.size() > 16) return;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return;
        v = v * 10 + (c - '0');
        // Checked after each digit, so v cannot overflow: "65536" fails at its last digit, and
        // before each step v is at most 65535. "00012" gives 12.
        if (v > 0xFFFF) return;
    }
    m_value = (int)v;
    m_valid = true;
}

namespace XoShape {
namespace {
Hook& hook() {
    // Made on first use, so it is ready even for a fault raised during static initialization.
    static Hook h;
    return h;
}
}  // namespace
void fault(const std::string& line) {
    xoerror("shape: %s", line.c_str());
    if (hook()) hook()(line);
}
// Gives back the hook held before, so a caller can restore it later.
Hook setHook(Hook h) { return std::exchange(hook(), std::move(h)); }
// "isvi" becomes "i", "s", "vi". Nothing is validated here: a 'v' at the very end comes out as an
// entry of its own.
std::vector<std::string> split(std::string_view t) {
    std::vector<std::string> out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == 'v' && i + 1 < t.size()) {
            out.emplace_back(t.substr(i, 2));
            ++i;
        } else {
            out.emplace_back(1, t[i]);
        }
    }
    return out;
}
}  // namespace XoShape

// The empty string is valid and means a message without fields. Lists exist of i, s and b only, so
// "vt" is refused.
bool xoValidFieldTypes(std::string_view t) {
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == 'v') {
            if (i + 1 >= t.size()) return false;
            char e = t[++i];
            if (e != 'i' && e != 's' && e != 'b') return false;
        } else if (c != 'i' && c != 's' && c != 'b' && c != 't') {
            return false;
        }
    }
    return true;
}

// Counts a list's two letters as one field: "isvi" gives 3. Expects a string that
// xoValidFieldTypes accepts.
int xoFieldCount(std::string_view t) {
    int n = 0;
    for (size_t i = 0; i < t.size(); ++i, ++n)
        if (t[i] == 'v') ++i;
    return n;
}

// ---- writing ----

void XoFieldWriter::fail(const std::string& reason) {
    // The first reason is kept, as later ones would hide the cause. An empty reason is replaced,
    // because an empty m_error would look like no failure.
    if (m_error.empty()) m_error = reason.empty() ? "unwritable field" : reason;
}

// Higher bits are dropped silently, so callers check against 65535 first.
void XoFieldWriter::putU16(size_t v) {
    m_bytes.push_back((char)((v >> 8) & 0xFF));
    m_bytes.push_back((char)(v & 0xFF));
}

void XoFieldWriter::putU32(uint32_t v) {
    // Highest byte first: 258 goes out as 00 00 01 02.
    char b[4] = {(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v};
    m_bytes.append(b, 4);
}

XoFieldWriter& XoFieldWriter::writeInt(int32_t v) {
    // As in every write below, a writer that has failed adds nothing more, so m_bytes and m_types
    // stay in step and hold just the whole fields written before the failure.
    if (!ok()) return *this;
    putU32((uint32_t)v);
    m_types += 'i';
    return *this;
}

XoFieldWriter& XoFieldWriter::writeSmall(int8_t v) {
    if (!ok()) return *this;
    m_bytes.push_back((char)v);
    m_types += 't';
    return *this;
}

XoFieldWriter& XoFieldWriter::writeBoolean(bool v) {
    if (!ok()) return *this;
    m_bytes.push_back(v ? 1 : 0);
    m_types += 'b';
    return *this;
}

XoFieldWriter& XoFieldWriter::writeString(std::string_view v) {
    if (!ok()) return *this;
    // Checked before any byte is put, so that a refused text leaves no half-written field behind.
    if (v.size() > XoWire::kMaxText) {
        fail("text of " + std::to_string(v.size()) + " bytes is over the 65535 a field holds");
        return *this;
    }
    putU16(v.size());
    m_bytes.append(v.data(), v.size());
    m_types += 's';
    return *this;
}

template <class L>
static bool countFits(XoFieldWriter& w, const L& list) {
    if ((size_t)list.size() <= XoWire::kMaxCount) return true;
    w.fail("list of " + std::to_string(list.size()) + " entries is over the 65535 a field holds");
    return false;
}

XoFieldWriter& XoFieldWriter::writeInts(const XoVectorInt& v) {
    if (!ok() || !countFits(*this, v)) return *this;
    putU16((size_t)v.size());
    for (int32_t x : v.values()) putU32((uint32_t)x);
    m_types += "vi";
    return *this;
}

XoFieldWriter& XoFieldWriter::writeStrings(const XoVectorString& v) {
    if (!ok() || !countFits(*this, v)) return *this;
    // All entries are checked before the count goes out, for otherwise a long text in the middle
    // would leave a broken list in the body.
    for (auto& s : v.values())
        if (s.size() > XoWire::kMaxText) {
            fail("list text of " + std::to_string(s.size()) + " bytes is over the 65535 a field holds");
            return *this;
        }
    // The list "ab", "" is written as 00 02, 00 02 'a' 'b', 00 00: the count, then each text with
    // its own length.
    putU16((size_t)v.size());
    for (auto& s : v.values()) {
        putU16(s.size());
        m_bytes.append(s);
    }
    m_types += "vs";
    return *this;
}

XoFieldWriter& XoFieldWriter::writeBooleans(const XoVectorBool& v) {
    if (!ok() || !countFits(*this, v)) return *this;
    putU16((size_t)v.size());
    for (bool b : v.values()) m_bytes.push_back(b ? 1 : 0);
    m_types += "vb";
    return *this;
}

// Writes a decoded message back in its field order. If one field fails, the writes after it do
// nothing.
XoFieldWriter& XoFieldWriter::writeFields(const XoMessageFields& fields) {
    for (auto& value : fields.values()) {
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    writeInt(x);
                else if constexpr (std::is_same_v<T, int8_t>)
                    writeSmall(x);
                else if constexpr (std::is_same_v<T, std::string>)
                    writeString(x);
                else if constexpr (std::is_same_v<T, bool>)
                    writeBoolean(x);
                else if constexpr (std::is_same_v<T, XoVectorInt>)
                    writeInts(x);
                else if constexpr (std::is_same_v<T, XoVectorString>)
                    writeStrings(x);
                else
                    writeBooleans(x);
            },
            value);
    }
    return *this;
}

std::string xoEncodeFrame(int mainId, int subId, std::string_view body) {
    // The limit is lowered instead of adding to the body size, so the sum below stays within
    // range. An empty result means the body is too large, since a real frame has at least its
    // header.
    if (body.size() > XoWire::kMaxLength - XoWire::kMinLength) return {};
    // The length counts the ids and the body but not itself: main id 1, sub id 2 and body "hi"
    // give 00 00 00 06, 00 01, 00 02, 'h' 'i'.
    uint32_t len = (uint32_t)(body.size() + XoWire::kMinLength);
    std::string f;
    f.reserve(XoWire::kHeaderSize + body.size());
    // Only the low 16 bits of each id are sent, so ids must have been range-checked before.
    char h[8] = {(char)(len >> 24),   (char)(len >> 16), (char)(len >> 8),   (char)len,
                 (char)(mainId >> 8), (char)mainId,      (char)(subId >> 8), (char)subId};
    f.append(h, 8);
    f.append(body.data(), body.size());
    return f;
}

// ---- frames ----

static uint32_t readU32(const unsigned char* p) {
    // Each byte is widened to unsigned first, as shifting a byte of 128 or more by 24 would
    // overflow an int.
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}
static uint16_t readU16(const unsigned char* p) { return (uint16_t)((p[0] << 8) | p[1]); }

void XoFrameReader::feed(const void* data, size_t size) {
    if (m_failed || size == 0) return;
    // Drop what was already handed out before the buffer grows (the bodies of
    // frames handed out as views are good until now).
    if (m_pos == m_buf.size()) {
        // A cleared string normally keeps its room, so a stream read to the end each time seldom
        // allocates.
        m_buf.clear();
        m_pos = 0;
    } else if (m_pos > 0 && m_pos >= m_buf.size() / 2) {
        // Done only when at least half the buffer is used up, so no more bytes are moved than are
        // dropped: with 60 of 100 consumed, 40 move; with 40 consumed, the buffer is left as it
        // is.
        m_buf.erase(0, m_pos);
        m_pos = 0;
    }
    m_buf.append(static_cast<const char*>(data), size);
}

// False means either that more bytes are needed or that the stream has failed. The view points
// into m_buf and is good until the next feed or reset; calling next again does not move the bytes,
// so several views can be held together.
bool XoFrameReader::next(XoFrameView& out) {
    if (m_failed || pending() < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(m_buf.data()) + m_pos;
    uint32_t len = readU32(p);
    if (len < XoWire::kMinLength || len > XoWire::kMaxLength) {
        // Judged as soon as the length word is in: no need to wait for a body that may never come.
        m_failed = true;
        m_badLength = len;
        return false;
    }
    // Nothing is consumed until the frame is whole, so the same length word is read again after
    // the next feed.
    if (pending() < 4 + (size_t)len) return false;
    out.mainId = readU16(p + 4);
    out.subId = readU16(p + 6);
    out.body = std::string_view(reinterpret_cast<const char*>(p + XoWire::kHeaderSize), len - XoWire::kMinLength);
    // The 4 bytes of the length word are added because the length does not include them.
    m_pos += 4 + (size_t)len;
    return true;
}

// Copies the body, so this frame outlives later feeds.
bool XoFrameReader::next(XoFrame& out) {
    XoFrameView v;
    if (!next(v)) return false;
    out.mainId = v.mainId;
    out.subId = v.subId;
    out.body.assign(v.body.data(), v.body.size());
    return true;
}

void XoFrameReader::reset() {
    m_buf.clear();
    m_pos = 0;
    m_failed = false;
    m_badLength = 0;
}

// ---- decoding ----

void xoReadBigEndianInts(const unsigned char* from, size_t n, int32_t* to) {
    size_t k = 0;
#if defined(__SSE2__)
    // Four at a time: the bytes of each 16-bit half swapped, then the halves.
    for (; k + 4 <= n; k += 4) {
        // Unaligned load, as a list may start at any byte of the body.
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * k));
        // Bytes 01 02 03 04 become 02 01 04 03 here and 04 03 02 01 after the next line, which x86
        // reads as 0x01020304.
        x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
        x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), x);
    }
#endif
    // Takes what the vector loop left, or everything without SSE2: of 10 entries, 8 go four at a
    // time and 2 come here.
    for (; k < n; ++k) {
        uint32_t v;
        // memcpy, because the source need not be aligned for a 32-bit read.
        std::memcpy(&v, from + 4 * k, 4);
        to[k] = (int32_t)__builtin_bswap32(v);
    }
}

const char* xoDecodeStatusText(XoDecodeStatus s) {
    switch (s) {
        case XoDecodeStatus::Ok: return "ok";
        case XoDecodeStatus::TooShort: return "body too short";
        case XoDecodeStatus::BadCount: return "list count larger than the body";
        case XoDecodeStatus::BadTypes: return "bad field-type string";
        case XoDecodeStatus::BadValue: return "a boolean other than 0 or 1, or a text that is not UTF-8";
        case XoDecodeStatus::Leftover: return "bytes after the last field";
    }
    return "?";
}

namespace {
// Every read checks that its bytes are there.
struct Cursor {
    const unsigned char* p;
    size_t left;
    bool take(size_t n, const unsigned char*& at) {
        // Compares sizes, so no pointer past the body is ever formed. A refused take leaves the
        // cursor where it was.
        if (left < n) return false;
        at = p;
        p += n;
        left -= n;
        return true;
    }
};

// Well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate, nothing past U+10FFFF.
bool wellFormedUtf8(std::string_view s) { return XoUtf8::wellFormed(s); }

XoDecodeStatus decode(std::string_view body, std::string_view types, XoMessageFields& out, size_t* consumed,
                      bool exact);
}  // namespace

// Lenient decoding: bytes after the last field are allowed, and `consumed` tells where they begin.
// On failure it stays 0, and `out` may hold the fields read before the bad one.
XoDecodeStatus xoDecodeFields(std::string_view body, std::string_view types, XoMessageFields& out, size_t* consumed) {
    return decode(body, types, out, consumed, false);
}

XoDecodeStatus xoDecodeFieldsExactly(std::string_view body, std::string_view types, XoMessageFields& out) {
    size_t used = 0;
    XoDecodeStatus s = decode(body, types, out, &used, true);
    // Every field may fit and the body still belong to a longer layout, so unread bytes count as a
    // misfit here.
    if (s == XoDecodeStatus::Ok && used != body.size()) s = XoDecodeStatus::Leftover;
    // No partly decoded fields reach the caller.
    if (s != XoDecodeStatus::Ok) out.clear();
    return s;
}

namespace {
XoDecodeStatus decode(std::string_view body, std::string_view types, XoMessageFields& out, size_t* consumed,
                      bool exact) {
    out.clear();
    if (consumed) *consumed = 0;
    // The loop below relies on this: after a 'v' it takes the next letter without a bounds check.
    if (!xoValidFieldTypes(types)) return XoDecodeStatus::BadTypes;
    out.reserve((size_t)xoFieldCount(types));
    Cursor c{reinterpret_cast<const unsigned char*>(body.data()), body.size()};
    const unsigned char* at = nullptr;
    size_t longest = 0;  // the longest list cut, for the one log line
    for (size_t i = 0; i < types.size(); ++i) {
        switch (types[i]) {
            case 'i':
                if (!c.take(4, at)) return XoDecodeStatus::TooShort;
                out.addInt((int32_t)readU32(at));
                break;
            case 't':
                if (!c.take(1, at)) return XoDecodeStatus::TooShort;
                // The byte is signed: 0xFF is read as -1.
                out.addSmall((int8_t)at[0]);
                break;
            case 'b':
                if (!c.take(1, at)) return XoDecodeStatus::TooShort;
                // Lenient decoding takes any byte but 0 as true.
                if (exact && at[0] > 1) return XoDecodeStatus::BadValue;
                out.addBool(at[0] != 0);
                break;
            case 's': {
                if (!c.take(2, at)) return XoDecodeStatus::TooShort;
                size_t n = readU16(at);
                if (!c.take(n, at)) return XoDecodeStatus::TooShort;
                std::string text(reinterpret_cast<const char*>(at), n);
                if (exact && !wellFormedUtf8(text)) return XoDecodeStatus::BadValue;
                out.addString(std::move(text));
                break;
            }
            case 'v': {
                char e = types[++i];
                if (!c.take(2, at)) return XoDecodeStatus::TooShort;
                size_t count = readU16(at);
                // A text entry needs at least its 2 length bytes, even when empty.
                size_t least = e == 'i' ? 4 : e == 's' ? 2 : 1;  // smallest entry
                // Refused before any room is set aside: 1000 integers need 4000 bytes, so with 100
                // left this is BadCount. The dispatcher skips a handler on TooShort, but for a
                // handler that is not exact it closes the stream on BadCount.
                if (count * least > c.left) return XoDecodeStatus::BadCount;
                // Entries past the kept ones are read (checked in exact decoding) and dropped.
                const size_t keep = std::min(count, XoWire::kMaxListRows);
                if (keep < count) longest = std::max(longest, count);
                if (e == 'i') {
                    XoVectorInt v;
                    v.storage().resize(keep);
                    // Steps over all entries, not just the kept ones, so that the next field
                    // starts in the right place. It cannot fail after the count check.
                    c.take(4 * count, at);
                    xoReadBigEndianInts(at, keep, v.storage().data());
                    out.addIntList(std::move(v));
                } else if (e == 'b') {
                    XoVectorBool v;
                    v.reserve(keep);
                    for (size_t k = 0; k < count; ++k) {
                        c.take(1, at);
                        if (exact && at[0] > 1) return XoDecodeStatus::BadValue;
                        if (k < keep) v.push(at[0] != 0);
                    }
                    out.addBoolList(std::move(v));
                } else {
                    XoVectorString v;
                    v.reserve(keep);
                    for (size_t k = 0; k < count; ++k) {
                        // The count check covered only the length bytes of the entries, so each
                        // text still has to be checked.
                        if (!c.take(2, at)) return XoDecodeStatus::TooShort;
                        size_t n = readU16(at);
                        if (!c.take(n, at)) return XoDecodeStatus::TooShort;
                        if (exact && !wellFormedUtf8({reinterpret_cast<const char*>(at), n}))
                            return XoDecodeStatus::BadValue;
                        if (k < keep) v.push(std::string(reinterpret_cast<const char*>(at), n));
                    }
                    out.addStringList(std::move(v));
                }
                break;
            }
        }
    }
    // Reached only when the whole body decoded, and written once per decoding with the longest of
    // the lists cut.
    if (longest > 0) xologx("message: a list of %zu entries cut to the first %zu", longest, XoWire::kMaxListRows);
    if (consumed) *consumed = body.size() - c.left;
    return XoDecodeStatus::Ok;
}
}  // namespace
