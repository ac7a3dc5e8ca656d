#pragma once
// Stand-in of the duel-mode processor: the score reset the match screen asks
// for after a refused pairing, and the registration of the replies, recorded.
// The processor comes with the duel-mode screen; the match screen holds its
// replies registered from the reset until it exits, so the reset's reply ends
// the loading box there too.
#include "core/TStandIn.h"
#include "platform/base/XoObject.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorSceneActivityMode : public XoSingleton<TProtocolProcessorSceneActivityMode>, public XoObject {
public:
    TProtocolProcessorSceneActivityMode() : XoObject("TProtocolProcessorSceneActivityMode") {}
    void regAll() { m_calls.record("regAll"); }
    void unregAll() { m_calls.record("unregAll"); }
    // ROOM_ResetScore with the menu entry, under the loading box.
    void Send_ROOM_ResetScore(int menuId) { m_calls.record("Send_ROOM_ResetScore", menuId); }
    TStandInCalls m_calls;
};
