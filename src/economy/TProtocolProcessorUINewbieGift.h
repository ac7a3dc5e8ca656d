#pragma once
// The newbie gift's messages: its status, which the hub asks at each entry
// and the gift's window asks again, and the claim of its items. The processor
// keeps the gift's record (claimed, the tutorial progress, the items), which
// the window reads; it hands the window and the hub what they show.
#include <string>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "progress/TRewardList.h"

class TProtocolProcessorUINewbieGift : public XoSingleton<TProtocolProcessorUINewbieGift>,
                                       public TProtocolProcessorBase {
public:
    // The gift's items in claim order, one list per field.
    using Data = TRewardClaim;

    TProtocolProcessorUINewbieGift();
    void regAll();
    void unregAll() { clearReg(); }
    // TASK_TiroStatus with the player's id, under the loading box; nothing while disconnected.
    void Send_TASK_TiroStatus(int playerId);
    // The claim of the items as the status listed them, under the loading box.
    void Send_TASK_TiroFinish(int playerId, const Data& items);
    // Claimed, the tutorial progress, the items: while unclaimed the
    // remote-control help opens over the hub; the loading box ends.
    void Parse_TASK_TiroStatusOk(const TMessage::TASK_TiroStatusOk& rec);
    // The new diamond and gold totals.
    void Parse_TASK_TiroFinishOk(const TMessage::TASK_TiroFinishOk& rec);

    // ---- the gift's record ----
    // True once claimed; the window is not opened while it is.
    bool m_bFinish = false;
    // The tutorial progress text of the last status reply.
    std::string m_schedule;
    Data m_Data;
    // True once a status reply brought the items (the claim waits for it).
    bool m_bHasData = false;

    // The gift's window, while it is open (its scope names it here).
    struct Window {
        // The items arrived: the window filled and shown.
        virtual void fillWindow() = 0;
        // Claimed: the window goes.
        virtual void closeWindow() = 0;

    protected:
        ~Window() = default;
    };
    // The hub, while it is shown.
    struct Hub {
        // The gift is not claimed yet: the remote-control help opens over the hub (once).
        virtual void giftUnclaimed() = 0;

    protected:
        ~Hub() = default;
    };
    Window* m_window = nullptr;
    Hub* m_hub = nullptr;
};
