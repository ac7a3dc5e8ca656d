// The local server's Weibo share report.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

// Logged in with a new role; its player id.
int loginWithRole(GameWire& wire) {
    wire.login("22:33:44:55:66:77");
    EXPECT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk));
    XoFieldWriter create;
    create.writeString("分享者").writeInt(0).writeInt(35).writeString("mini").writeString("test box");
    wire.send(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor, create);
    EXPECT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk));
    XoFieldWriter login;
    login.writeString("分享者");
    wire.send(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLogin, login);
    auto role = wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk);
    return role ? role->getInt(1) : 0;
}

TEST(LocalWeiboShare, TheShareReportOfTheLoggedInRoleIsTakenWithoutAnAnswer) {
    RunningServer s;
    GameWire wire(s.server);
    XoFieldWriter early;
    early.writeInt(1);
    wire.send(P::MAIN_TASK, P::TASK_SendWeiBo, early);
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_SendWeiBo)) << "no role yet";

    int playerId = loginWithRole(wire);
    ASSERT_GT(playerId, 0);
    XoFieldWriter other;
    other.writeInt(playerId + 1);
    wire.send(P::MAIN_TASK, P::TASK_SendWeiBo, other);
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_SendWeiBo)) << "another player's id";

    XoFieldWriter mine;
    mine.writeInt(playerId);
    wire.send(P::MAIN_TASK, P::TASK_SendWeiBo, mine);
    wire.send(P::MAIN_TASK, P::TASK_SendWeiBo, mine);
    EXPECT_TRUE(wire.nothingMore());
    EXPECT_EQ(2, s.server.world().role(playerId)->weiboShares);
}
}  // namespace
