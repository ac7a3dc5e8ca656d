#include "platform/socket/KProtocolSender.h"

#include "platform/base/XoLog.h"
#include "platform/socket/XoFieldCipher.h"

KProtocolSenderPtr KProtocolSender::create(XoMsgId mainId, XoMsgId subId) {
    if (!mainId.valid() || !subId.valid()) {
        xoerror("message ids %s/%s: not 0..65535", mainId.given().c_str(), subId.given().c_str());
        return nullptr;
    }
    return std::make_shared<KProtocolSender>(mainId.value(), subId.value());
}

void KProtocolSender::writeInt(int value) { m_fields.writeInt(value); }

void KProtocolSender::writeString(const std::string& text) { m_fields.writeString(text); }

void KProtocolSender::writeStringEncrypt(const std::string& text) {
    if (!m_fields.ok()) return;
    std::string sealed, reason;
    if (!XoFieldCipher::sealForGameServer(text, sealed, reason)) {
        m_fields.fail("encrypted text: " + reason);  // never the text itself
    } else {
        m_fields.writeString(sealed);
    }
}

void KProtocolSender::writeBoolean(bool value) { m_fields.writeBoolean(value); }

void KProtocolSender::writeInts(const XoVectorInt& values) { m_fields.writeInts(values); }

void KProtocolSender::writeStrings(const XoVectorString& values) { m_fields.writeStrings(values); }

bool KProtocolSender::isValid() const {
    return m_fields.ok() && m_fields.bytes().size() <= XoWire::kMaxLength - XoWire::kMinLength;
}

std::string KProtocolSender::getError() const {
    if (!m_fields.ok()) return m_fields.error();
    if (!isValid()) return "body of " + std::to_string(m_fields.bytes().size()) + " bytes is over the 1 MiB limit";
    return "";
}

std::string KProtocolSender::frame() const {
    if (!isValid()) return {};
    return xoEncodeFrame(m_mainId, m_subId, m_fields.bytes());
}
