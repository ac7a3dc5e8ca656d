#include "settings/TProtocolProcessorSceneCompleteInfo.h"

#include "core/SceneFunctions.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "settings/TSceneCompleteInfo.h"

namespace {
using P = TProtocolProcessorSceneCompleteInfo;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_UpdateAccountInfoOk, XO_NAMED(P, Parse_ACCOUNT_UpdateAccountInfoOk)},
    {TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetInfoOk, XO_NAMED(P, Parse_ACCOUNT_GetInfoOk)},
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneCompleteInfo);

TProtocolProcessorSceneCompleteInfo::TProtocolProcessorSceneCompleteInfo()
    : TProtocolProcessorBase("TProtocolProcessorSceneCompleteInfo") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneCompleteInfo::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneCompleteInfo::Send_ACCOUNT_GetInfo() {
    auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_GetInfo);
    if (!s) return;
    sendProtocol(s, true);
}

void TProtocolProcessorSceneCompleteInfo::Send_ACCOUNT_UpdateAccountInfo(const Texts& texts) {
    auto s = TProtocol::getSender(TProtocol::MAIN_ACCOUNT, TProtocol::ACCOUNT_UpdateAccountInfo);
    if (!s) return;
    for (const std::string& t : texts) s->writeString(t);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneCompleteInfo::Parse_ACCOUNT_GetInfoOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    Texts texts;
    for (std::string& t : texts) t = r.readString();
    TSceneCompleteInfo::getInstance().enterDataBack(texts);
    TMsgManager::getInstance().endLoadding();
}

void TProtocolProcessorSceneCompleteInfo::Parse_ACCOUNT_UpdateAccountInfoOk(const XoMessageFields&) {
    TMsgManager::getInstance().endLoadding();
    TSceneCompleteInfo::getInstance().updateDataCompleted();
}
