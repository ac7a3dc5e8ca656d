// A stage played in one process against the local server: the stage-mode
// screen's records, the replay of a stage, the pairing with the stage
// opponent, the loading screen, the match in single mode until the stage
// timer ends it, the settlement panel and back to the stage mode.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "match/TLayerRewardPanel.h"
#include "match/TSceneQuestion.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "modes/TScenePointAnswer.h"
#include "tests/e2e/LocalPlay.h"
#include "tools/local-server/LocalPoint.h"

namespace {
TEST(LocalStage, ARecordedStageReplayedInSingleModeEndsWithTheStageTimer) {
    ClientHarness h;
    LocalPlay play(h);
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    const int me = *TGlobal::getInstance().m_tPlayer.playerId;
    replaceScene(TScenePointAnswer::kLayoutName);
    ASSERT_TRUE(play.until([&] { return h.find("pointRecordCell1") != nullptr && !h.find("MsgBoxLoading"); }, 10))
        << "the records";
    EXPECT_EQ(LocalPoint::kStartStage, TScenePointAnswer::getInstance().pointsId);
    // Down to the second record (stage 2), OK replays it.
    h.keyArrow(KEY_DOWN);
    h.frame();
    ASSERT_EQ(2, TScenePointAnswer::getInstance().againGopointsId);
    h.keyOk();
    ASSERT_TRUE(play.untilScreen("SceneLoading", 10)) << LocalPlay::running();
    EXPECT_EQ(TGlobal::BATTLE_MODE_PACKAGE, tMakePairOk().battleMode);
    EXPECT_EQ(LocalPoint::stages()[1].seconds, tMakePairOk().gameTime);
    ASSERT_TRUE(play.untilScreen("SceneQuestion", 60)) << LocalPlay::running();
    ASSERT_TRUE(TSceneQuestion::getInstance().isSingleMode());
    // The player answers alone (OK on the focused answer every half second) until the stage timer runs out.
    const double started = h.clock().now();
    int frames = 0;
    const bool shown = play.until(
        [&] {
            if (LocalPlay::settlementShown()) return true;
            if (LocalPlay::running() == "SceneQuestion" && ++frames % 30 == 0) h.keyOk();
            return false;
        },
        LocalPoint::stages()[1].seconds + 30);
    ASSERT_TRUE(shown) << LocalPlay::running();
    EXPECT_GE(h.clock().now() - started, LocalPoint::stages()[1].seconds) << "the stage timer ended it";
    EXPECT_EQ("闯关时间到", tGameOver().overTypeTip.value_or(""));
    EXPECT_EQ(*tGameOver().battleId, tMakePairOk().battleId);
    EXPECT_EQ(1, play.server.world().role(me)->playCount);
    EXPECT_EQ(0, play.server.matches().battleOf(me));
    // Leaving the settlement goes back to the stage mode.
    TLayerRewardPanel::getInstance().onLeave(nullptr);
    ASSERT_TRUE(play.untilScreen(TScenePointAnswer::kLayoutName, 5)) << LocalPlay::running();
    ASSERT_TRUE(play.until([&] { return h.find("pointRecordCell1") != nullptr; }, 10));
}
}  // namespace
