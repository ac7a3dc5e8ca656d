// Duels played in one process against the local server: the client's real
// screens from the start scene to the hub, the pairing with the server's
// robot, the loading screen, the match played to its end and the settlement
// panel, then again from the panel.
#include <gtest/gtest.h>

#include "match/tMakePairOk.h"
#include "tests/e2e/LocalPlay.h"

namespace {
TEST(LocalDuel, TwoWholeMatchesAgainstTheRobotOneAfterTheOther) {
    ClientHarness h;
    LocalPlay play(h);
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    const int me = *TGlobal::getInstance().m_tPlayer.playerId;
    play.askDuel();
    ASSERT_TRUE(play.playToSettlement()) << play.why();
    const LocalRole& role = *play.server.world().role(me);
    EXPECT_EQ(1, role.playCount);
    EXPECT_EQ(0, play.server.matches().battleOf(me));
    EXPECT_EQ(*tGameOver().battleId, tMakePairOk().battleId) << "the result of this match";

    // Again from the panel: a new pairing, a second whole match.
    const int firstBattle = tMakePairOk().battleId;
    ASSERT_TRUE(h.touch("again"));
    ASSERT_TRUE(play.playToSettlement()) << play.why();
    EXPECT_NE(firstBattle, tMakePairOk().battleId);
    EXPECT_EQ(2, role.playCount);
}
}  // namespace
