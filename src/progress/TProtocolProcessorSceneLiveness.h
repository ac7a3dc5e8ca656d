#pragma once
// The daily activity screen's processor: today's points, tiers and activity
// tasks, and the claim of a tier's reward (MAIN_TASK). Registered while the
// daily activity screen is shown.
#include <vector>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "progress/TRewardList.h"

class TProtocolProcessorSceneLiveness : public XoSingleton<TProtocolProcessorSceneLiveness>,
                                        public TProtocolProcessorBase {
public:
    TProtocolProcessorSceneLiveness();
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests, with the loading box; nothing while not connected ----
    void Send_TASK_GetActiveRewardList(int playerId);
    // The tier's rewards in the claim order.
    void Send_TASK_ReceiveActiveReward(int playerId, int activeId, const TRewardClaim& rewards);

    // ---- replies ----
    // The whole list: the screen fills its bar, tiers and tasks.
    void Parse_TASK_GetActiveRewardListOk(const TMessage::TASK_GetActiveRewardListOk& m);
    // The tier id and the granted rewards: the reward overlay.
    void Parse_TASK_ReceiveActiveRewardOk(const TMessage::TASK_ReceiveActiveRewardOk& m);

    // The daily activity screen that shows the replies, while it is shown (its scope names it here).
    struct Screen {
        virtual void GetActiveListOk(const TMessage::TASK_GetActiveRewardListOk& list) = 0;
        virtual void ReceiveActiveOk(int activeId, const std::vector<TRewardItem>& granted) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
