#pragma once
// The newbie gift's messages: its status, which the hub asks at each entry
// and the gift's window asks again, and the claim of its items.
#include "economy/TUINewbieGift.h"
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorUINewbieGift : public XoSingleton<TProtocolProcessorUINewbieGift>,
                                       public TProtocolProcessorBase {
public:
    TProtocolProcessorUINewbieGift();
    void regAll();
    void unregAll() { clearReg(); }
    // TASK_TiroStatus with the player's id, under the loading box; nothing while disconnected.
    void Send_TASK_TiroStatus(int playerId);
    // The claim of the items as the status listed them, under the loading box.
    void Send_TASK_TiroFinish(int playerId, const TUINewbieGift::Data& items);
    // Claimed, the tutorial progress, the items: while unclaimed the
    // remote-control help opens over the hub; the loading box ends.
    void Parse_TASK_TiroStatusOk(const TMessage::TASK_TiroStatusOk& rec);
    // The new diamond and gold totals.
    void Parse_TASK_TiroFinishOk(const TMessage::TASK_TiroFinishOk& rec);
};
