#pragma once
// Stand-in of the programme mode's stage room "SceneRoom": its flags that the
// stage-room processor sets and clears, whether the player owns the room, and
// the screen operations the processor calls, recorded. The screen itself
// comes with the programme mode.
#include "core/TGlobal.h"
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"

class TSceneRoom : public XoSingleton<TSceneRoom>, public XoObject {
public:
    TSceneRoom() : XoObject("TSceneRoom") {}

    // The stage room's root exactly while it is shown.
    XoUIElement* m_Root = nullptr;
    bool m_isPlayerFalling = false;      // the loser's fall is being shown
    bool m_isMakePaireReceived = false;  // an opponent selection started during the fall
    bool m_enterQuesLayer = false;       // the next pairing result goes straight to the match screen

    bool isOwner() const {
        const auto& me = TGlobal::getInstance().m_tPlayer.playerId;
        return me && *me == TGlobal::getInstance().m_tCurRoom.wnersId;
    }
    void updatePlayerList() { m_calls.record("updatePlayerList"); }
    void startTimer() { m_calls.record("startTimer"); }
    void setSelectedPlayerHintShow(bool visible) { m_calls.record("setSelectedPlayerHintShow", visible); }

    TStandInCalls m_calls;
};
