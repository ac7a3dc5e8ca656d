/*
 * Sends the two task requests and hands their replies to the screen in m_screen. One table,
 * kReplies, drives the reply handling: the constructor binds its handlers and regAll registers
 * them. A reply that arrives while m_screen is null is dropped.
 */
#include "progress/TProtocolProcessorSceneMission.h"

#include "core/SceneFunctions.h"

namespace {
using P = TProtocolProcessorSceneMission;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_TASK_GetTaskListOk),
    XO_REPLY(P, Parse_TASK_CommitTaskOk),
};
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorSceneMission);

TProtocolProcessorSceneMission::TProtocolProcessorSceneMission()
    : TProtocolProcessorBase("TProtocolProcessorSceneMission") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorSceneMission::regAll() { regReplies(kReplies); }

void TProtocolProcessorSceneMission::Send_TASK_GetTaskList(int playerId) {
    sendRecord(TMessage::TASK_GetTaskList{.playerId = playerId}, true);
}

void TProtocolProcessorSceneMission::Send_TASK_CommitTask(int playerId, int taskId, const TRewardClaim& rewards) {
    // into() adds the five reward lists to a record that already holds the two ids.
    sendRecord(rewards.into(TMessage::TASK_CommitTask{.playerId = playerId, .taskId = taskId}), true);
}

void TProtocolProcessorSceneMission::Parse_TASK_GetTaskListOk(const TMessage::TASK_GetTaskListOk& m) {
    if (m_screen) m_screen->taskListOK(m);
}

void TProtocolProcessorSceneMission::Parse_TASK_CommitTaskOk(const TMessage::TASK_CommitTaskOk& m) {
    if (m_screen) m_screen->CommitTaskBack(m.taskId, TRewardClaim::granted(m));
}
