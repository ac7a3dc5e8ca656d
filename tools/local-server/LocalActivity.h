#pragma once
// The daily activity of a logged-in role, served by the local server: a fixed
// number of points today, four reward tiers and five activity tasks, and the
// claim of a reached tier's rewards, granted once per run.
#include <string>
#include <vector>

#include "tools/local-server/LocalTasks.h"

class LocalGameServer;
class LocalWorld;

namespace LocalActivity {
struct Tier {
    int activeId;
    std::string activeName;
    int activeValue;  // threshold in points
    std::vector<LocalTasks::Reward> rewards;
};
struct ActivityTask {
    std::string taskName;
    int taskStatus;  // 1 under way, 2 done, 3 done and counted
    std::string targetValue;
    int taskActiveValue;
};
// Today's points of every role.
constexpr int kActiveValue = 55;
const std::vector<Tier>& tiers();
const std::vector<ActivityTask>& activityTasks();
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalActivity
