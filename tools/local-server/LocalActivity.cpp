#include "tools/local-server/LocalActivity.h"

#include <algorithm>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalWorld.h"

namespace LocalActivity {

const std::vector<Tier>& tiers() {
    static const std::vector<Tier> kTiers = {
        {1, "活跃20", 20, {{1, "金币", "ui/item/gold.png", -1, 200}}},
        {2, "活跃50", 50, {{1, "金币", "ui/item/gold.png", -1, 500}, {5, "喇叭", "ui/item/horn.png", -1, 1}}},
        {3, "活跃80", 80, {{2, "钻石", "ui/item/diamond.png", -1, 5}, {3, "双倍经验卡", "ui/item/exp.png", 1, -1}}},
        {4, "活跃100", 100, {{2, "钻石", "ui/item/diamond.png", -1, 10}}},
    };
    return kTiers;
}

const std::vector<ActivityTask>& activityTasks() {
    static const std::vector<ActivityTask> kTasks = {
        {"每日登录", 3, "1/1", 10},     {"完成3场对战", 2, "3/3", 20},        {"赢得1场对战", 3, "1/1", 15},
        {"分享一次微博", 2, "1/1", 10}, {"在商城购买一次道具", 1, "0/1", 20},
    };
    return kTasks;
}

namespace {
bool claimed(const LocalRole& role, int activeId) {
    return std::count(role.claimedActiveTiers.begin(), role.claimedActiveTiers.end(), activeId) > 0;
}

XoFieldWriter activeList(const LocalRole& role) {
    XoVectorInt activeId, activeValue, status, itemCount, itemId, days, count;
    XoVectorString activeName, itemName, itemIcon;
    for (const Tier& t : tiers()) {
        activeId.push(t.activeId), activeName.push(t.activeName), activeValue.push(t.activeValue);
        status.push(claimed(role, t.activeId) ? 3 : t.activeValue <= kActiveValue ? 2 : 1);
        itemCount.push((int)t.rewards.size());
        for (const LocalTasks::Reward& r : t.rewards)
            itemId.push(r.itemId), itemName.push(r.itemName), itemIcon.push(r.itemIcon), days.push(r.days),
                count.push(r.count);
    }
    XoVectorInt taskId, taskType, taskStatus, targetCount, taskActiveValue;
    XoVectorString taskName, targetText, targetValue;
    int id = 1;
    for (const ActivityTask& t : activityTasks()) {
        taskId.push(id++), taskName.push(t.taskName), taskType.push(1), taskStatus.push(t.taskStatus);
        targetCount.push(1), targetText.push(t.taskName), targetValue.push(t.targetValue);
        taskActiveValue.push(t.taskActiveValue);
    }
    XoFieldWriter w;
    w.writeInt(kActiveValue).writeInts(activeId).writeStrings(activeName).writeInts(activeValue).writeInts(status);
    w.writeInts(itemCount).writeInts(itemId).writeStrings(itemName).writeStrings(itemIcon).writeInts(days);
    w.writeInts(count).writeInts(taskId).writeStrings(taskName).writeInts(taskType).writeInts(taskStatus);
    w.writeInts(targetCount).writeStrings(targetText).writeStrings(targetValue).writeInts(taskActiveValue);
    return w;
}
}  // namespace

void install(LocalGameServer& server, LocalWorld& world) {
    using P = TProtocol;
    using Request = LocalGameServer::Request;
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // playerId: the role's own
    s->serve(P::MAIN_TASK, P::TASK_GetActiveRewardList, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role || role->playerId != r.fields.getInt(0)) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        s->send(r.conn, P::MAIN_TASK, P::TASK_GetActiveRewardListOk, activeList(*role));
    });
    // playerId, activeId, the rewards the client shows (the server grants its own)
    s->serve(P::MAIN_TASK, P::TASK_ReceiveActiveReward, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role || role->playerId != r.fields.getInt(0)) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        const int activeId = r.fields.getInt(1);
        auto t = std::find_if(tiers().begin(), tiers().end(), [&](const Tier& x) { return x.activeId == activeId; });
        if (t == tiers().end()) {
            s->refuse(r.conn, r.mainId, r.subId, "没有这个奖励");
            return;
        }
        if (claimed(*role, activeId)) {
            s->refuse(r.conn, r.mainId, r.subId, "奖励已经领取过了");
            return;
        }
        if (t->activeValue > kActiveValue) {
            s->refuse(r.conn, r.mainId, r.subId, "活跃度还不够");
            return;
        }
        role->claimedActiveTiers.push_back(activeId);
        s->send(r.conn, P::MAIN_TASK, P::TASK_ReceiveActiveRewardOk, LocalTasks::grant(*role, activeId, t->rewards));
    });
}

}  // namespace LocalActivity
