#pragma once
// The titles of a logged-in role, served by the local server: a small fixed
// set of achievements in the three categories, some earned, and the choice
// of the earned title shown beside the name.
#include <string>
#include <vector>

class LocalGameServer;
class LocalWorld;

namespace LocalTitles {
struct Title {
    int titleId;
    int category;  // 1 general, 2 deeds, 3 battles
    std::string titleName;
    std::string titleIcon;
    std::string titleDesc;
    bool earned;
    int target;
    int targetNum;
    bool isReward;  // can be shown beside the name
    bool isShare;
    std::string shareContent;
};
// The sample achievements, category after category.
const std::vector<Title>& titles();
void install(LocalGameServer& server, LocalWorld& world);
}  // namespace LocalTitles
