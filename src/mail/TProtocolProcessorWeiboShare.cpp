/*
 * Sends the player's id in one record, leaving sendRecord's second argument at its default.
 */
#include "mail/TProtocolProcessorWeiboShare.h"

#include "core/SceneFunctions.h"
#include "net/TProtocol.h"

XO_REGISTER_GLOBAL(TProtocolProcessorWeiboShare);

void TProtocolProcessorWeiboShare::Send_TASK_SendWeiBo(int playerId) {
    sendRecord(TMessage::TASK_SendWeiBo{.playerId = playerId});
}
