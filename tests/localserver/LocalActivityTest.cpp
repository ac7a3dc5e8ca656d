// The local server's daily activity: the list of the logged-in role and the
// claim of a reached tier, granted once.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalActivity.h"

namespace {
using P = TProtocol;

// Walks one connection through the daily activity: a request without a role, the list after login,
// a successful claim, four refused claims and the list again. The steps build on each other, since
// the granted claim is what makes the repeat refused and changes the final status. Replies are
// read by field number, and the gold is checked both in the server's world and in the record it
// pushes.
TEST(LocalActivity, TheListAndAClaimGrantedOnceAndRefusedForTiersNotReached) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::TASK_GetActiveRewardList{.playerId = 1});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_GetActiveRewardList)) << "no role yet";

    const int playerId = wire.loginWithRole("22:33:44:55:66:aa", "活跃玩家");
    ASSERT_GT(playerId, 0);
    wire.send(TMessage::TASK_GetActiveRewardList{.playerId = playerId});
    auto list = wire.expect(P::MAIN_TASK, P::TASK_GetActiveRewardListOk);
    ASSERT_TRUE(list);
    EXPECT_EQ(LocalActivity::kActiveValue, list->getInt(0));
    // One status per tier, in tier order: 1 is not reached, 2 can be claimed, 3 is claimed.
    const XoVectorInt status = list->getIntList(4);
    ASSERT_EQ((int)LocalActivity::tiers().size(), status.size());
    EXPECT_EQ(2, status.get(0)) << "20 points reached";
    EXPECT_EQ(1, status.get(2)) << "80 points not yet";
    EXPECT_EQ((int)LocalActivity::activityTasks().size(), list->getIntList(11).size());

    const int gold = s.server.world().role(playerId)->playerGold;
    // Tier ids start at 1 while the status list starts at 0, so tier 2 is entry 1, the one read at
    // the end.
    wire.send(TMessage::TASK_ReceiveActiveReward{.playerId = playerId, .activeId = 2});
    auto granted = wire.expect(P::MAIN_TASK, P::TASK_ReceiveActiveRewardOk);
    ASSERT_TRUE(granted);
    EXPECT_EQ(2, granted->getInt(0));
    EXPECT_EQ(2, granted->getIntList(1).size());
    EXPECT_EQ(gold + 500, s.server.world().role(playerId)->playerGold);
    auto record = wire.expectRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(gold + 500, record->getInt(13));

    struct Refused {
        int playerId;
        int activeId;
        const char* why;
    } refused[] = {{playerId, 2, "claimed already"},
                   {playerId, 3, "not reached"},
                   {playerId, 99, "no such tier"},
                   {playerId + 1, 1, "another player's id"}};
    // Tier 3 is entry 2 of the list, which had status 1 above.
    for (const Refused& r : refused) {
        wire.send(TMessage::TASK_ReceiveActiveReward{.playerId = r.playerId, .activeId = r.activeId});
        EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_ReceiveActiveReward)) << r.why;
    }

    wire.send(TMessage::TASK_GetActiveRewardList{.playerId = playerId});
    list = wire.expect(P::MAIN_TASK, P::TASK_GetActiveRewardListOk);
    ASSERT_TRUE(list);
    EXPECT_EQ(3, list->getIntList(4).get(1)) << "a claimed tier comes as claimed";
}
}  // namespace
