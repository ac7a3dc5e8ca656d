#pragma once
// Stand-in of the friend-online reminder: the call, recorded. The reminder
// comes with the friends.
#include <string>

#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TUIPallowFriendRemind : public XoSingleton<TUIPallowFriendRemind>, public XoObject {
public:
    TUIPallowFriendRemind() : XoObject("TUIPallowFriendRemind") {}
    // The reminder element; the stand-in records the call and gives none.
    XoUIElementPtr createPallowFriendRemind(const std::string& content, int playerId, const std::string& playerName,
                                            int playerHeadIcon, int playerLevel, int playerSex, bool isVip) {
        m_calls.record("createPallowFriendRemind", content, playerId, playerName, playerHeadIcon, playerLevel,
                       playerSex, isVip);
        return nullptr;
    }
    TStandInCalls m_calls;
};
