#pragma once
// The daily activity screen's processor: today's points, tiers and activity
// tasks, and the claim of a tier's reward (MAIN_TASK). Registered while the
// daily activity screen is shown.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"
#include "progress/TRewardList.h"

struct XoMessageFields;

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
    void Parse_TASK_GetActiveRewardListOk(const XoMessageFields& fields);
    // The tier id and the granted rewards: the reward overlay.
    void Parse_TASK_ReceiveActiveRewardOk(const XoMessageFields& fields);
};
