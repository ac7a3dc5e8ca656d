#include "progress/TProtocolProcessorSceneMission.h"

#include "core/SceneFunctions.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/XoMessageFields.h"
#include "progress/TSceneMission.h"

namespace {
using P = TProtocolProcessorSceneMission;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskListOk, XO_NAMED(P, Parse_TASK_GetTaskListOk)},
    {TProtocol::MAIN_TASK, TProtocol::TASK_CommitTaskOk, XO_NAMED(P, Parse_TASK_CommitTaskOk)},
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
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskList);
    if (!s) return;
    s->writeInt(playerId);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneMission::Send_TASK_CommitTask(int playerId, int taskId, const TRewardClaim& rewards) {
    auto s = TProtocol::getSender(TProtocol::MAIN_TASK, TProtocol::TASK_CommitTask);
    if (!s) return;
    s->writeInt(playerId);
    s->writeInt(taskId);
    rewards.writeTo(*s);
    sendProtocol(s, true);
}

void TProtocolProcessorSceneMission::Parse_TASK_GetTaskListOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneMission::TaskList list;
    list.taskCount = r.readInt();
    list.taskId = r.readIntList().values();
    list.taskName = r.readStringList().values();
    r.skip();  // taskType
    list.taskStatus = r.readIntList().values();
    list.taskIconType = r.readIntList().values();
    r.skip();  // taskIsNew
    list.targetCount = r.readIntList().values();
    list.targetText = r.readStringList().values();
    list.targetValue = r.readStringList().values();
    list.rewards.read(r);
    r.skip();  // isOptional
    list.isPrompt = r.readBoolList().values();
    list.content = r.readStringList().values();
    list.isShare = r.readBoolList().values();
    list.shareContent = r.readStringList().values();
    TSceneMission::getInstance().taskListOK(list);
}

void TProtocolProcessorSceneMission::Parse_TASK_CommitTaskOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const int taskId = r.readInt();
    TSceneMission::getInstance().CommitTaskBack(taskId, TRewardClaim::readGranted(r));
}
