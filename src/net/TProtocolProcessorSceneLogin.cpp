#include "net/TProtocolProcessorSceneLogin.h"

#include "net/TProtocol.h"

void TProtocolProcessorSceneLogin::regAll() {
    struct Reply {
        int subId;
        const char* handler;
        const char* types;
    };
    static const Reply kReplies[] = {
        {TProtocol::ACCOUNT_ChannelLoginOk, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_ChannelLoginOk", "ss"},
        {TProtocol::ACCOUNT_WeiBoLoginFail, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_WeiBoLoginFail", "s"},
        {TProtocol::ACCOUNT_LoginOk, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_LoginOk", "s"},
        {TProtocol::ACCOUNT_GetRoleActorListOk, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_GetRoleActorListOk", "ivs"},
        {TProtocol::ACCOUNT_RoleActorLoginOk, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_RoleActorLoginOk",
         "sisiiibsbisssiiiiiiiiiiiii"},
        {TProtocol::ACCOUNT_GetRandomNameOk, "TProtocolProcessorSceneLogin:Parse_ACCOUNT_GetRandomNameOk", "s"},
    };
    for (const auto& r : kReplies) regProtocolCallbackFunction(TProtocol::MAIN_ACCOUNT, r.subId, r.handler, r.types);
}
