#pragma once
// The island hub's controller, for now a stand-in: the screen "SceneIsland"
// that the login road ends on, shown empty, and the answer to the exit
// question, which the start scene and the login screen use as well. The hub
// itself (panel, top bar, keys, tutorial) replaces it.
#include "core/TStandIn.h"
#include "core/screen/TScreen.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TSceneIslandNew : public XoSingleton<TSceneIslandNew>, public TScreen {
public:
    TSceneIslandNew();
    // The hub's root while it is shown.
    XoUIElement* m_Root = nullptr;

    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);

    // Answer of "确认要退出游戏吗？": RET_CONFIRM ends the application at once
    // through the director; nothing is saved or sent. Any other code does nothing.
    void ExitSysterm(int code);

    TStandInCalls m_calls;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    // The stand-in moves no focus of its own.
    void onKey(int) override {}
};
