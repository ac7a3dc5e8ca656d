#pragma once
// Stand-in of the match and challenge pop-up: its kind and root, and the two
// calls of the challenge push, recorded. The pop-up comes with the hub.
#include <optional>
#include <string>

#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TUIMatch : public XoSingleton<TUIMatch>, public XoObject {
public:
    static constexpr int TYPE_REQUESTER = 0;  // the player's invitation waits
    static constexpr int TYPE_REPLIER = 1;    // the player is invited
    static constexpr int TYPE_MAKE_PAIR = 2;  // pairing queue

    TUIMatch() : XoObject("TUIMatch") {}

    // The kind of the open pop-up, none when none is open.
    std::optional<int> m_MsgType;
    XoUIElement* m_Root = nullptr;

    // The player's own invitation was confirmed with its meet id.
    void initRequester(int meetId) { m_calls.record("initRequester", meetId); }
    // Opens the pop-up; the stand-in records the call and gives none.
    XoUIElementPtr createMatchMessageBox(int type, int playerId, const std::string& playerName, int playerHeadIcon,
                                         int meetId, int playerLevel, int playerSex, const std::string& playerTitle,
                                         bool playerIsVip, int playerVipLevel, const std::string& tipMessage) {
        m_calls.record("createMatchMessageBox", type, playerId, playerName, playerHeadIcon, meetId, playerLevel,
                       playerSex, playerTitle, playerIsVip, playerVipLevel, tipMessage);
        return nullptr;
    }

    TStandInCalls m_calls;
};
