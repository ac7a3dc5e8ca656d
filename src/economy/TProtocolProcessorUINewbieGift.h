#pragma once
// The newbie gift's status as far as the hub uses it: the request the hub
// sends at each entry and its reply, which stores whether the gift has been
// claimed, opens the remote-control help over the hub while it has not, and
// ends the loading box. The gift's window and its claim come with the gift
// packs.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

struct XoMessageFields;

class TProtocolProcessorUINewbieGift : public XoSingleton<TProtocolProcessorUINewbieGift>,
                                       public TProtocolProcessorBase {
public:
    TProtocolProcessorUINewbieGift();
    void regAll();
    void unregAll() { clearReg(); }
    // TASK_TiroStatus with the player's id, under the loading box; nothing while disconnected.
    void Send_TASK_TiroStatus(int playerId);
    // "bsvivsvsvivi": claimed, the tutorial progress, the rewards (not shown yet).
    void Parse_TASK_TiroStatusOk(const XoMessageFields& fields);
};
