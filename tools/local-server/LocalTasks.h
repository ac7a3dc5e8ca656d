#pragma once
// The tasks of a logged-in role, served by the local server: a small fixed
// list of six tasks (two pages), of which three are finished, and the claim
// of a finished task's rewards, granted once per run; a claim pushes the
// task badge's new count (TASK_StatusChanged).
#include <string>
#include <vector>

#include "platform/socket/XoWireCodec.h"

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
// Grants the rewards to the role (gold and diamonds added) and gives the claim
// reply's fields: the entry's id, then the rewards in the claim order.
XoFieldWriter grant(LocalRole& role, int entryId, const std::vector<Reward>& rewards);
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalTasks
