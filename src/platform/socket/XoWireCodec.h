#pragma once
// The game-server wire (docs/protocol.md): frames of a u32 big-endian length,
// u16 main id, u16 sub id and the fields; fields written in order and decoded
// by a field-type string.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket/XoMessageFields.h"

namespace XoWire {
constexpr uint32_t kMinLength = 4;            // the two ids, no field
constexpr uint32_t kMaxLength = 1024 * 1024;  // 1 MiB after the length word
constexpr size_t kHeaderSize = 8;             // length, main id, sub id
constexpr size_t kMaxText = 0xFFFF;           // bytes of one "s" field
constexpr size_t kMaxCount = 0xFFFF;          // entries of one list
// Entries of a received list kept at most: more rows than any screen of the
// client can use. A longer list is read whole (its bytes are skipped) and cut
// to this many, with one log line for the message.
constexpr size_t kMaxListRows = 4096;
}  // namespace XoWire

// A main or sub id given as a number or as its decimal text; 0..65535.
class XoMsgId {
public:
    XoMsgId(int value);
    XoMsgId(const char* text);
    XoMsgId(const std::string& text) : XoMsgId(std::string_view(text)) {}
    XoMsgId(std::string_view text);

    bool valid() const { return m_valid; }
    int value() const { return m_value; }
    // The id as given, for error lines.
    const std::string& given() const { return m_given; }

private:
    int m_value = 0;
    bool m_valid = false;
    std::string m_given;
};

// Faults of shape: a message written or read against its declared field
// types (a field of the wrong type, one too many, one missing). Each is one
// error line; a hook, when set, sees it too (the tests fail on it).
namespace XoShape {
using Hook = std::function<void(const std::string& line)>;
void fault(const std::string& line);
// Replaces the hook; gives the one it replaces.
Hook setHook(Hook hook);
// The type letters of each field of a well-formed field-type string ("ivs" -> "i", "vs").
std::vector<std::string> split(std::string_view types);
}  // namespace XoShape

// Whether a field-type string is well formed: letters i, s, b, t, and v
// followed by i, s or b; "" (no field) is well formed.
bool xoValidFieldTypes(std::string_view types);
// The number of fields a well-formed field-type string names.
int xoFieldCount(std::string_view types);

// Writes fields in wire form. A value the wire cannot carry (a text over
// 65535 bytes, a list over 65535 entries) makes the writer fail; it keeps the
// first reason and writes nothing more.
class XoFieldWriter {
public:
    XoFieldWriter& writeInt(int32_t v);
    XoFieldWriter& writeSmall(int8_t v);
    XoFieldWriter& writeBoolean(bool v);
    XoFieldWriter& writeString(std::string_view v);
    XoFieldWriter& writeInts(const XoVectorInt& v);
    XoFieldWriter& writeStrings(const XoVectorString& v);
    XoFieldWriter& writeBooleans(const XoVectorBool& v);
    // Every field of `fields` in its own type.
    XoFieldWriter& writeFields(const XoMessageFields& fields);
    // Marks the writer failed with a reason (the first one is kept).
    void fail(const std::string& reason);

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    const std::string& bytes() const { return m_bytes; }
    // The field-type string of what was written.
    const std::string& types() const { return m_types; }

private:
    void putU16(size_t v);
    void putU32(uint32_t v);
    std::string m_bytes, m_types, m_error;
};

// One whole frame: header and body. Empty when the body is over the size limit.
std::string xoEncodeFrame(int mainId, int subId, std::string_view body);

struct XoFrame {
    uint16_t mainId = 0, subId = 0;
    std::string body;
};

// A frame as the reader holds it: its body is the reader's own bytes, good
// until the reader's next feed or reset.
struct XoFrameView {
    uint16_t mainId = 0, subId = 0;
    std::string_view body;
    XoFrameView() = default;
    XoFrameView(uint16_t main, uint16_t sub, std::string_view bytes) : mainId(main), subId(sub), body(bytes) {}
    // A whole frame's view of itself.
    XoFrameView(const XoFrame& f) : mainId(f.mainId), subId(f.subId), body(f.body) {}
};

// Cuts a byte stream into frames, whatever the bytes' split across reads.
// A length word over 1 MiB or under 4 fails the reader for good: no frame
// after it is given and the stream must be closed.
class XoFrameReader {
public:
    void feed(const void* data, size_t size);
    // The next whole frame, in order; false when none is complete.
    bool next(XoFrame& out);
    // The same without copying its body out.
    bool next(XoFrameView& out);
    bool failed() const { return m_failed; }
    uint32_t badLength() const { return m_badLength; }
    // Bytes held that do not make a whole frame yet.
    size_t pending() const { return m_buf.size() - m_pos; }
    void reset();

private:
    std::string m_buf;
    size_t m_pos = 0;
    bool m_failed = false;
    uint32_t m_badLength = 0;
};

// Reads n big-endian 32-bit integers from `from` (4n bytes, any alignment) into `to`.
void xoReadBigEndianInts(const unsigned char* from, size_t n, int32_t* to);

enum class XoDecodeStatus {
    Ok,
    TooShort,  // the body ends before the fields the string asks for
    BadCount,  // a list count larger than the bytes left can hold: the stream is garbage
    BadTypes,  // the field-type string is not well formed
    BadValue,  // (exact decoding) a boolean byte other than 0 or 1, or a text that is not UTF-8
    Leftover,  // (exact decoding) bytes after the fields the string names
};
const char* xoDecodeStatusText(XoDecodeStatus s);

// Decodes the leading fields of `body` named by `types` into `out` (cleared
// first); bytes after them are ignored. `consumed` gets the bytes read. Lists
// longer than XoWire::kMaxListRows keep their first kMaxListRows entries.
XoDecodeStatus xoDecodeFields(std::string_view body, std::string_view types, XoMessageFields& out,
                              size_t* consumed = nullptr);
// Decodes `body` only when it is exactly the fields named by `types`: every
// boolean 0 or 1, every text UTF-8, no byte left after the last field. A body
// that is not (TooShort, BadCount, BadValue, Leftover) does not fit the string.
XoDecodeStatus xoDecodeFieldsExactly(std::string_view body, std::string_view types, XoMessageFields& out);
