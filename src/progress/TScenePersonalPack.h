#pragma once
// Stand-in of the personal centre: the backpack refresh, recorded, and the
// two ways in on a chosen tab, recorded before the switch to the screen
// "ScenePersonalPack". The screen comes with the player progression.
#include "core/SceneFunctions.h"
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TScenePersonalPack : public XoSingleton<TScenePersonalPack>, public XoObject {
public:
    static constexpr int MENU_PACK = 1, MENU_SKILL = 2;

    TScenePersonalPack() : XoObject("TScenePersonalPack") {}
    void refreshPack() { m_calls.record("refreshPack"); }
    // The screen on its backpack tab / on its skill tab.
    void replacePackWithPack() { open(MENU_PACK, "replacePackWithPack"); }
    void replacePackWithSkill() { open(MENU_SKILL, "replacePackWithSkill"); }
    // The tab the screen opens on (none: its own choice).
    int m_menuIndex = 0;
    TStandInCalls m_calls;

private:
    void open(int menu, const char* call) {
        m_menuIndex = menu;
        m_calls.record(call);
        replaceScene("ScenePersonalPack");
    }
};
