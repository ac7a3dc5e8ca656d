// The duel mode and challenges served by the local server: the menu, an
// activity room's leaderboard and score reset, and challenges between two
// connected roles (sent, accepted, refused, withdrawn), with requests that
// name another sender or another side of the challenge refused.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalDuel.h"

namespace {
using P = TProtocol;

struct TwoRoles {
    RunningServer s;
    GameWire a{s.server}, b{s.server};
    int idA = 0, idB = 0;
    TwoRoles() {
        idA = a.loginWithRole("11:22:33:44:55:01", "挑战者");
        idB = b.loginWithRole("11:22:33:44:55:02", "应战者");
    }
    // A challenges B; both get the invitation; its meet id.
    int challenge() {
        a.send(TMessage::BATTLE_SendMeetBattle{.playerId = idA, .targetPlayerId = idB});
        auto toA = a.expect(P::MAIN_BATTLE, P::BATTLE_SendMeetBattleOk);
        auto toB = b.expect(P::MAIN_BATTLE, P::BATTLE_SendMeetBattleOk);
        EXPECT_TRUE(toA && toB);
        if (!toA || !toB) return 0;
        EXPECT_EQ(toA->getInt(0), toB->getInt(0));
        EXPECT_EQ(idA, toB->getInt(1)) << "the requester's data";
        EXPECT_EQ("挑战者", toB->getString(2));
        return toB->getInt(0);
    }
};

bool refused(GameWire& w, int subId) {
    auto e = w.expect(P::MAIN_ERROR, P::ERROR_ProtocolError);
    return e && e->getInt(3) == subId;
}
}  // namespace

TEST(LocalDuel, TheMenuTheLeaderboardAndTheScoreReset) {
    RunningServer s;
    GameWire wire(s.server);
    const int me = wire.loginWithRole("11:22:33:44:55:03", "对战玩家");
    ASSERT_NE(0, me);
    wire.send(P::MAIN_ROOM, P::ROOM_GetMenuList);
    auto menu = wire.expect(P::MAIN_ROOM, P::ROOM_GetMenuListOk);
    ASSERT_TRUE(menu);
    EXPECT_EQ(5, menu->getIntList(0).size());
    EXPECT_EQ(1, menu->getIntList(1).get(3)) << "activity rooms at the end";
    EXPECT_EQ(LocalDuel::kDefaultMenuId, menu->getInt(9));

    wire.send(TMessage::ROOM_GetActivityTopList{.menuId = 201});
    auto top = wire.expect(P::MAIN_ROOM, P::ROOM_GetActivityTopListOk);
    ASSERT_TRUE(top);
    EXPECT_EQ(4, top->getIntList(0).size());
    EXPECT_EQ(std::to_string(LocalDuel::kInitScore), top->getString(8));
    EXPECT_TRUE(top->getBool(14));
    wire.send(TMessage::ROOM_GetActivityTopList{.menuId = 101});
    EXPECT_TRUE(refused(wire, P::ROOM_GetActivityTopList)) << "a normal room has no leaderboard";

    for (auto [menuId, success] : {std::pair{202, true}, std::pair{999, false}}) {
        wire.send(TMessage::ROOM_ResetScore{.menuId = menuId});
        auto reset = wire.expect(P::MAIN_ROOM, P::ROOM_ResetScoreOk);
        ASSERT_TRUE(reset);
        EXPECT_EQ(success, reset->getBool(0)) << menuId;
        EXPECT_EQ(success ? LocalDuel::kInitScore : 0, reset->getInt(2));
    }
}

TEST(LocalDuel, AChallengeAcceptedRefusedAndWithdrawn) {
    TwoRoles t;
    ASSERT_NE(0, t.idA);
    ASSERT_NE(0, t.idB);
    // Refused.
    int meet = t.challenge();
    t.b.send(
        TMessage::BATTLE_ReplyMeetBattle{.meetId = meet, .playerId = t.idB, .targetPlayerId = t.idA, .isAgree = false});
    auto no = t.a.expect(P::MAIN_BATTLE, P::BATTLE_ReplyMeetBattleOk);
    ASSERT_TRUE(no);
    EXPECT_FALSE(no->getBool(0));
    EXPECT_EQ(LocalDuel::kRefused, no->getString(1));
    // Withdrawn: both are told.
    meet = t.challenge();
    t.a.send(TMessage::BATTLE_CancelMeetBattle{.meetId = meet, .playerId = t.idA});
    EXPECT_TRUE(t.a.expect(P::MAIN_BATTLE, P::BATTLE_CancelMeetBattleOk));
    auto told = t.b.expect(P::MAIN_BATTLE, P::BATTLE_CancelMeetBattleOk);
    ASSERT_TRUE(told);
    EXPECT_EQ(LocalDuel::kWithdrawn, told->getString(0));
    // A reply to a withdrawn challenge is refused.
    t.b.send(
        TMessage::BATTLE_ReplyMeetBattle{.meetId = meet, .playerId = t.idB, .targetPlayerId = t.idA, .isAgree = true});
    EXPECT_TRUE(refused(t.b, P::BATTLE_ReplyMeetBattle));
    // Accepted.
    meet = t.challenge();
    t.b.send(
        TMessage::BATTLE_ReplyMeetBattle{.meetId = meet, .playerId = t.idB, .targetPlayerId = t.idA, .isAgree = true});
    auto yes = t.a.expect(P::MAIN_BATTLE, P::BATTLE_ReplyMeetBattleOk);
    ASSERT_TRUE(yes);
    EXPECT_TRUE(yes->getBool(0));
}

TEST(LocalDuel, RequestsInAnotherRolesNameOrFromTheWrongSideAreRefused) {
    TwoRoles t;
    // B sends a challenge in A's name.
    t.b.send(TMessage::BATTLE_SendMeetBattle{.playerId = t.idA, .targetPlayerId = t.idB});
    EXPECT_TRUE(refused(t.b, P::BATTLE_SendMeetBattle));
    // A challenges itself, or a role that is not connected.
    for (int target : {t.idA, 424242}) {
        t.a.send(TMessage::BATTLE_SendMeetBattle{.playerId = t.idA, .targetPlayerId = target});
        EXPECT_TRUE(refused(t.a, P::BATTLE_SendMeetBattle)) << target;
    }
    const int meet = t.challenge();
    // The requester cannot answer its own challenge, the invitee cannot cancel it.
    t.a.send(
        TMessage::BATTLE_ReplyMeetBattle{.meetId = meet, .playerId = t.idA, .targetPlayerId = t.idA, .isAgree = true});
    EXPECT_TRUE(refused(t.a, P::BATTLE_ReplyMeetBattle));
    t.b.send(TMessage::BATTLE_CancelMeetBattle{.meetId = meet, .playerId = t.idB});
    EXPECT_TRUE(refused(t.b, P::BATTLE_CancelMeetBattle));
    // Before a role login nothing is served.
    GameWire stranger(t.s.server);
    stranger.send(P::MAIN_ROOM, P::ROOM_GetMenuList);
    EXPECT_TRUE(refused(stranger, P::ROOM_GetMenuList));
}
