#pragma once
// The tasks of a logged-in role, served by the local server: a small fixed
// list of six tasks (two pages), of which three are finished, and the claim
// of a finished task's rewards, granted once per run; a claim pushes the
// task badge's new count (TASK_StatusChanged).
#include <string>
#include <vector>

#include "protocol/Messages.h"

class LocalGameServer;
class LocalWorld;
struct LocalRole;

namespace LocalTasks {
struct Reward {
    int itemId;
    std::string itemName;
    std::string itemIcon;
    int days;
    int count;
};
struct Task {
    int taskId;
    std::string taskName;
    int taskStatus;  // 1 under way, 2 finished
    int taskIconType;
    std::vector<std::pair<std::string, std::string>> targets;  // text, progress
    std::vector<Reward> rewards;
};
// The sample tasks.
const std::vector<Task>& tasks();
// The role's tasks finished and not yet claimed: the hub's task badge.
int unclaimed(const LocalRole& role);
// Grants the rewards to the role (gold and diamonds added).
void credit(LocalRole& role, const std::vector<Reward>& rewards);
// The claim reply `reply` (its entry's id set) with the rewards in its claim
// lists (QUIZ_FIELDS_REWARD_CLAIM), once they are granted to the role.
template <class R>
R grant(LocalRole& role, R reply, const std::vector<Reward>& rewards) {
    for (const Reward& g : rewards)
        reply.itemId.push(g.itemId), reply.itemIcon.push(g.itemIcon), reply.itemName.push(g.itemName),
            reply.days.push(g.days), reply.count.push(g.count);
    credit(role, rewards);
    return reply;
}
// Rewards of a list reply `m` (its QUIZ_FIELDS_REWARD_LIST fields): one more entry of these rewards.
template <class R>
void listRewards(R& m, const std::vector<Reward>& rewards) {
    m.itemCount.push((int)rewards.size());
    for (const Reward& r : rewards)
        m.itemId.push(r.itemId), m.itemName.push(r.itemName), m.itemIcon.push(r.itemIcon), m.days.push(r.days),
            m.count.push(r.count);
}
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalTasks
