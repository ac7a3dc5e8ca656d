#include "hub/TSceneIslandNew.h"

#include "core/ClientConstants.h"
#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"

void TSceneIslandNew::ExitSysterm(int code) {
    if (code != RET_CONFIRM) return;
    xologx("exit confirmed: the application ends");
    XoDirector::getInstance().end();
}
