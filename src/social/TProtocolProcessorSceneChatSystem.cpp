#include "social/TProtocolProcessorSceneChatSystem.h"

#include "core/SceneFunctions.h"
#include "net/TProtocol.h"

void TProtocolProcessorSceneChatSystem::Send_CHAT_ChangeChannel(int interfaceId, bool flag) {
    auto s = TProtocol::getSender(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
    if (!s) return;
    s->writeInt(interfaceId);
    s->writeBoolean(flag);
    sendProtocol(s);
}

XO_REGISTER_GLOBAL(TProtocolProcessorSceneChatSystem);
