/*
 * Builds the body of one message field by field and frames it once it is complete. Each write
 * method first asks next() whether the field fits the declared shape, then appends it to m_fields,
 * which also keeps the error that spoils the message. Without setShape any sequence of fields is
 * accepted.
 */
#include "platform/socket/KProtocolSender.h"

#include "platform/base/XoLog.h"
#include "platform/socket/XoFieldCipher.h"

KProtocolSenderPtr KProtocolSender::create(XoMsgId mainId, XoMsgId subId) {
    // Bad ids are logged as they were given and yield null, which KMutiRegSocket::send refuses
    // with an error line.
    if (!mainId.valid() || !subId.valid()) {
        xoerror("message ids %s/%s: not 0..65535", mainId.given().c_str(), subId.given().c_str());
        return nullptr;
    }
    return std::make_shared<KProtocolSender>(mainId.value(), subId.value());
}

void KProtocolSender::setShape(std::string name, std::string_view types, std::vector<bool> sealed) {
    m_hasShape = true;
    m_name = std::move(name);
    m_shape = XoShape::split(types);
    m_sealed = std::move(sealed);
    // Missing flags mean plain and surplus ones are cut: {true} over three fields becomes {true,
    // false, false}, so next() can use one index for both lists.
    m_sealed.resize(m_shape.size(), false);
}

bool KProtocolSender::next(const char* type, bool sealed) {
    if (!m_fields.ok()) return false;
    if (!m_hasShape) return true;
    // Counted only once a shape is set, so setShape has to come before the first write. With
    // fields i and s, a second writeInt has n = 1 and is refused as field 2.
    const int n = m_written++;
    std::string why;
    if (n >= (int)m_shape.size()) {
        why = "field " + std::to_string(n + 1) + " is past its " + std::to_string(m_shape.size()) + " fields";
    } else if (m_shape[(size_t)n] != type) {
        why = "field " + std::to_string(n + 1) + " is \"" + m_shape[(size_t)n] + "\", written as \"" + type + "\"";
    } else if (m_sealed[(size_t)n] != sealed) {
        why = "field " + std::to_string(n + 1) +
              (sealed ? " is a plain text, written sealed" : " is sealed, written plain");
    }
    if (why.empty()) return true;
    XoShape::fault(m_name + ": " + why);
    // Spoils the message: later writes stop at the ok() test, so this reason is not followed by
    // others.
    m_fields.fail("shape: " + why);
    return false;
}

void KProtocolSender::writeInt(int value) {
    if (next("i", false)) m_fields.writeInt(value);
}

void KProtocolSender::writeString(const std::string& text) {
    if (next("s", false)) m_fields.writeString(text);
}

void KProtocolSender::writeStringEncrypt(const std::string& text) {
    if (!next("s", true)) return;
    std::string sealed, reason;
    if (!XoFieldCipher::sealForGameServer(text, sealed, reason)) {
        m_fields.fail("encrypted text: " + reason);  // never the text itself
    } else {
        m_fields.writeString(sealed);
    }
}

void KProtocolSender::writeBoolean(bool value) {
    if (next("b", false)) m_fields.writeBoolean(value);
}

void KProtocolSender::writeInts(const XoVectorInt& values) {
    if (next("vi", false)) m_fields.writeInts(values);
}

void KProtocolSender::writeStrings(const XoVectorString& values) {
    if (next("vs", false)) m_fields.writeStrings(values);
}

bool KProtocolSender::isValid() const {
    return m_fields.ok() && isComplete() && m_fields.bytes().size() <= XoWire::kMaxLength - XoWire::kMinLength;
}

std::string KProtocolSender::getError() const {
    if (!m_fields.ok()) return m_fields.error();
    if (!isComplete())
        return "shape: " + std::to_string(m_written) + " of its " + std::to_string(m_shape.size()) + " fields written";
    // Spoiled and incomplete messages have returned above, which leaves size as the only cause.
    if (!isValid()) return "body of " + std::to_string(m_fields.bytes().size()) + " bytes is over the 1 MiB limit";
    return "";
}

std::string KProtocolSender::frame() const {
    if (!isValid()) return {};
    return xoEncodeFrame(m_mainId, m_subId, m_fields.bytes());
}
