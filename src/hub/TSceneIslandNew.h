#pragma once
// The island hub's controller. For now only the answer to the exit question,
// which the start scene and the login screen use as well.
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TSceneIslandNew : public XoSingleton<TSceneIslandNew>, public XoObject {
public:
    TSceneIslandNew() : XoObject("TSceneIslandNew") {}
    // Answer of "确认要退出游戏吗？": RET_CONFIRM ends the application at once
    // through the director; nothing is saved or sent. Any other code does nothing.
    void ExitSysterm(int code);
};
