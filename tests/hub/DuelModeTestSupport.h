/*
 * Builds the menu and leaderboard replies from plain vectors and brings the hub to the screen that
 * reads them. A test constructs a Menu or a Leaderboard, edits its public fields, and then calls
 * record(), which takes the values as they are at that moment, so a later edit needs a new record.
 * DuelFixture pushes a menu itself through menu(); a leaderboard record is left to the test to
 * push.
 */
#pragma once
// The duel-mode tests' fixture: the hub's duel page opened, the screen's
// entry requests taken, and writers of the menu and leaderboard replies.
#include <algorithm>
#include <string>
#include <vector>

#include "core/TDefaultServerData.h"
#include "hub/TSceneActivityMode.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/ui/XoUIPageContainer.h"
#include "tests/hub/HubTestSupport.h"
#include "tests/match/MatchTestSupport.h"

namespace duel {

using hubtest::running;
using matchtest::ints;
using matchtest::texts;

// A menu of n entries; entries listed in `activity` are activity rooms.
struct Menu {
    std::vector<int> menuId, menuType, useType, startCount, enterCount;
    std::vector<std::string> menuIcon, menuReward, menuDesc, typeIcon;
    int defaultMenuId = 101;
    // The lists run in parallel: index i is the same room in each. `activity` holds zero-based
    // positions, not menu ids, and positions outside 0..n-1 match nothing. Menu(3, {1}) gives ids
    // 101, 102, 103, types 0, 1, 0 and start counts 0, 10, 20. With n = 0 the lists are empty but
    // defaultMenuId is still 101.
    explicit Menu(int n, std::vector<int> activity = {}) {
        for (int i = 0; i < n; ++i) {
            const bool a = std::find(activity.begin(), activity.end(), i) != activity.end();
            menuId.push_back(101 + i);
            menuType.push_back(a ? 1 : 0);
            menuIcon.push_back("ui/activity/room" + std::to_string(i) + ".png");
            menuReward.push_back("奖励" + std::to_string(i));
            // A plain room still pushes an empty text, which keeps this list as long as the
            // others.
            menuDesc.push_back(a ? "活动" + std::to_string(i) : "");
            typeIcon.push_back("ui/activity/type" + std::to_string(i) + ".png");
            useType.push_back(i % 2);
            startCount.push_back(10 * i);
            enterCount.push_back(5 * i);
        }
    }
    TMessage::ROOM_GetMenuListOk record() const {
        return TMessage::ROOM_GetMenuListOk{.menuId = ints(menuId),
                                            .menuType = ints(menuType),
                                            .menuIcon = texts(menuIcon),
                                            .menuReward = texts(menuReward),
                                            .menuDesc = texts(menuDesc),
                                            .typeIcon = texts(typeIcon),
                                            .useType = ints(useType),
                                            .startCount = ints(startCount),
                                            .enterCount = ints(enterCount),
                                            .defaultMenuId = defaultMenuId};
    }
};

struct Leaderboard {
    // One column per player across these lists and `name`; add or drop a player in all of them.
    // The last id, 1001, is the one HubKeys expects in the client's own tutorial request.
    std::vector<int> ranking{1, 2, 3, 4}, playerId{9001, 9002, 9003, 1001}, sex{0, 1, 0, 1}, level{3, 4, 5, 6},
        head{35, 36, 37, 38}, number{900, 800, 700, 600};
    std::vector<std::string> name{"甲", "乙", "丙", "丁"};
    // The score text is independent of initScore below: changing one leaves the other at 100.
    std::string desc = "继续加油", score = "100", ruleIcon = "ui/activity/rule.png", time = "每周", reward = "称号";
    int initScore = 100;
    bool isGame = true, isReceive = true;
    std::string receiveTip = "已发放初始积分";
    TMessage::ROOM_GetActivityTopListOk record() const {
        return TMessage::ROOM_GetActivityTopListOk{.playerRanking = ints(ranking),
                                                   .playerId = ints(playerId),
                                                   .playerName = texts(name),
                                                   .playerSex = ints(sex),
                                                   .playerLevel = ints(level),
                                                   .playerHeadIcon = ints(head),
                                                   .playerNumber = ints(number),
                                                   .playerDesc = desc,
                                                   .playerScore = score,
                                                   .gameRuleIcon = ruleIcon,
                                                   .gameTime = time,
                                                   .initScore = initScore,
                                                   .gameReward = reward,
                                                   .gameRule = "规则",
                                                   .isGame = isGame,
                                                   .isReceive = isReceive,
                                                   .receiveTip = receiveTip};
    }
};

class DuelFixture : public hubtest::HubFixture {
protected:
    TSceneActivityMode& duel() { return TSceneActivityMode::getInstance(); }
    // From the hub's duel page into the screen; its requests taken.
    void enterDuel() {
        // Skipped when the hub is already running, so a test may prepare the hub first.
        if (running() != "SceneIsland") enterHub();
        hub().clickIsland(0);
        h.frame();
        // A failure here returns from enterDuel only; the calling test runs on, with the entry
        // requests not taken.
        ASSERT_EQ("SceneActivityMode", running());
        takeDuelEntryRequests();
    }
    void menu(const Menu& m) { push(m.record()); }
    XoUIElement* card(int i) { return h.find(TSceneActivityMode::kCardName + std::to_string(i)); }
    // Judged by the socket's handler count for the pairing failure reply, so a handler registered
    // by anyone makes this true.
    bool pairingHeld() {
        return KMutiRegSocket::getInstance().getHandlerCount(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePairFail) > 0;
    }
};

}  // namespace duel
