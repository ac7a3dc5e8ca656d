/*
 * Carries the gift code to the server and passes the answer's text to whichever pop-up m_screen
 * names. Sending does not need a screen, but an answer that finds none is dropped.
 */
#include "economy/TProtocolProcessorConversionCode.h"

#include "core/SceneFunctions.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorConversionCode;
// Both the constructor's bindReplies and regAll read this table, so a new reply is added here
// once.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_EXCHANGECODE_SendExchangeCodeOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorConversionCode);

TProtocolProcessorConversionCode::TProtocolProcessorConversionCode()
    : TProtocolProcessorBase("TProtocolProcessorConversionCode") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorConversionCode::regAll() { regReplies(kReplies); }

void TProtocolProcessorConversionCode::Send_EXCHANGECODE_SendExchangeCode(const std::string& code) {
    sendRecord(TMessage::EXCHANGECODE_SendExchangeCode{.code = code});
}

void TProtocolProcessorConversionCode::Parse_EXCHANGECODE_SendExchangeCodeOk(
    const TMessage::EXCHANGECODE_SendExchangeCodeOk& rec) {
    if (m_screen) m_screen->SendExchangeCodeOk(rec.message);
}
