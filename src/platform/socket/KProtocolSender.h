#pragma once
// One outgoing game-server message: made by `create` (main id, sub id), its
// fields written in order, then handed to KMutiRegSocket::send. A field the
// wire cannot carry, or an encrypted text without a usable server key, spoils
// the message: `send` refuses it with an error line rather than send it wrong.
#include <memory>
#include <string>

#include "platform/socket/XoMessageFields.h"
#include "platform/socket/XoWireCodec.h"

class KProtocolSender;
using KProtocolSenderPtr = std::shared_ptr<KProtocolSender>;

class KProtocolSender {
public:
    // None (logged) when an id is not 0..65535.
    static KProtocolSenderPtr create(XoMsgId mainId, XoMsgId subId);
    KProtocolSender(int mainId, int subId) : m_mainId(mainId), m_subId(subId) {}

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
    int m_mainId, m_subId;
    XoFieldWriter m_fields;
};
