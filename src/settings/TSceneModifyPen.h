#pragma once
// Stand-in of the rename pen's pop-up: the opening, recorded. The pop-up
// comes with the settings.
#include "core/TCallback.h"
#include "core/TElementOwner.h"
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TSceneModifyPen : public XoSingleton<TSceneModifyPen>, public XoObject {
public:
    TSceneModifyPen() : XoObject("TSceneModifyPen") {}
    // Opens "SceneModifyPen" under the owner's root (recorded); gives nothing yet.
    XoUIElement* createModifyPen(TElementOwner owner, TCallback::Fn callback = nullptr) {
        m_calls.record("createModifyPen", owner.object ? owner.object->getObjectName() : "none", callback != nullptr);
        return nullptr;
    }
    TStandInCalls m_calls;
};
