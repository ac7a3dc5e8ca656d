#include "mail/TProtocolProcessorWeiboShare.h"

#include "core/SceneFunctions.h"
#include "net/TProtocol.h"

XO_REGISTER_GLOBAL(TProtocolProcessorWeiboShare);

void TProtocolProcessorWeiboShare::Send_TASK_SendWeiBo(int playerId) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_SendWeiBo);
    if (!s) return;
    s->writeInt(playerId);
    sendProtocol(s);
}
