// Duels played in one process against the local server: the client's real
// screens from the start scene to the hub, the pairing with the server's
// robot, the loading screen, the match played to its end and the settlement
// panel, then again from the panel, and back to the duel mode for a third.
#include <gtest/gtest.h>

#include "match/tMakePairOk.h"
#include "tests/e2e/LocalPlay.h"

namespace {
TEST(LocalDuel, WholeMatchesAgainstTheRobotAgainAndFromTheDuelMode) {
    ClientHarness h;
    LocalPlay play(h);
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    const int me = *TGlobal::getInstance().m_tPlayer.playerId;
    ASSERT_TRUE(play.toDuelMode()) << play.why();
    play.quickStart();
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

    // Leaving from the panel goes back to the duel mode, where a third match starts.
    ASSERT_TRUE(h.touch("leave"));
    ASSERT_TRUE(play.until([] { return LocalPlay::running() == "SceneActivityMode"; }, 10)) << LocalPlay::running();
    ASSERT_TRUE(play.toDuelMode()) << play.why();
    play.quickStart();
    ASSERT_TRUE(play.playToSettlement()) << play.why();
    EXPECT_EQ(3, role.playCount);
}
}  // namespace
