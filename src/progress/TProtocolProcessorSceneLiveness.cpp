#include "progress/TProtocolProcessorSceneLiveness.h"

#include "core/SceneFunctions.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TSceneLiveness.h"

namespace {
using P = TProtocolProcessorSceneLiveness;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_TASK, TProtocol::TASK_GetActiveRewardListOk, XO_NAMED(P, Parse_TASK_GetActiveRewardListOk)},
    {TProtocol::MAIN_TASK, TProtocol::TASK_ReceiveActiveRewardOk, XO_NAMED(P, Parse_TASK_ReceiveActiveRewardOk)},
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
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_GetActiveRewardList);
    if (!s) return;
    s->writeInt(playerId);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneLiveness::Send_TASK_ReceiveActiveReward(int playerId, int activeId,
                                                                    const TRewardClaim& rewards) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_ReceiveActiveReward);
    if (!s) return;
    s->writeInt(playerId);
    s->writeInt(activeId);
    rewards.writeTo(*s);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneLiveness::Parse_TASK_GetActiveRewardListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneLiveness::ActiveList list;
    list.myActiveValue = r.readInt();
    list.activeId = r.readIntList().values();
    r.skip();  // activeName
    list.activeValue = r.readIntList().values();
    list.rewardStatus = r.readIntList().values();
    list.rewards.read(r);
    list.taskId = r.readIntList().values();
    list.taskName = r.readStringList().values();
    r.skip();  // taskType
    list.taskStatus = r.readIntList().values();
    r.skip(2);  // targetCount, targetText
    list.targetValue = r.readStringList().values();
    list.taskActiveValue = r.readIntList().values();
    TSceneLiveness::getInstance().GetActiveListOk(list);
}

void TProtocolProcessorSceneLiveness::Parse_TASK_ReceiveActiveRewardOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const int activeId = r.readInt();
    TSceneLiveness::getInstance().ReceiveActiveOk(activeId, TRewardClaim::readGranted(r));
}
