#pragma once
// The stage mode on the local server: a ladder of six sample stages, each
// against a stage opponent with a time limit; each role starts on stage 3 with
// stages 1 and 2 cleared. Stage 3 costs diamonds and stage 5 (a boss with a
// voice) gold to unlock; a skip costs gold. The clearance records come five to
// a page; the full stage ranking holds the run's roles with sample players,
// the friends' ranking sample friends. A started stage is a match against the
// stage opponent as a robot seat (battle mode 3) in single mode: the player
// answers alone until the stage's time limit ends it; reaching the target
// clears the stage (the next one becomes current).
#include <string>
#include <vector>

class LocalGameServer;
class LocalWorld;
class LocalMatches;

namespace LocalPoint {
struct Stage {
    int pointsId;
    int npcHeadIcon;
    std::string npcName;
    std::string npcRemark;
    std::string npcVoice;  // empty: no boss
    std::string passCondition;
    int costType;   // 0 free, 1 diamonds, 2 gold
    int costCount;  // what unlocking costs
    int seconds;    // the stage's time limit
    int target;     // right answers that clear it
};
constexpr int kRecordsPerPage = 5;
constexpr int kSkipGold = 200;
constexpr int kStartStage = 3;  // a new role's current stage
// The sample ladder, in order.
const std::vector<Stage>& stages();
void install(LocalGameServer& server, LocalWorld& world, LocalMatches& matches);
}  // namespace LocalPoint
