// The local server's tasks: the list of the logged-in role and the claim of a
// finished task, granted once.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalTasks.h"

namespace {
using P = TProtocol;

// Follows one role through the task list and the claim of a finished task, on the wire and in the
// server's world. Before a login the list is refused; afterwards it gives each task's state. A
// good claim brings a reply, a new badge count and a record with the gold. Claims that are
// repeated, too early or under another id are refused, and the list is then asked again to see the
// changed state.
TEST(LocalTasks, TheListAndAClaimGrantedOnceAndRefusedForUnfinishedTasks) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::TASK_GetTaskList{.playerId = 1});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_GetTaskList)) << "no role yet";

    const int playerId = wire.loginWithRole("22:33:44:55:66:88", "做任务");
    ASSERT_GT(playerId, 0);
    wire.send(TMessage::TASK_GetTaskList{.playerId = playerId});
    auto list = wire.expect(P::MAIN_TASK, P::TASK_GetTaskListOk);
    ASSERT_TRUE(list);
    EXPECT_EQ((int)LocalTasks::tasks().size(), list->getInt(0));
    // Field 4 holds the states in list order: 2 is finished and claimable, and the same entry
    // reads 1 after the claim.
    EXPECT_EQ(2, list->getIntList(4).get(0)) << "the first task is finished";

    // Copied before the claim, since the reward is checked twice: as 500 in the reply and as the
    // difference on the role.
    const int gold = s.server.world().role(playerId)->playerGold;
    wire.send(TMessage::TASK_CommitTask{.playerId = playerId, .taskId = 101});
    auto granted = wire.expect(P::MAIN_TASK, P::TASK_CommitTaskOk);
    ASSERT_TRUE(granted);
    EXPECT_EQ(101, granted->getInt(0));
    EXPECT_EQ(500, granted->getIntList(5).get(0));
    EXPECT_EQ(gold + 500, s.server.world().role(playerId)->playerGold);
    auto badge = wire.expect(P::MAIN_TASK, P::TASK_StatusChanged);
    ASSERT_TRUE(badge) << "the hub's task badge";
    EXPECT_EQ(2, badge->getInt(3)) << "two finished tasks left to claim";
    EXPECT_TRUE(wire.expectRecord()) << "the gold pushed";

    // The same request as the one granted above, so only the earlier claim can make it fail.
    wire.send(TMessage::TASK_CommitTask{.playerId = playerId, .taskId = 101});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_CommitTask)) << "claimed already";
    wire.send(TMessage::TASK_CommitTask{.playerId = playerId, .taskId = 103});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_CommitTask)) << "not finished";
    wire.send(TMessage::TASK_CommitTask{.playerId = playerId + 1, .taskId = 102});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_CommitTask)) << "another player's id";

    wire.send(TMessage::TASK_GetTaskList{.playerId = playerId});
    list = wire.expect(P::MAIN_TASK, P::TASK_GetTaskListOk);
    ASSERT_TRUE(list);
    EXPECT_EQ(1, list->getIntList(4).get(0)) << "a claimed task is no longer claimable";
}
}  // namespace
