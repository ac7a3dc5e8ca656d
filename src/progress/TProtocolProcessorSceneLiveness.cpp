/*
 * Sends the activity list request and the reward claim, and passes their replies to the screen in
 * m_screen, holding no list or points itself.
 */
#include "progress/TProtocolProcessorSceneLiveness.h"

#include "core/SceneFunctions.h"

namespace {
using P = TProtocolProcessorSceneLiveness;
// Read by the constructor to bind the handlers and by regAll to register them, so the two cannot
// drift apart.
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TASK_GetActiveRewardListOk),
    XO_REPLY(P, Parse_TASK_ReceiveActiveRewardOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneLiveness);

TProtocolProcessorSceneLiveness::TProtocolProcessorSceneLiveness()
    : TProtocolProcessorBase("TProtocolProcessorSceneLiveness") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneLiveness::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneLiveness::Send_TASK_GetActiveRewardList(int playerId) {
    sendRecord(TMessage::TASK_GetActiveRewardList{.playerId = playerId}, true);
}

void TProtocolProcessorSceneLiveness::Send_TASK_ReceiveActiveReward(int playerId, int activeId,
                                                                    const TRewardClaim& rewards) {
    // The record starts with the two ids; into then adds the rewards, and its result is what goes
    // out.
    sendRecord(rewards.into(TMessage::TASK_ReceiveActiveReward{.playerId = playerId, .activeId = activeId}), true);
}

void TProtocolProcessorSceneLiveness::Parse_TASK_GetActiveRewardListOk(const TMessage::TASK_GetActiveRewardListOk& m) {
    if (m_screen) m_screen->GetActiveListOk(m);
}

void TProtocolProcessorSceneLiveness::Parse_TASK_ReceiveActiveRewardOk(const TMessage::TASK_ReceiveActiveRewardOk& m) {
    // The granted rewards are turned into reward items here, so the screen needs no knowledge of
    // the reply's layout.
    if (m_screen) m_screen->ReceiveActiveOk(m.activeId, TRewardClaim::granted(m));
}
