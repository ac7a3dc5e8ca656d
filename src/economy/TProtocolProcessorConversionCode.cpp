#include "economy/TProtocolProcessorConversionCode.h"

#include "core/SceneFunctions.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorConversionCode;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_EXCHANGECODE, TProtocol::EXCHANGECODE_SendExchangeCodeOk,
     XO_NAMED(P, Parse_EXCHANGECODE_SendExchangeCodeOk)},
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
    auto s = TProtocol::getSender(TProtocol::MAIN_EXCHANGECODE, TProtocol::EXCHANGECODE_SendExchangeCode);
    if (!s) return;
    s->writeString(code);
    sendProtocol(s);
}

void TProtocolProcessorConversionCode::Parse_EXCHANGECODE_SendExchangeCodeOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    if (m_screen) m_screen->SendExchangeCodeOk(r.readString());
}
