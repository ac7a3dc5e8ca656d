#include "hub/TSceneIslandNew.h"

#include "core/ClientConstants.h"
#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUIElement.h"

XO_REGISTER_GLOBAL(TSceneIslandNew);

TSceneIslandNew::TSceneIslandNew() : TScreen("TSceneIslandNew") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
}

void TSceneIslandNew::onEnter(XoUIElement* root) {
    m_Root = root;
    m_calls.record("onEnter");
}

void TSceneIslandNew::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    m_scope.release();
    m_Root = nullptr;
}

void TSceneIslandNew::ExitSysterm(int code) {
    if (code != RET_CONFIRM) return;
    xologx("exit confirmed: the application ends");
    XoDirector::getInstance().end();
}
