// The local server's Weibo share report.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

// Logged in with a new role; its player id.
TEST(LocalWeiboShare, TheShareReportOfTheLoggedInRoleIsTakenWithoutAnAnswer) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::TASK_SendWeiBo{.playerId = 1});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_SendWeiBo)) << "no role yet";

    int playerId = wire.loginWithRole("22:33:44:55:66:77", "分享者");
    ASSERT_GT(playerId, 0);
    wire.send(TMessage::TASK_SendWeiBo{.playerId = playerId + 1});
    // This report must not be counted: with it the total below would be 3.
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_SendWeiBo)) << "another player's id";

    wire.send(TMessage::TASK_SendWeiBo{.playerId = playerId});
    // A repeat of the same report counts again, which is why the total is 2.
    wire.send(TMessage::TASK_SendWeiBo{.playerId = playerId});
    // An accepted report gets no reply, so the count on the role is the only sign that it was
    // taken.
    EXPECT_TRUE(wire.nothingMore());
    EXPECT_EQ(2, s.server.world().role(playerId)->weiboShares);
}
}  // namespace
