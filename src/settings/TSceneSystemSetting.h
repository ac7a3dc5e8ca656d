#pragma once
// Stand-in of the settings layer: its opening, recorded. The layer comes with
// the settings.
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TSceneSystemSetting : public XoSingleton<TSceneSystemSetting>, public XoObject {
public:
    TSceneSystemSetting() : XoObject("TSceneSystemSetting") {}
    // Adds the settings layer over the running frame for the sender (recorded).
    void createLayer(XoObject* sender) {
        m_pSender = sender;
        m_calls.record("createLayer", sender ? sender->getObjectName() : "none");
    }
    XoObject* m_pSender = nullptr;
    TStandInCalls m_calls;
};
