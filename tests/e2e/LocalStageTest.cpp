// Stages played in one process against the local server: the stage-mode
// screen's records, the replay of a stage, the pairing with the stage
// opponent, the loading screen and the match in single mode, which ends at
// the stage's goal (every answer right) or, short of it, with the stage timer
// (every answer wrong); the settlement panel and back to the stage mode. Once
// the end is known the client asks for no further turn.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "match/TLayerRewardPanel.h"
#include "match/TQuesTimerBase.h"
#include "match/TSceneQuestion.h"
#include "match/tGameOver.h"
#include "match/tMakePairOk.h"
#include "modes/TScenePointAnswer.h"
#include "tests/e2e/LocalPlay.h"
#include "tools/local-server/LocalPoint.h"

namespace {
class LocalStage : public ::testing::Test {
protected:
    LocalStage() : play(h, /*verbose=*/true) {}
    // The hub, the stage mode, down to the second record (stage 2) and OK: the match screen in single mode.
    void replayStageTwo() {
        ASSERT_TRUE(play.started()) << play.why();
        ASSERT_TRUE(play.toHub()) << play.why();
        replaceScene(TScenePointAnswer::kLayoutName);
        ASSERT_TRUE(play.until([&] { return h.find("pointRecordCell1") != nullptr && !h.find("MsgBoxLoading"); }, 10))
            << "the records";
        EXPECT_EQ(LocalPoint::kStartStage, TScenePointAnswer::getInstance().pointsId);
        h.keyArrow(KEY_DOWN);
        h.frame();
        ASSERT_EQ(2, TScenePointAnswer::getInstance().againGopointsId);
        h.keyOk();
        ASSERT_TRUE(play.untilScreen("SceneLoading", 10)) << LocalPlay::running();
        EXPECT_EQ(TGlobal::BATTLE_MODE_PACKAGE, tMakePairOk().battleMode);
        EXPECT_EQ(LocalPoint::stages()[1].seconds, tMakePairOk().gameTime);
        ASSERT_TRUE(play.untilScreen("SceneQuestion", 60)) << LocalPlay::running();
        ASSERT_TRUE(TSceneQuestion::getInstance().isSingleMode());
    }
    // The player answers each question once its turn runs, right or wrong as
    // asked (the pick a touch on that answer makes), until the settlement.
    bool answerUntilTheSettlement(bool right) {
        TSceneQuestion& q = TSceneQuestion::getInstance();
        std::optional<int> answered;
        return play.until(
            [&] {
                if (LocalPlay::settlementShown()) return true;
                const bool turnRuns = LocalPlay::running() == "SceneQuestion" && q.m_tTimerBar &&
                                      q.m_tTimerBar->bIsUpdateTime && q.isMyTurn();
                if (!turnRuns || answered == tQuesData().iQuestionId) return false;
                answered = tQuesData().iQuestionId;
                const int rightPick = tQuesData().iRightIndex.value_or(0) + 1;
                q.onSelectItem(nullptr, right ? rightPick : rightPick % 4 + 1);
                return false;
            },
            LocalPoint::stages()[1].seconds + 30);
    }
    void leaveToTheStageMode() {
        TLayerRewardPanel::getInstance().onLeave(nullptr);
        ASSERT_TRUE(play.untilScreen(TScenePointAnswer::kLayoutName, 5)) << LocalPlay::running();
        ASSERT_TRUE(play.until([&] { return h.find("pointRecordCell1") != nullptr; }, 10));
    }
    ClientHarness h;
    LocalPlay play;
};

TEST_F(LocalStage, AStageReplayedInSingleModeEndsAtItsGoalBeforeTheStageTimer) {
    ASSERT_NO_FATAL_FAILURE(replayStageTwo());
    const int me = *TGlobal::getInstance().m_tPlayer.playerId;
    const double started = h.clock().now();
    ASSERT_TRUE(answerUntilTheSettlement(true)) << LocalPlay::running();
    EXPECT_LT(h.clock().now() - started, LocalPoint::stages()[1].seconds) << "the goal ended it, not the timer";
    EXPECT_EQ("闯关成功", tGameOver().overTypeTip.value_or(""));
    EXPECT_EQ(me, tGameOver().winPlayerId.value_or(0));
    EXPECT_EQ(*tGameOver().battleId, tMakePairOk().battleId);
    EXPECT_EQ(1, play.server.world().role(me)->playCount);
    EXPECT_EQ(0, play.server.matches().battleOf(me));
    // The stage timer stopped with the end: its time-out never goes out, nor another turn.
    h.advance(LocalPoint::stages()[1].seconds);
    EXPECT_EQ(0u, play.logged("BATTLE_BattleTimeOut 12/")) << "the timer stopped";
    EXPECT_EQ(0u, play.logged("ERROR_ProtocolError")) << "no request refused";
    ASSERT_NO_FATAL_FAILURE(leaveToTheStageMode());
}

TEST_F(LocalStage, AStageShortOfItsGoalEndsWithTheStageTimerAndNoTurnFollows) {
    ASSERT_NO_FATAL_FAILURE(replayStageTwo());
    const int me = *TGlobal::getInstance().m_tPlayer.playerId;
    const double started = h.clock().now();
    ASSERT_TRUE(answerUntilTheSettlement(false)) << LocalPlay::running();
    EXPECT_GE(h.clock().now() - started, LocalPoint::stages()[1].seconds) << "the stage timer ended it";
    EXPECT_EQ("闯关时间到", tGameOver().overTypeTip.value_or(""));
    EXPECT_NE(me, tGameOver().winPlayerId.value_or(0));
    EXPECT_EQ(1, play.server.world().role(me)->playCount);
    // After the game-over push the client asks for no turn: the server refused nothing.
    h.advance(5);
    const size_t overAt = play.logged("BATTLE_GameOver 12/");
    EXPECT_EQ(1u, overAt);
    size_t afterOver = 0;
    bool over = false;
    for (const std::string& line : play.log) {
        if (line.find("BATTLE_GameOver 12/") != std::string::npos) over = true;
        if (over && line.rfind("<- ", 0) == 0 && line.find("BATTLE_StartNewTimer") != std::string::npos) ++afterOver;
    }
    EXPECT_EQ(0u, afterOver) << "no turn request after the end";
    EXPECT_EQ(0u, play.logged("ERROR_ProtocolError")) << "no request refused";
    ASSERT_NO_FATAL_FAILURE(leaveToTheStageMode());
}
}  // namespace
