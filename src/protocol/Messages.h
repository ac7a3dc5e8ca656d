#pragma once
// One record type per message of AllMessages.def, in namespace TMessage and named
// after the message (TMessage::GIFT_GetGiftListOk), with the message's fields as
// named members in wire order: "i" and "t" are int, "b" bool, "s" a text, a
// list an XoVector of its type (lists of records are parallel lists, one per
// field). Another layout of a reply is the record its QUIZ_LAYOUT row names.
//
// Each record has its ids, name and direction (kMainId, kSubId, kName,
// kDirection), its field-type string (TMessage::kTypes<R>), a reader from the
// decoded fields and a writer into any field writer, all made from the row:
//
//     const auto list = TMessage::read<TMessage::GIFT_GetGiftListOk>(fields);   // a handler
//     TMessage::writeFields(sender, TMessage::GIFT_GetGiftList{.giftType = 1, .page = 1});
//     XoFieldWriter body = TMessage::body(TMessage::GIFT_BuyGiftOk{.buyResult = true});  // a server
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/socket/XoMessageDispatcher.h"
#include "platform/socket/XoMessageFields.h"
#include "platform/socket/XoWireCodec.h"
#include "protocol/TProtocol.h"

namespace TMessage {

// ---- the records ----
#define F_INT(n) int n = 0;
#define F_SMALL(n) int n = 0;
#define F_BOOL(n) bool n = false;
#define F_TEXT(n) std::string n{};
#define F_SEALED(n) std::string n{};
#define F_INTS(n) XoVectorInt n{};
#define F_TEXTS(n) XoVectorString n{};
#define F_BOOLS(n) XoVectorBool n{};
#define QUIZ_RECORD(group, message, record, direction, fields)          \
    struct record {                                                     \
        static constexpr int kMainId = TProtocol::group;                \
        static constexpr int kSubId = TProtocol::message;               \
        static constexpr const char* kName = #message;                  \
        static constexpr const char* kRecord = #record;                 \
        static constexpr TDirection kDirection = TDirection::direction; \
        fields bool operator==(const record&) const = default;          \
    };
#define QUIZ_MESSAGE(group, name, number, direction, fields) QUIZ_RECORD(group, name, name, direction, fields)
#define QUIZ_LAYOUT(group, name, record, fields) QUIZ_RECORD(group, name, record, ToClient, fields)
#include "protocol/AllMessages.def"
#undef QUIZ_RECORD

// ---- the field-type strings ----
template <class R>
inline constexpr const char* kTypes = nullptr;
#include "protocol/FieldLetters.def"
#define QUIZ_MESSAGE(group, name, number, direction, fields) \
    template <>                                              \
    inline constexpr const char* kTypes<name> = "" fields;
#define QUIZ_LAYOUT(group, name, record, fields) \
    template <>                                  \
    inline constexpr const char* kTypes<record> = "" fields;
#include "protocol/AllMessages.def"

// ---- reading ----

// Each record's fields read in order by a reader of the fields (FieldReader)
// or of the body (BodyReader): r.i for "i", r.vs for "vs"...
#define F_INT(n) r.i(out.n);
#define F_SMALL(n) r.t(out.n);
#define F_BOOL(n) r.b(out.n);
#define F_TEXT(n) r.s(out.n);
#define F_SEALED(n) r.s(out.n);
#define F_INTS(n) r.vi(out.n);
#define F_TEXTS(n) r.vs(out.n);
#define F_BOOLS(n) r.vb(out.n);
#define QUIZ_MESSAGE(group, name, number, direction, fields) \
    template <class Reader>                                  \
    void readFields(Reader& r, name& out) {                  \
        (void)r;                                             \
        (void)out;                                           \
        fields                                               \
    }
#define QUIZ_LAYOUT(group, name, record, fields) \
    template <class Reader>                      \
    void readFields(Reader& r, record& out) {    \
        (void)r;                                 \
        (void)out;                               \
        fields                                   \
    }
#include "protocol/AllMessages.def"

// Takes decoded fields in order into a record's members, each checked against
// the record's field type: a field of another type, or one past the last, is
// a shape fault (one error line; the tests fail on it) and leaves the member
// at its default. Fields after the record's last are ignored.
class FieldReader {
public:
    FieldReader(const XoMessageFields& fields, const char* name) : m_values(fields.values()), m_name(name) {}

    void i(int& out) {
        if (const auto* v = take<int32_t>("i")) out = *v;
    }
    void t(int& out) {
        if (const auto* v = take<int8_t>("t")) out = *v;
    }
    void b(bool& out) {
        if (const auto* v = take<bool>("b")) out = *v;
    }
    void s(std::string& out) {
        if (const auto* v = take<std::string>("s")) out = *v;
    }
    void vi(XoVectorInt& out) {
        if (const auto* v = take<XoVectorInt>("vi")) out = *v;
    }
    void vs(XoVectorString& out) {
        if (const auto* v = take<XoVectorString>("vs")) out = *v;
    }
    void vb(XoVectorBool& out) {
        if (const auto* v = take<XoVectorBool>("vb")) out = *v;
    }

private:
    template <class T>
    const T* take(const char* wanted) {
        const size_t at = m_next++;
        if (at < m_values.size())
            if (const T* v = std::get_if<T>(&m_values[at])) return v;
        fault(at, wanted);
        return nullptr;
    }
    void fault(size_t at, const char* wanted) const;

    const std::vector<XoMessageFields::Value>& m_values;
    const char* m_name;
    size_t m_next = 0;
};

// The record of a message's decoded fields.
template <class R>
R read(const XoMessageFields& fields) {
    R out;
    FieldReader r(fields, R::kName);
    readFields(r, out);
    return out;
}

// Decodes a body straight into a record, with the codec's rules
// (xoDecodeFields): TooShort when the body ends before the record's last
// field, BadCount when a list's count is larger than the bytes left can hold;
// bytes after the last field are ignored. Exact decoding
// (xoDecodeFieldsExactly: every boolean 0 or 1, every text UTF-8, nothing
// left over) goes through the codec itself.
//
// Every member is written over, whatever it held: a record decoded into again
// keeps the room of its texts and lists (no allocation once they are large
// enough) and nothing of the message before. On a failure the record is part
// old, part new, and not to be used.
class BodyReader {
public:
    explicit BodyReader(std::string_view body)
        : m_p(reinterpret_cast<const unsigned char*>(body.data())), m_left(body.size()) {}
    XoDecodeStatus status() const { return m_status; }

    void i(int& out) { out = (int32_t)u32(fixed(4)); }
    void t(int& out) { out = (int8_t)fixed(1)[0]; }
    void b(bool& out) { out = fixed(1)[0] != 0; }
    void s(std::string& out) {
        const size_t n = u16(fixed(2));
        if (const unsigned char* text = take(n)) out.assign(reinterpret_cast<const char*>(text), n);
    }
    void vi(XoVectorInt& out) {
        const size_t n = count(4);
        const size_t keep = kept(n);
        std::vector<int32_t>& v = out.storage();
        if (v.size() != keep) resize(v, keep);
        const unsigned char* at = take(4 * n);
        if (keep >= 4) return xoReadBigEndianInts(at, keep, v.data());
        for (size_t k = 0; k < keep; ++k) v[k] = (int32_t)u32(at + 4 * k);  // a short list: no call
    }
    void vb(XoVectorBool& out) {
        const size_t n = count(1);
        const size_t keep = kept(n);
        std::vector<bool>& v = out.storage();
        if (v.size() != keep) resize(v, keep);
        const unsigned char* at = take(n);
        for (size_t k = 0; k < keep; ++k) v[k] = at[k] != 0;
    }
    void vs(XoVectorString& out) {
        const size_t n = count(2);
        const size_t keep = kept(n);
        std::vector<std::string>& v = out.storage();
        if (v.size() != keep) resize(v, keep);
        for (size_t k = 0; k < keep; ++k) s(v[k]);
        // Entries past the kept ones are passed over.
        for (size_t k = keep; k < n; ++k) take(u16(fixed(2)));
    }
    // The longest list cut to XoWire::kMaxListRows entries (0: none).
    size_t longestCut() const { return m_longest; }

private:
    static uint32_t u32(const unsigned char* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return __builtin_bswap32(v);  // big-endian on the wire
    }
    static size_t u16(const unsigned char* p) { return (size_t)((p[0] << 8) | p[1]); }
    // A list's new length, out of the way of the reads (a list read again is mostly as long as before).
    template <class T>
    [[gnu::noinline]] static void resize(std::vector<T>& v, size_t n) {
        v.resize(n);
    }
    // The first failure is kept; nothing is left to read after it, so that
    // every later read of a byte or more fails too (and reads zeros).
    void fail(XoDecodeStatus why) {
        if (m_status == XoDecodeStatus::Ok) m_status = why;
        m_left = 0;
    }
    // The next n bytes (n at most 4); zeros (TooShort) when they are not there.
    const unsigned char* fixed(size_t n) {
        static constexpr unsigned char kZeros[4] = {};
        const unsigned char* at = take(n);
        return at ? at : kZeros;
    }
    // The next n bytes; none (TooShort) when they are not there.
    const unsigned char* take(size_t n) {
        if (m_left < n) {
            fail(XoDecodeStatus::TooShort);
            return nullptr;
        }
        const unsigned char* at = m_p;
        m_p += n;
        m_left -= n;
        return at;
    }
    // A list's count, checked against the bytes left for entries of at least
    // `least` bytes; 0 on failure.
    size_t count(size_t least) {
        const size_t n = u16(fixed(2));
        if (n * least > m_left) {
            fail(XoDecodeStatus::BadCount);
            return 0;
        }
        return n;
    }

    // How many of a list's n entries are kept: at most XoWire::kMaxListRows, as the codec keeps.
    size_t kept(size_t n) {
        if (n <= XoWire::kMaxListRows) return n;
        m_longest = std::max(m_longest, n);
        return XoWire::kMaxListRows;
    }

    const unsigned char* m_p;
    size_t m_left;
    XoDecodeStatus m_status = XoDecodeStatus::Ok;
    size_t m_longest = 0;
};

// The codec's line for a message whose lists were cut.
void logListCut(size_t longest);

template <class R>
XoDecodeStatus decode(std::string_view body, R& out, bool exact = false) {
    if (exact) {
        XoMessageFields fields(R::kMainId, R::kSubId);
        const XoDecodeStatus s = xoDecodeFieldsExactly(body, kTypes<R>, fields);
        if (s == XoDecodeStatus::Ok) out = read<R>(fields);
        return s;
    }
    BodyReader r(body);
    readFields(r, out);
    if (r.status() == XoDecodeStatus::Ok && r.longestCut() > 0) logListCut(r.longestCut());
    return r.status();
}

// The record a socket's reader decodes R's bodies into, one per type and
// thread, kept between messages so that its texts and lists keep their room.
// A message of the same type delivered while one is being handled (a handler
// that dispatches) gets a record of its own. After a body of more than
// kKeptBodyBytes the record is emptied, so that no more than that is held.
constexpr size_t kKeptBodyBytes = 64 * 1024;
template <class R>
struct KeptRecord {
    R record;
    bool busy = false;
};

// The socket's reader of a record handler (XoRecordReader): decodes the body
// into an R and, when it can, hands it to `deliver`.
template <class R>
XoDecodeStatus deliverBody(std::string_view body, bool exact, XoRecordSink deliver) {
    thread_local KeptRecord<R> kept;
    if (kept.busy) {
        R record;
        const XoDecodeStatus s = decode(body, record, exact);
        if (s == XoDecodeStatus::Ok) deliver(&record, R::kRecord);
        return s;
    }
    struct Hold {
        KeptRecord<R>& k;
        size_t bytes;
        explicit Hold(KeptRecord<R>& held, size_t n) : k(held), bytes(n) { k.busy = true; }
        ~Hold() {
            if (bytes > kKeptBodyBytes) k.record = R{};
            k.busy = false;
        }
    } hold(kept, body.size());
    const XoDecodeStatus s = decode(body, kept.record, exact);
    if (s == XoDecodeStatus::Ok) deliver(&kept.record, R::kRecord);
    return s;
}

// ---- writing ----

// Writes a record's fields in order into `w`: a KProtocolSender (a request,
// its sealed texts sealed) or an XoFieldWriter (a reply, on a server's side).
#define F_INT(n) w.writeInt(in.n);
#define F_SMALL(n) w.writeSmall((int8_t)in.n);
#define F_BOOL(n) w.writeBoolean(in.n);
#define F_TEXT(n) w.writeString(in.n);
#define F_SEALED(n) w.writeStringEncrypt(in.n);
#define F_INTS(n) w.writeInts(in.n);
#define F_TEXTS(n) w.writeStrings(in.n);
#define F_BOOLS(n) w.writeBooleans(in.n);
#define QUIZ_MESSAGE(group, name, number, direction, fields) \
    template <class W>                                       \
    void writeFields(W& w, const name& in) {                 \
        (void)w;                                             \
        (void)in;                                            \
        fields                                               \
    }
#define QUIZ_LAYOUT(group, name, record, fields) \
    template <class W>                           \
    void writeFields(W& w, const record& in) {   \
        (void)w;                                 \
        (void)in;                                \
        fields                                   \
    }
#include "protocol/AllMessages.def"

// A record's body in wire form (a server's reply; no sealed field).
template <class R>
XoFieldWriter body(const R& record) {
    XoFieldWriter w;
    writeFields(w, record);
    return w;
}

}  // namespace TMessage

namespace TMessage {
// Calls f.template operator()<R>() for every record, in table order (the tests go through them all).
template <class F>
void forEachRecord(F&& f) {
#define QUIZ_MESSAGE(group, name, number, direction, fields) f.template operator()<name>();
#define QUIZ_LAYOUT(group, name, record, fields) f.template operator()<record>();
#include "protocol/AllMessages.def"
}
}  // namespace TMessage

namespace TMessage {
// Every list of a record cut, or padded with the type's default, to n
// entries: a reply whose lists run parallel to one of them, taken as long as
// that one, so that an index below n is held in each.
struct ListFitter {
    size_t n;
    void i(int&) {}
    void t(int&) {}
    void b(bool&) {}
    void s(std::string&) {}
    void vi(XoVectorInt& v) { v.resize(n); }
    void vs(XoVectorString& v) { v.resize(n); }
    void vb(XoVectorBool& v) { v.resize(n); }
};
template <class R>
void fitLists(R& record, int n) {
    ListFitter f{(size_t)(n > 0 ? n : 0)};
    readFields(f, record);
}

// Entry i taken out of every list of a record (of those that hold one).
struct EntryEraser {
    size_t at;
    void i(int&) {}
    void t(int&) {}
    void b(bool&) {}
    void s(std::string&) {}
    void vi(XoVectorInt& v) { v.erase(at); }
    void vs(XoVectorString& v) { v.erase(at); }
    void vb(XoVectorBool& v) { v.erase(at); }
};
template <class R>
void eraseEntry(R& record, int i) {
    if (i < 0) return;
    EntryEraser e{(size_t)i};
    readFields(e, record);
}

// Entry i of a list (a record's, or a vector), `fallback` past its end: the
// lists of one reply may be shorter than the one they run parallel to.
template <class V, class T = std::decay_t<decltype(std::declval<const V&>()[0])>>
T at(const V& list, int i, T fallback = T()) {
    return i >= 0 && i < (int)list.size() ? T(list[(size_t)i]) : fallback;
}

// The first `count` entries of a list, padded with the type's default: the
// lists of one reply that run parallel to its first, taken as long as it.
template <class T>
std::vector<T> padded(const XoVector<T>& list, int count) {
    std::vector<T> out = list.values();
    out.resize((size_t)(count > 0 ? count : 0), T());
    return out;
}
}  // namespace TMessage
