#include "net/TProtocolProcessorGlobal.h"

#include "core/SceneFunctions.h"
#include "net/TProtocol.h"

void TProtocolProcessorGlobal::Send_ACCOUNT_ToBackGround(const std::string& time) {
    auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_ToBackGround);
    if (!s) return;
    s->writeString(time);
    sendProtocol(s);
}

void TProtocolProcessorGlobal::Send_ACCOUNT_FromBackGround(const std::string& time) {
    auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_FromBackGround);
    if (!s) return;
    s->writeString(time);
    sendProtocol(s);
}
