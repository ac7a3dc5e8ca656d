#pragma once
// Stand-in of the title pop-up: the call, recorded. The pop-up comes with the
// player progression.
#include <string>

#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TAchieveCompleted : public XoSingleton<TAchieveCompleted>, public XoObject {
public:
    TAchieveCompleted() : XoObject("TAchieveCompleted") {}
    void createAchieveCompleted(int titleId, const std::string& titleName, const std::string& titleIcon) {
        m_calls.record("createAchieveCompleted", titleId, titleName, titleIcon);
    }
    TStandInCalls m_calls;
};
