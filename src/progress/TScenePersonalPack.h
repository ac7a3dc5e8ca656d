#pragma once
// Stand-in of the personal centre: the backpack refresh, recorded. The screen
// comes with the player progression.
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TScenePersonalPack : public XoSingleton<TScenePersonalPack>, public XoObject {
public:
    TScenePersonalPack() : XoObject("TScenePersonalPack") {}
    void refreshPack() { m_calls.record("refreshPack"); }
    TStandInCalls m_calls;
};
