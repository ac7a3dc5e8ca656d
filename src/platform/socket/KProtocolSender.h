#pragma once
// One outgoing game-server message: made by `create` (main id, sub id), its
// fields written in order, then handed to KMutiRegSocket::send. A field the
// wire cannot carry, or an encrypted text without a usable server key, spoils
// the message: `send` refuses it with an error line rather than send it wrong.
// A message given its shape (field types and sealed texts) checks every
// write against it: a field of another type, a plain text where a sealed one
// belongs (or the other way), a field past the shape or one missing at send
// spoils it too, with a shape fault (XoShape::fault).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket/XoMessageFields.h"
#include "platform/socket/XoWireCodec.h"

class KProtocolSender;
using KProtocolSenderPtr = std::shared_ptr<KProtocolSender>;

class KProtocolSender {
public:
    // None (logged) when an id is not 0..65535.
    static KProtocolSenderPtr create(XoMsgId mainId, XoMsgId subId);
    KProtocolSender(int mainId, int subId) : m_mainId(mainId), m_subId(subId) {}

    // The field types the message must have, and which of its fields are sealed texts (by index).
    void setShape(std::string name, std::string_view types, std::vector<bool> sealed);
    bool hasShape() const { return m_hasShape; }
    // Whether every field of the shape is written (true without a shape).
    bool isComplete() const { return !m_hasShape || m_written >= (int)m_shape.size(); }
    // Fields of the shape missing from a message not spoilt otherwise.
    bool isShort() const { return m_fields.ok() && !isComplete(); }

    void writeInt(int value);
    void writeString(const std::string& text);
    // A text field holding the text sealed to the game server's public key.
    void writeStringEncrypt(const std::string& text);
    void writeBoolean(bool value);
    void writeInts(const XoVectorInt& values);
    void writeStrings(const XoVectorString& values);

    int getMainId() const { return m_mainId; }
    int getSubId() const { return m_subId; }
    bool isValid() const;
    // Why the message cannot be sent ("" when it can).
    std::string getError() const;
    const std::string& body() const { return m_fields.bytes(); }
    // The whole frame, header included; empty when not valid.
    std::string frame() const;

private:
    // Checks the next field against the shape; false (spoilt, with a fault line) when it does not fit.
    bool next(const char* type, bool sealed);

    int m_mainId, m_subId;
    bool m_hasShape = false;
    std::string m_name;
    std::vector<std::string> m_shape;
    std::vector<bool> m_sealed;
    int m_written = 0;
    XoFieldWriter m_fields;
};
