#pragma once
// Minimal profile card: the folder of downloaded Weibo head pictures, which
// start-up empties. The card itself comes with the personal centre.
#include <string>

#include "core/TStandIn.h"

#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TScenePersonalInfo : public XoSingleton<TScenePersonalInfo>, public XoObject {
public:
    TScenePersonalInfo() : XoObject("TScenePersonalInfo") {}
    // Folder of the writable directory for downloaded Weibo head pictures.
    std::string m_sHeadImageFolder = "head";
    // The profile card of a player (the card itself comes with the personal centre).
    void createPersonalInfo(int playerId, class XoUIElement* parent, bool onRunningFrame) {
        m_calls.record("createPersonalInfo", playerId, parent ? 1 : 0, onRunningFrame ? 1 : 0);
    }
    TStandInCalls m_calls;
};
