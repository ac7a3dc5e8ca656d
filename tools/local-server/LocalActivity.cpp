/*
 * Serves the daily activity from fixed tables: one request answers with the tiers and tasks, the
 * other grants a tier's rewards. Both handlers find the role through the connection's session and
 * refuse a request whose playerId is not that role's. The list marks tiers by the same two facts
 * the claim checks, kActiveValue and the role's claimedActiveTiers, so a change to one test needs
 * the same change in the other.
 */
#include "tools/local-server/LocalActivity.h"

#include <algorithm>

#include "net/TProtocol.h"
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

// The four tasks with status 2 or 3 give 10 + 20 + 15 + 10 = 55 points, the value of kActiveValue;
// the fifth, still under way, would add 20. Nothing computes this sum, so change the table and the
// constant together.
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

TMessage::TASK_GetActiveRewardListOk activeList(const LocalRole& role) {
    TMessage::TASK_GetActiveRewardListOk l{.myActiveValue = kActiveValue};
    for (const Tier& t : tiers()) {
        l.activeId.push(t.activeId), l.activeName.push(t.activeName), l.activeValue.push(t.activeValue);
        // 3 is claimed, 2 can be claimed, 1 is not reached. With 55 points a role without claims
        // gets 2, 2, 1, 1 for the thresholds 20, 50, 80, 100. Claimed is tested first because a
        // claimed tier is also a reached one.
        l.rewardStatus.push(claimed(role, t.activeId) ? 3 : t.activeValue <= kActiveValue ? 2 : 1);
        LocalTasks::listRewards(l, t.rewards);
    }
    // Task ids are table positions counted from 1, so reordering the table renumbers the tasks.
    int id = 1;
    for (const ActivityTask& t : activityTasks()) {
        l.taskId.push(id++), l.taskName.push(t.taskName), l.taskType.push(1), l.taskStatus.push(t.taskStatus);
        l.targetCount.push(1), l.targetText.push(t.taskName), l.targetValue.push(t.targetValue);
        l.taskActiveValue.push(t.taskActiveValue);
    }
    return l;
}
}  // namespace

void install(LocalGameServer& server, LocalWorld& world) {
    using P = TProtocol;
    using Request = LocalGameServer::Request;
    // The handlers keep these bare pointers, so the server and the world must outlive them.
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;

    // playerId: the role's own
    s->serve(P::MAIN_TASK, P::TASK_GetActiveRewardList, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        if (!role || role->playerId != LocalGameServer::record<TMessage::TASK_GetActiveRewardList>(r).playerId) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        s->sendRecord(r.conn, activeList(*role));
    });
    // playerId, activeId, the rewards the client shows (the server grants its own)
    s->serve(P::MAIN_TASK, P::TASK_ReceiveActiveReward, [s, wd](const Request& r) {
        LocalRole* role = wd->role(wd->session(r.conn).playerId);
        const auto claim = LocalGameServer::record<TMessage::TASK_ReceiveActiveReward>(r);
        if (!role || role->playerId != claim.playerId) {
            s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
            return;
        }
        const int activeId = claim.activeId;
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
        // This entry makes a second claim fail above and turns the tier's status to 3 in the next
        // list.
        role->claimedActiveTiers.push_back(activeId);
        s->sendRecord(r.conn,
                      LocalTasks::grant(*role, TMessage::TASK_ReceiveActiveRewardOk{.activeId = activeId}, t->rewards));
    });
}

}  // namespace LocalActivity
