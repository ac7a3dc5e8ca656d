#include "net/TProtocolProcessorSceneLogin.h"

#include "platform/base/XoLog.h"

void TProtocolProcessorSceneLogin::regAll() { xolog("TProtocolProcessorSceneLogin:regAll"); }
void TProtocolProcessorSceneLogin::unregAll() { xolog("TProtocolProcessorSceneLogin:unregAll"); }
