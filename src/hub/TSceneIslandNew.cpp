#include "hub/TSceneIslandNew.h"

#include "core/ClientConstants.h"
#include "platform/base/XoLog.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUIElement.h"

TSceneIslandNew::TSceneIslandNew() : XoObject("TSceneIslandNew") {
    bind("onEnter", &TSceneIslandNew::onEnter);
    bind("onExit", &TSceneIslandNew::onExit);
}

void TSceneIslandNew::onEnter(XoUIElement* root) {
    m_Root = root;
    m_calls.record("onEnter");
}

void TSceneIslandNew::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    m_Root = nullptr;
}

void TSceneIslandNew::ExitSysterm(int code) {
    if (code != RET_CONFIRM) return;
    xologx("exit confirmed: the application ends");
    XoDirector::getInstance().end();
}
