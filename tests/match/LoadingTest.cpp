// The pairing and loading processor and the loading screen over the scripted
// server: the pairing request and its check, the pairing mode with the result
// before and after the screen enters, the VS mode with its two loading steps,
// the game-start and game-over pushes in both modes, and play again from the
// settlement panel that stands over the loading screen.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/screen/TKeyOwners.h"
#include "match/TLayerRewardPanel.h"
#include "match/TProtocolProcessorSceneLoading.h"
#include "match/TSceneLoading.h"
#include "match/TSceneQuestion.h"
#include "match/tGameOver.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUIEditBox.h"
#include "settings/TUITeachPanel.h"
#include "tests/match/MatchTestSupport.h"

using namespace matchtest;
using logintest::running;

namespace {
constexpr int R = TProtocol::MAIN_ROOM;
constexpr int B = TProtocol::MAIN_BATTLE;

TProtocolProcessorSceneLoading& processor() { return TProtocolProcessorSceneLoading::getInstance(); }
TSceneLoading& loading() { return TSceneLoading::getInstance(); }

// The defaults give a plain pass. A refusal names its fail type and tips, which the callback is
// then expected to hand on unchanged.
TMessage::ROOM_MakePairCheck check(bool pass, int failType = 0, const std::string& tips = "") {
    return {.isPass = pass, .failType = failType, .tips = tips, .itemId = 0};
}
TMessage::BATTLE_GameStart gameStart() { return {.dropPlayerId = ints({}), .message = ""}; }

class Loading : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // A fatal assertion inside the base set-up only returns from that function, so without
        // this test the lines below would run on a fixture that is only half built.
        if (HasFatalFailure()) return;
        TAudioManager::getInstance().Init(false, true);
        // The screens the loading screen leads to, as plain frames.
        for (const char* name : {"SceneQuestion", "SceneActivityMode", "SceneRoom"})
            XoLayoutStore::getInstance().addLayout(
                name, std::string("<Element Type=\"XoUIFrame\" Name=\"") + name + "\" RelativeSize=\"1,1\"/>");
    }

    // The duel-mode screen's part: the pairing set, the request and a check
    // callback that switches to the loading screen in pairing mode on a pass.
    void requestPairing(int menuId = 4) {
        // The handlers have to be registered before a test pushes the check, or nobody would take
        // it and the callback would not run.
        processor().regMatchProtocal();
        processor().Send_ROOM_MakePair(TGlobal::BATTLE_MODE_CRAZED, kMe, menuId, 0);
        processor().registerMakePairCallBack(
            [this](XoObject*, bool pass, const std::string& tips, int failType, int) {
                // Counted before the early return, so a refused check counts as well as a passed
                // one.
                ++checks;
                lastTips = tips, lastFailType = failType;
                if (!pass) return;
                // The mode is set before the switch because the loading screen works out from it
                // what it shows and sends when it enters.
                loading().m_loadingMode = TSceneLoading::E_MODE_MATCH;
                replaceScene("SceneLoading");
            },
            nullptr);
        // The request leaves with the next frame, so the server can only be asked for it
        // afterwards.
        h.frame();
        // Kept in a member rather than asserted here: a fatal assertion in a helper ends only the
        // helper. It stays empty when no request arrived, and a test that reads the fields must
        // check it first.
        sentPair = server.expect(R, TProtocol::ROOM_MakePair);
    }
    std::optional<ScriptedMessage> sentPair;
    // Needs a stored pairing result, so the tests call pair() first. The first frame carries out
    // the switch.
    void enterVS() {
        loading().m_loadingMode = TSceneLoading::E_MODE_VS;
        replaceScene("SceneLoading");
        h.frame();
        h.frame();  // what the entry sent goes out
        ASSERT_EQ("SceneLoading", running());
    }
    // Seats count from 1, matching "progress1" and "progress2". A missing bar gives -1, which
    // equals neither the 0 of a waiting bar nor the 100 of a finished one, so it cannot pass for
    // either.
    double bar(int seat) {
        auto* p = h.findAs<XoUIProgress>("progress" + std::to_string(seat));
        return p ? p->getPercentage() : -1;
    }
    // The message ids come from the record type, so one helper serves both the start and the
    // finish notice. 9001 is the battle id of the default pairing result.
    template <class Notice>
    void expectLoadingNotice() {
        auto m = server.expect(Notice::kMainId, Notice::kSubId);
        ASSERT_TRUE(m) << server.lastError();
        const auto notice = read<Notice>(*m);
        EXPECT_EQ(9001, notice.battleId);
        EXPECT_EQ(kMe, notice.playerId);
    }
    int checks = 0;
    std::string lastTips;
    // Starts at a value that no check in these tests carries, so 0 or 2 can only have come through
    // the callback.
    int lastFailType = -1;
};

TEST_F(Loading, PairingRequestShowsTheLoadingBoxAndAPassLeadsToThePairingWait) {
    // As if left over from an earlier pairing. The request must clear it, or the new wait would
    // take the old result for its own.
    processor().m_bMakePairOk = true;
    requestPairing(4);
    auto& m = sentPair;
    ASSERT_TRUE(m) << server.lastError();
    const auto pair = read<TMessage::ROOM_MakePair>(*m);
    // BATTLE_MODE_CRAZED goes over the wire as 1.
    EXPECT_EQ(1, pair.battleMode);
    EXPECT_EQ(kMe, pair.playerId);
    EXPECT_EQ(4, pair.menuId);
    EXPECT_EQ(0, pair.roomId);
    EXPECT_TRUE(loadingShown());
    EXPECT_FALSE(processor().m_bMakePairOk);
    // The menu id is remembered when the request is sent, since the match screen and a later
    // "again" use it.
    EXPECT_EQ(4, processor().m_menuId);

    push(check(true));
    h.frame();
    EXPECT_EQ(1, checks);
    EXPECT_FALSE(loadingShown());
    ASSERT_EQ("SceneLoading", running());
    // No opponent is known yet, so seat 2 shows a placeholder while seat 1 already has the
    // player's own name and level.
    EXPECT_EQ("???LV?", label("playerName2"));
    EXPECT_EQ("快乐答题王LV5", label("playerName1"));
    // Both bars creep at 0.5 per 0.02 s tick and wait at 90; no loading notice in this mode.
    h.advance(1.0);
    // One second is about 50 ticks of 0.5, so roughly 25. The wide range leaves room for the entry
    // animation and frame rounding.
    EXPECT_GT(bar(1), 10);
    EXPECT_LT(bar(1), 90);
    h.advance(5.0);
    // Six seconds would give 150 without the stop. The bar gets to 90 after 180 ticks, or 3.6 s,
    // and holds there until the result comes.
    EXPECT_EQ(90, bar(2));
    EXPECT_FALSE(server.expect(B, TProtocol::BATTLE_StartLoading));
}

TEST_F(Loading, ARefusedCheckReachesTheCallbackAndACheckWithoutCallbackOnlyEndsTheBox) {
    requestPairing();
    push(check(false, 2, "金币不足"));
    EXPECT_EQ(1, checks);
    EXPECT_EQ("金币不足", lastTips);
    EXPECT_EQ(2, lastFailType);
    EXPECT_NE("SceneLoading", running());

    // Registering null takes the first callback away. The second request is needed because it is
    // the request that shows the box the check has to close.
    processor().registerMakePairCallBack(nullptr, nullptr);
    processor().Send_ROOM_MakePair(1, kMe, 4, 0);
    h.frame();
    EXPECT_TRUE(loadingShown());
    push(check(true));
    EXPECT_FALSE(loadingShown());
    // Still 1: the replaced callback did not hear the second check.
    EXPECT_EQ(1, checks);
}

TEST_F(Loading, PairingResultAfterEntryRevealsTheOpponentAndTheGameStartLeadsIntoTheMatch) {
    requestPairing();
    push(check(true));
    ASSERT_EQ("SceneLoading", running());
    // Lets the bars creep to a value well below 90 first, so that the 100 below shows a jump made
    // by the result.
    h.advance(1.0);
    push(PairResult().record());
    EXPECT_TRUE(processor().m_bMakePairOk);
    // Pairing mode reports only that loading has finished. The start notice belongs to VS mode.
    expectLoadingNotice<TMessage::BATTLE_FinishLoading>();
    EXPECT_EQ(100, bar(1));
    EXPECT_EQ(100, bar(2));
    EXPECT_EQ("对手LV7", label("playerName2"));
    EXPECT_EQ(9001, tMakePairOk().battleId);

    push(gameStart());
    h.advance(2.0 + 0.5);  // the delay and the end animation
    EXPECT_EQ("SceneLoading", running());
    // 2.5 s have passed without a switch, and 0.35 s more has to be enough for it, so the change
    // of screen falls between 2.5 and 2.85 s after the push.
    h.advance(0.35);
    EXPECT_EQ("SceneQuestion", running());
    // Leaving the loading screen takes its handlers away, so a late loading message no longer
    // reaches this processor.
    EXPECT_TRUE(processor().processorList.empty());
    // The 4 passed to the pairing request has travelled through the processor to the match screen.
    EXPECT_EQ(4, TSceneQuestion::getInstance().m_menuId);
}

TEST_F(Loading, PairingResultBeforeEntryShowsAtTheEntry) {
    // Only the handlers are registered and no request is sent. The result finds no loading screen
    // and has to be kept until one enters.
    processor().regMatchProtocal();
    push(PairResult().record());
    EXPECT_TRUE(processor().m_bMakePairOk);
    EXPECT_NE("SceneLoading", running());
    loading().m_loadingMode = TSceneLoading::E_MODE_MATCH;
    replaceScene("SceneLoading");
    h.frame();
    h.frame();
    ASSERT_EQ("SceneLoading", running());
    expectLoadingNotice<TMessage::BATTLE_FinishLoading>();
    EXPECT_EQ(100, bar(1));
    EXPECT_EQ(100, bar(2));
    // The first spin step after the entry animation already shows the opponent.
    h.advance(0.3 + 0.4 + 0.05);
    auto* face = h.find("player2");
    ASSERT_TRUE(face);
    EXPECT_EQ("headIcon/head12.png", face->getFile());
}

TEST_F(Loading, PairingFailureTipsAndReturnsToTheDuelScreen) {
    requestPairing();
    push(check(true));
    push(TMessage::ROOM_MakePairFail{});
    h.frame();
    EXPECT_EQ("SceneActivityMode", running());
    // Read after the switch to the duel screen, so the tip has to outlive the loading screen that
    // raised it.
    EXPECT_EQ("配对失败，请稍后再试", boxText("MsgBoxAutoDisappear").value_or(""));
}

TEST_F(Loading, VsModeSendsBothLoadingStepsAndFollowsTheServersBars) {
    PairResult p;
    pair(p);
    enterVS();
    expectLoadingNotice<TMessage::BATTLE_StartLoading>();
    EXPECT_EQ("快乐答题王LV5", label("playerName1"));
    EXPECT_EQ("对手LV7", label("playerName2"));
    h.advance(0.5);
    EXPECT_EQ(0, bar(2));  // waiting
    // The push names a player and not a seat. The rival's id has to be matched to seat 2 for the
    // right bar to move.
    push(TMessage::BATTLE_StartLoadingOk{.playerId = kRival});
    h.advance(0.3);
    EXPECT_GT(bar(2), 0);
    // After 0.3 s the loading is still under way. The finish notice may go out only later, within
    // the 3 s that follow.
    EXPECT_FALSE(server.expect(B, TProtocol::BATTLE_FinishLoading));
    h.advance(3.0);
    expectLoadingNotice<TMessage::BATTLE_FinishLoading>();
    push(TMessage::BATTLE_FinishLoadingOk{.playerId = kRival});
    EXPECT_EQ(100, bar(2));
    EXPECT_EQ(0, bar(1));  // the own bar waits for the server too
    push(gameStart());
    // VS mode has no two-second delay: 0.6 s is enough here, where pairing mode needs more than
    // 2.5 s.
    h.advance(0.6);
    EXPECT_EQ("SceneQuestion", running());
}

TEST_F(Loading, StageModeVoiceSetsTheBossFlagAndAnEmptyOneDoesNot) {
    PairResult p;
    p.battleMode = TGlobal::BATTLE_MODE_PACKAGE;
    pair(p);
    // Set before the entry, which plays the voice and derives the boss flag from it.
    loading().m_npcVoice = "boss_7.mp3";
    enterVS();
    EXPECT_TRUE(TSceneQuestion::getInstance().m_isBossStage);
    EXPECT_EQ(1, h.effectsAsked("music/newsound/boss_7.mp3"));
    replaceScene("SceneActivityMode");
    h.frame();
    // Leaving resets the voice to absent, so the next stage cannot repeat this one's.
    EXPECT_FALSE(loading().m_npcVoice);
    // Present but empty is a case of its own. It must count as no voice, and the flag raised by
    // the first entry must not last into this match.
    loading().m_npcVoice = "";
    enterVS();
    EXPECT_FALSE(TSceneQuestion::getInstance().m_isBossStage);
}

TEST_F(Loading, VsRobotSeatIsFinishedFromTheEntry) {
    PairResult p;
    // The two lists run in parallel by seat: seat 2 holds the robot and the second flag marks it
    // as one.
    p.playerId = {kMe, kRobot};
    p.playerIsAI = {false, true};
    pair(p);
    enterVS();
    EXPECT_EQ(100, bar(2));
    // A start message for the robot must not set its finished bar back to creeping.
    push(TMessage::BATTLE_StartLoadingOk{.playerId = kRobot});
    EXPECT_EQ(100, bar(2));
}

// The game start before the letters' shake began: the shake takes the
// background over from the end zoom, and the match still starts.
TEST_F(Loading, AnEarlyGameStartDuringTheShakeStillLeadsIntoTheMatch) {
    pair(PairResult());
    enterVS();
    h.advance(0.1);
    push(gameStart());
    h.advance(1.0);
    EXPECT_EQ("SceneQuestion", running());
}

TEST_F(Loading, GameOverWhileLoadingOpensThePanelAndNoMatchFollows) {
    TUITeachPanel::getInstance().m_hasRun = std::map<int, bool>{};  // progress loaded: the tutorial could show
    PairResult p;
    pair(p);
    enterVS();
    GameOverPush over;
    over.winPlayerId = kRival, over.lostPlayerId = kMe;
    over.overType = 2, over.overTypeTip = "对手掉线";
    push(over.record());
    EXPECT_TRUE(processor().m_bGameOver);
    EXPECT_EQ("对手掉线", boxText("MsgBoxAutoDisappear").value_or(""));
    ASSERT_TRUE(h.find("globalRewardContainer"));
    EXPECT_EQ(h.find("mainContainer"), h.find("globalRewardContainer")->getParent());
    // Two seconds are more than a game start needs to lead into the match in this mode, so still
    // being on the loading screen means that the start was ignored.
    push(gameStart());
    h.advance(2.0);
    EXPECT_EQ("SceneLoading", running());
    EXPECT_EQ(nullptr, TUITeachPanel::getInstance().m_Root) << "no result tutorial over the loading screen";
}

TEST_F(Loading, ThePanelOverTheLoadingScreenTakesTheKeysAndBackLeavesForTheDuelMode) {
    pair(PairResult());
    enterVS();
    push(GameOverPush().record());
    XoUIElement* panel = h.find(TLayerRewardPanel::kLayoutName);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel, TKeyOwners::top());
    h.keyArrow(KEY_LEFT);
    XoUIElement* ring = TGlobal_Frame_Setting_STB::getInstance().getCheckBox();
    ASSERT_TRUE(ring && ring->getParent());
    EXPECT_EQ("again", ring->getParent()->getName()) << "left from no focus takes again";
    h.keyBack();
    h.frame();
    h.frame();
    EXPECT_EQ("SceneActivityMode", running()) << "the panel's own leave";
}

TEST_F(Loading, ProgrammeModeGameOverGoesToTheStageRoomWithTheFallenPlayer) {
    PairResult p;
    p.battleMode = TGlobal::BATTLE_MODE_HEGEMONY;
    pair(p);
    enterVS();
    GameOverPush over;
    over.lostPlayerId = kRival;
    push(over.record());
    h.frame();
    EXPECT_EQ("SceneRoom", running());
    // The stage room reads the fallen player from the global flags, so the game-over push has to
    // leave the loser's id there.
    EXPECT_EQ(kRival, TGlobal::getInstance().m_tFlags.iFallPlayerId);
    EXPECT_FALSE(boxText("MsgBoxAutoDisappear"));  // overType 0: no tip
}

TEST_F(Loading, AgainFromThePanelPairsAnewAndALateCheckAfterLeavingDoesNothing) {
    pair(PairResult());
    // Set by hand, because the VS entry sends no pairing request that would store it. "Again" has
    // to reuse it.
    processor().m_menuId = 6;
    enterVS();
    push(GameOverPush().record());
    ASSERT_TRUE(h.find("globalRewardContainer"));
    // Takes the notice sent at the entry off first, before the pairing request is looked for.
    server.expect(B, TProtocol::BATTLE_StartLoading);
    ASSERT_TRUE(h.touch("again"));
    h.frame();
    auto m = server.expect(R, TProtocol::ROOM_MakePair);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(6, read<TMessage::ROOM_MakePair>(*m).menuId);
    // A pass switches to a new loading screen in pairing mode.
    push(check(true));
    h.frame();
    ASSERT_EQ("SceneLoading", running());
    EXPECT_EQ(TSceneLoading::E_MODE_MATCH, loading().m_loadingMode);
    EXPECT_EQ("???LV?", label("playerName2"));
    // The callback serves one check and is gone after the pass.
    EXPECT_FALSE(processor().hasMakePairCallBack());

    // Again, then the screen goes before the check comes: nothing switches.
    push(GameOverPush().record());
    ASSERT_TRUE(h.touch("again"));
    h.frame();
    ASSERT_TRUE(server.expect(R, TProtocol::ROOM_MakePair));
    replaceScene("SceneActivityMode");
    h.frame();
    EXPECT_FALSE(processor().hasMakePairCallBack());
    // Leaving dropped the handlers too. With them back the late check is handled, so the unchanged
    // screen below proves that the callback is gone and not merely that nobody listened.
    processor().regMatchProtocal();
    push(check(true));
    h.frame();
    EXPECT_EQ("SceneActivityMode", running());
}

TEST_F(Loading, NotConnectedTheRequestsSendNothingAndLeaveTheFieldsAlone) {
    net().closeConnect();
    h.frame();
    // Both fields get values that a request really sent would change: the flag would turn false
    // and the menu id would become 9.
    processor().m_bMakePairOk = true;
    processor().m_menuId = 2;
    processor().Send_ROOM_MakePair(1, kMe, 9, 0);
    processor().Send_BATTLE_StartLoading(1, kMe);
    EXPECT_TRUE(processor().m_bMakePairOk);
    EXPECT_EQ(2, processor().m_menuId);
    EXPECT_FALSE(loadingShown());
}
}  // namespace
