#include "net/TSceneLogin.h"

#include "platform/base/XoLog.h"

void TSceneLogin::backStartgame() { xolog("TSceneLogin:backStartgame"); }
