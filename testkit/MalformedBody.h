#pragma once
// Bodies that break their message's shape on purpose, for the tests of how a
// short, long or mistyped body is taken (by the client's socket, a handler,
// or the local server). Every other message a test writes is its record; these
// are the only fields written by position, and each call says what is wrong:
//
//     malformedBody().writeInt(1)                          // a number where a text belongs
//     malformedBody(TMessage::ACCOUNT_LoginOk{}, 0)        // the reply cut before its first field
//     malformedBody(TMessage::ACCOUNT_LoginOk{}).writeInt(7)  // one field past its last
//
// Send them with the calls that take any fields (ScriptedServer::pushWire and
// frame, GameWire::sendWire); the shaped ones (push, send) refuse them.
#include <cstddef>
#include <limits>
#include <string>

#include "platform/socket/XoWireCodec.h"
#include "protocol/Messages.h"

// No fields yet: the test writes the wrong ones by position.
inline XoFieldWriter malformedBody() { return XoFieldWriter(); }

namespace malformed_detail {
// Writes only the first `left` fields it is given.
class FirstFields : public XoFieldWriter {
public:
    explicit FirstFields(size_t left) : m_left(left) {}
    FirstFields& writeInt(int32_t v) {
        return keep([&] { XoFieldWriter::writeInt(v); });
    }
    FirstFields& writeSmall(int8_t v) {
        return keep([&] { XoFieldWriter::writeSmall(v); });
    }
    FirstFields& writeBoolean(bool v) {
        return keep([&] { XoFieldWriter::writeBoolean(v); });
    }
    FirstFields& writeString(std::string_view v) {
        return keep([&] { XoFieldWriter::writeString(v); });
    }
    FirstFields& writeInts(const XoVectorInt& v) {
        return keep([&] { XoFieldWriter::writeInts(v); });
    }
    FirstFields& writeStrings(const XoVectorString& v) {
        return keep([&] { XoFieldWriter::writeStrings(v); });
    }
    FirstFields& writeBooleans(const XoVectorBool& v) {
        return keep([&] { XoFieldWriter::writeBooleans(v); });
    }
    // A text the client seals, left in the clear.
    FirstFields& writeStringEncrypt(const std::string& v) { return writeString(v); }

private:
    template <class F>
    FirstFields& keep(F&& write) {
        if (m_left > 0) {
            --m_left;
            write();
        }
        return *this;
    }
    size_t m_left;
};
}  // namespace malformed_detail

// The record's first `keep` fields (all of them when not given), any texts it
// seals left in the clear; more can follow by position (a body past the
// message's last field).
template <class R>
XoFieldWriter malformedBody(const R& record, size_t keep = std::numeric_limits<size_t>::max()) {
    malformed_detail::FirstFields w(keep);
    TMessage::writeFields(w, record);
    return w;
}
