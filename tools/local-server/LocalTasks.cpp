/*
 * Answers two task requests, the list and the reward claim, from one fixed table plus the claimed
 * ids stored in each role. Both handlers turn the connection's session into a role and require the
 * player id in the request to match it. The list merges table and claims into parallel columns. A
 * claim records the id in the role, pays through grant(), then sends the badge count worked out
 * afresh by unclaimed().
 */
#include "tools/local-server/LocalTasks.h"

#include <algorithm>

#include "net/TProtocol.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalTasks {

// Built on the first call and returned by reference, so iterators into it stay valid for the whole
// run. In a reward, -1 marks whichever of days and count does not apply: the gold of task 101 has
// days -1 and count 500, the card of task 102 has days 3 and count -1.
const std::vector<Task>& tasks() {
    static const std::vector<Task> kTasks = {
        {101, "完成3场对战", 2, 2, {{"对战场数", "3/3"}}, {{1, "金币", "ui/item/gold.png", -1, 500}}},
        {102,
         "升到5级",
         2,
         1,
         {{"等级", "5/5"}},
         {{2, "钻石", "ui/item/diamond.png", -1, 10}, {3, "双倍经验卡", "ui/item/exp.png", 3, -1}}},
        {103, "在商城购买一次道具", 1, 3, {{"购买次数", "0/1"}}, {{1, "金币", "ui/item/gold.png", -1, 1200}}},
        {104, "创建房间并完成比赛", 1, 4, {{"创建房间", "1/1"}, {"完成比赛", "0/1"}}, {}},
        {105, "首次充值", 1, 5, {{"充值次数", "0/1"}}, {{4, "月卡", "ui/item/card.png", 30, -1}}},
        {106,
         "连续答对10题",
         2,
         2,
         {{"连续答对", "10/10"}},
         {{1, "金币", "ui/item/gold.png", -1, 300},
          {2, "钻石", "ui/item/diamond.png", -1, 5},
          {5, "喇叭", "ui/item/horn.png", -1, 2},
          {6, "彩色喇叭", "ui/item/horn2.png", -1, 1}}},
    };
    return kTasks;
}

// Nothing is cached, so the result follows claimedTasks at once: 3 for a role with no claims (101,
// 102 and 106 have status 2), 2 after one of them is claimed.
int unclaimed(const LocalRole& role) {
    return (int)std::count_if(tasks().begin(), tasks().end(), [&](const Task& t) {
        return t.taskStatus == 2 && std::count(role.claimedTasks.begin(), role.claimedTasks.end(), t.taskId) == 0;
    });
}

namespace {
TMessage::TASK_GetTaskListOk taskList(const LocalRole& role) {
    TMessage::TASK_GetTaskListOk l{.taskCount = (int)tasks().size()};
    for (const Task& t : tasks()) {
        const bool claimed = std::count(role.claimedTasks.begin(), role.claimedTasks.end(), t.taskId) > 0;
        l.taskId.push(t.taskId);
        l.taskName.push(t.taskName);
        l.taskType.push(1);
        l.taskStatus.push(claimed ? 1 : t.taskStatus);
        l.taskIconType.push(t.taskIconType);
        l.taskIsNew.push(false);
        // Targets of all tasks share one flat pair of lists, and this count tells how many belong
        // to each task. Task 104 adds a count of 2 and then two pairs; its empty rewards add an
        // item count of 0 in listRewards().
        l.targetCount.push((int)t.targets.size());
        for (const auto& [text, value] : t.targets) l.targetText.push(text), l.targetValue.push(value);
        listRewards(l, t.rewards);
        l.isOptional.push(false);
        l.isPrompt.push(t.taskId == 102);
        l.content.push(t.taskId == 102 ? "喜欢这个游戏吗？去给我们评个分吧" : "");
        l.isShare.push(t.taskId == 101);
        l.shareContent.push(t.taskId == 101 ? "我在答题游戏里完成了任务！" : "");
    }
    return l;
}
}  // namespace

void credit(LocalRole& role, const std::vector<Reward>& rewards) {
    for (const Reward& g : rewards) {
        // The count > 0 test keeps the -1 of a reward measured in days from being subtracted.
        if (g.itemId == 1 && g.count > 0) role.playerGold += g.count;
        if (g.itemId == 2 && g.count > 0) role.playerTickets += g.count;
    }
}

void install(LocalGameServer& server, LocalWorld& world) {
    using P = TProtocol;
    using Request = LocalGameServer::Request;
    // The handlers copy these pointers, so server and world must outlive the registered handlers.
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // playerId: the role's own
    s->serve(P::MAIN_TASK, P::TASK_GetTaskList, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role || role->playerId != LocalGameServer::record<TMessage::TASK_GetTaskList>(r).playerId) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        s->sendRecord(r.conn, taskList(*role));
    });
    // playerId, taskId, the rewards the client shows (the server grants its own)
    s->serve(P::MAIN_TASK, P::TASK_CommitTask, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        const auto commit = LocalGameServer::record<TMessage::TASK_CommitTask>(r);
        if (!role || role->playerId != commit.playerId) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        const int taskId = commit.taskId;
        auto t = std::find_if(tasks().begin(), tasks().end(), [&](const Task& x) { return x.taskId == taskId; });
        if (t == tasks().end()) {
            s->refuse(r.conn, r.mainId, r.subId, "没有这个任务");
            return;
        }
        auto& claimed = role->claimedTasks;
        if (std::count(claimed.begin(), claimed.end(), taskId)) {
            s->refuse(r.conn, r.mainId, r.subId, "奖励已经领取过了");
            return;
        }
        if (t->taskStatus != 2) {
            s->refuse(r.conn, r.mainId, r.subId, "任务还没有完成");
            return;
        }
        // `claimed` refers to the role's own list, so this is what blocks a second claim. It must
        // come before the status message below, whose unclaimed() would otherwise still count this
        // task.
        claimed.push_back(taskId);
        s->sendRecord(r.conn, grant(*role, TMessage::TASK_CommitTaskOk{.taskId = taskId}, t->rewards));
        s->sendRecord(r.conn,
                      TMessage::TASK_StatusChanged{
                          .taskId = taskId, .taskType = 0, .targetName = t->taskName, .count = unclaimed(*role)});
    });
}

}  // namespace LocalTasks
