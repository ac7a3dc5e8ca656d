// The hub's requests served by the local server: the sample counts the
// panel's badges show, the newbie gift claimed, the bulletins by genre.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalIsland.h"

namespace {
using P = TProtocol;

// A role logged in on a fresh server.
void toRole(RunningServer& s, GameWire& wire) {
    wire.login("11:22:33:44:55:77");
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_LoginOk));
    XoFieldWriter create;
    create.writeString("海岛玩家").writeInt(0).writeInt(35).writeString("mini").writeString("test box");
    wire.send(P::MAIN_ACCOUNT, P::ACCOUNT_CreateRoleActor, create);
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleActorListOk));
    XoFieldWriter login;
    login.writeString("海岛玩家");
    wire.send(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLogin, login);
    ASSERT_TRUE(wire.expect(P::MAIN_ACCOUNT, P::ACCOUNT_RoleActorLoginOk));
}

TEST(LocalIsland, TheHubsEntryRequestsGetTheSampleCounts) {
    RunningServer s;
    GameWire wire(s.server);
    ASSERT_NO_FATAL_FAILURE(toRole(s, wire));

    wire.send(P::MAIN_TASK, P::TASK_TiroStatus, XoFieldWriter().writeInt(1));
    auto gift = wire.expect(P::MAIN_TASK, P::TASK_TiroStatusOk);
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->getBool(0)) << "claimed: no gift window, no key tutorial";

    for (int type : {0, 1}) {
        wire.send(P::MAIN_TASK, P::TASK_GetTaskStatus, XoFieldWriter().writeInt(1).writeInt(type));
        auto tasks = wire.expect(P::MAIN_TASK, P::TASK_GetTaskStatusOk);
        ASSERT_TRUE(tasks);
        EXPECT_EQ(tasks->getInt(0), type == 0 ? LocalIsland::kTasks : LocalIsland::kDailyTasks);
        EXPECT_EQ(tasks->getInt(1), type);
    }
    wire.send(P::MAIN_MAIL, P::MAIL_LoginCheckMail);
    auto mail = wire.expect(P::MAIN_MAIL, P::MAIL_LoginCheckMailOk);
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->getBool(0));
    EXPECT_EQ(mail->getInt(1), LocalIsland::kUnreadMails);
    wire.send(P::MAIN_LOTTERY, P::LOTTERY_CheckActiveLottery);
    auto draw = wire.expect(P::MAIN_LOTTERY, P::LOTTERY_CheckActiveLotteryOk);
    ASSERT_TRUE(draw);
    EXPECT_TRUE(draw->getBool(0));
    EXPECT_EQ(draw->getString(1), LocalIsland::kLotteryItem);

    for (int genre : {4, 2}) {
        wire.send(P::MAIN_BULLETINT, P::BULLETINT_GetBulletin, XoFieldWriter().writeInt(genre));
        auto b = wire.expect(P::MAIN_BULLETINT, P::BULLETINT_GetBulletinOk);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->getInt(1), genre);
        if (genre == 4) {
            EXPECT_EQ(b->getString(0), LocalIsland::kNoticeAddress);
        }
    }
    EXPECT_TRUE(wire.nothingMore());
}

TEST(LocalIsland, ThePanelsRequestsNeedARole) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(P::MAIN_MAIL, P::MAIL_LoginCheckMail);
    auto text = wire.expectRefusal(P::MAIN_MAIL, P::MAIL_LoginCheckMail);
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->empty());
}
}  // namespace
