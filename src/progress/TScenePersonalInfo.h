#pragma once
// Minimal profile card: the folder of downloaded Weibo head pictures, which
// start-up empties, and the embedded own card of the personal centre as an
// empty page, its calls recorded. The card itself comes with the profile.
#include <string>

#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TScenePersonalInfo : public XoSingleton<TScenePersonalInfo>, public XoObject {
public:
    static constexpr const char* kLayoutName = "ScenePersonalInfo";

    TScenePersonalInfo() : XoObject("TScenePersonalInfo") {}
    // Folder of the writable directory for downloaded Weibo head pictures.
    std::string m_sHeadImageFolder = "head";

    // The profile card of a player: an empty root "ScenePersonalInfo" under the
    // parent when one is given, which it gives (recorded).
    XoUIElement* createPersonalInfo(int playerId, XoUIElement* parent, bool flag = false);
    // The player the card was opened for last (-1 before any); its root while open.
    int m_PlayerId = -1;
    XoUIElement* m_Root = nullptr;
    // One more charm on the open card (recorded; nothing while it is closed).
    void updateCharismaticAddOne() {
        if (m_Root) m_calls.record("updateCharismaticAddOne");
    }
    // Asks for the own information again (recorded).
    void onTabPersonalInfo() { m_calls.record("onTabPersonalInfo"); }
    TStandInCalls m_calls;
};
