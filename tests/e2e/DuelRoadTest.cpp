// A whole duel against a robot end to end, in-process: the client logged in
// over TCP on loopback to a scripted game server, from the hub by the remote's
// keys into the duel mode, its first room's pairing request through the check,
// the loading screen in pairing mode, the match turn by turn (the player's own
// turn by remote keys, the robot's turn played by this client), the end of the
// match with the verdict and the game-over push in either order, the
// settlement panel with its bonuses, the experience bar and the detail layer,
// to playing again.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "match/TLayerRewardPanel.h"
#include "match/TProtocolProcessorSceneLoading.h"
#include "match/TQuesTool.h"
#include "match/TSceneLoading.h"
#include "match/TSceneQuestion.h"
#include "match/tMakePairOk.h"
#include "platform/base/XoRandom.h"
#include "platform/ui/XoArmature.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "tests/hub/DuelModeTestSupport.h"

using namespace matchtest;
using logintest::running;

namespace {
constexpr int R = TProtocol::MAIN_ROOM;
constexpr int B = TProtocol::MAIN_BATTLE;
constexpr int kMenu = 4;

TProtocolProcessorSceneLoading& pairing() { return TProtocolProcessorSceneLoading::getInstance(); }
TSceneLoading& loading() { return TSceneLoading::getInstance(); }
TSceneQuestion& match() { return TSceneQuestion::getInstance(); }
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }

TMessage::ROOM_MakePairCheck check(bool pass) { return {.isPass = pass, .failType = 0, .tips = "", .itemId = 0}; }

// The duel against the robot: the player answers first.
PairResult robotDuel() {
    PairResult p;
    p.playerId = {kMe, kRobot};
    p.playerName = {"快乐答题王", "机器人"};
    p.playerIsAI = {false, true};
    p.curAnswerPlayer = kMe;
    return p;
}

class DuelRoad : public duel::DuelFixture {
protected:
    void SetUp() override {
        enterHub();
        if (HasFatalFailure()) return;
        TAudioManager::getInstance().Init(false, true);
        // The robot's think time and pick delays at their shortest.
        XoRandom::getInstance().setSource([](int lo, int) { return lo; });
    }
    void TearDown() override { XoRandom::getInstance().setSource(nullptr); }

    // The next request, which must have these ids; its int fields.
    std::vector<int> expectInts(int mainId, int subId) {
        h.frame();
        auto m = server.expect(mainId, subId);
        EXPECT_TRUE(m) << TProtocol::nameOf(mainId, subId) << ": " << server.lastError();
        std::vector<int> out;
        if (m)
            for (int i = 0; i < m->fields.size(); ++i) out.push_back(m->fields.getInt(i));
        return out;
    }
    void key(int remoteKey) {
        if (remoteKey == KEY_OK)
            h.keyOk();
        else
            h.keyArrow(remoteKey);
        h.frame();
    }
    std::string focusedPanelButton() {
        for (const char* name : {"again", "leave"})
            if (auto* b = h.findAs<XoUIButton>(name); b && b->getButtonStatus() == XoUIButton::STATUS_SELECTED)
                return name;
        return "none";
    }

    // From the hub into the duel mode as a player goes: the remote's LEFT
    // moves the focus from the stage entry to the duel entry and OK opens the
    // duel mode, which asks for its menu; OK takes its first room. The match
    // screen's chat channel is not part of this road.
    void fromTheHubToTheFirstRoom() {
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel, false);
        if (running() == "SceneIsland")
            h.advance(0.3);
        else
            reenterHub();
        ASSERT_EQ(TSceneIslandNew::kStageEntry, stb().m_ElementFlag);
        hubtest::pressKeys(h, "L", false);
        EXPECT_EQ(TSceneIslandNew::kDuelEntry, stb().m_ElementFlag);
        hubtest::pressKeys(h, "O", false);
        h.frame();
        ASSERT_EQ("SceneActivityMode", running());
        takeDuelEntryRequests();
        if (HasFatalFailure()) return;
        duel::Menu rooms(3);
        rooms.menuId[0] = kMenu;
        menu(rooms);
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        hubtest::pressKeys(h, "O", false);
    }

    // From the hub through the duel mode to the match screen; the pairing
    // result comes after the loading screen is shown, or with the check,
    // before it enters.
    void pairAndLoad(bool resultBeforeEntry) {
        fromTheHubToTheFirstRoom();
        if (HasFatalFailure()) return;
        EXPECT_EQ((std::vector<int>{TGlobal::BATTLE_MODE_CRAZED, kMe, kMenu, 0}),
                  expectInts(R, TProtocol::ROOM_MakePair));
        EXPECT_TRUE(loadingShown());
        if (resultBeforeEntry) {
            server.push(check(true));
            push(R, TProtocol::ROOM_MakePairOk, robotDuel().fields());
            ASSERT_EQ(TSceneLoading::kLayoutName, running());
            EXPECT_EQ(std::vector<int>({9001, kMe}), expectInts(B, TProtocol::BATTLE_FinishLoading));
        } else {
            push(check(true));
            ASSERT_EQ(TSceneLoading::kLayoutName, running());
            EXPECT_EQ("???LV?", label("playerName2")) << "the opponent not yet known";
            h.advance(8.0);
            EXPECT_EQ(90, h.findAs<XoUIProgress>("progress2")->getPercentage()) << "the bars wait at 90";
            push(R, TProtocol::ROOM_MakePairOk, robotDuel().fields());
            EXPECT_EQ(std::vector<int>({9001, kMe}), expectInts(B, TProtocol::BATTLE_FinishLoading));
        }
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(TSceneLoading::E_MODE_MATCH, loading().m_loadingMode);
        EXPECT_EQ("机器人LV7", label("playerName2"));
        EXPECT_EQ(100, h.findAs<XoUIProgress>("progress2")->getPercentage());
        push(TMessage::BATTLE_GameStart{.dropPlayerId = ints({}), .message = ""});
        h.advance(2.0 + 0.5 + 0.35);
        ASSERT_EQ(TSceneQuestion::kLayoutName, running());
        EXPECT_EQ(kMenu, match().m_menuId);
    }

    // The match: the player's right answer by remote keys, the robot's wrong
    // one played by this client, which ends the match; the game-over push
    // comes before the robot's verdict or a second after it.
    void playTheMatch(bool gameOverFirst, const GameOverPush& over) {
        EXPECT_EQ(std::vector<int>({kMe, 9001}), expectInts(B, TProtocol::BATTLE_GetAutoProps));
        EXPECT_EQ(std::vector<int>({kMe}), expectInts(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerProp));
        EXPECT_EQ(std::vector<int>({kMe}), expectInts(B, TProtocol::BATTLE_GetUsingSkillList));
        EXPECT_EQ(std::vector<int>({9001, kMe}), expectInts(B, TProtocol::BATTLE_StartAnswer));
        push(TMessage::BATTLE_GetAutoPropsOk{.autoShow = false, .autoCorrect = false});
        push(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerPropOk,
             cardListFields({71, 72}, {1, 1}, {TQuesTool::CARD_LUCKY, TQuesTool::CARD_BOMB}));
        push(B, TProtocol::BATTLE_StartAnswerOk);

        // My turn: the timer asked for, the question shown, answer 3 by down and OK.
        EXPECT_EQ(std::vector<int>({9001, kMe}), expectInts(B, TProtocol::BATTLE_StartNewTimer));
        push(B, TProtocol::BATTLE_StartNewTimerOk);
        EXPECT_EQ("长城有多长？", label("questionLabel"));
        key(KEY_DOWN);
        key(KEY_OK);
        EXPECT_EQ(std::vector<int>({9001, kMe, 501, 2}), expectInts(B, TProtocol::BATTLE_SubmitAnswer));
        AnswerReply mine;
        mine.next.nextAnswerPlayer = kRobot;
        mine.next.npcSelectedIndex = 3;
        push(B, TProtocol::BATTLE_SubmitAnswerOk, mine.fields());
        EXPECT_EQ("answerEffectRight", h.find("mainContainer")->getChildren().back()->getLayoutName());

        // The roll-over, then this client asks for the robot's timer and plays its pick.
        h.advance(2.6);
        EXPECT_EQ(std::vector<int>({9001, kMe}), expectInts(B, TProtocol::BATTLE_StartNewTimer))
            << "with the id of the last answerer";
        push(B, TProtocol::BATTLE_StartNewTimerOk);
        EXPECT_EQ("太阳从哪边升起？", label("questionLabel"));
        key(KEY_OK);  // not my turn: nothing goes out
        h.advance(3.0);
        EXPECT_EQ(std::vector<int>({9001, kRobot, 502, 3}), expectInts(B, TProtocol::BATTLE_SubmitAnswer));

        if (gameOverFirst) {
            push(B, TProtocol::BATTLE_GameOver, over.fields());
            push(B, TProtocol::BATTLE_GameOverStat, GameOverStat().fields());
        }
        AnswerReply robots;
        robots.selectedIndex = 3, robots.rightIndex = 0, robots.isRight = false, robots.isGameOver = true;
        push(B, TProtocol::BATTLE_SubmitAnswerOk, robots.fields());
        h.advance(1.0);
        EXPECT_FALSE(h.find("globalRewardContainer")) << "the last verdict shows for 2 s";
        if (!gameOverFirst) {
            push(B, TProtocol::BATTLE_GameOver, over.fields());
            push(B, TProtocol::BATTLE_GameOverStat, GameOverStat().fields());
            EXPECT_FALSE(h.find("globalRewardContainer"));
        }
        h.advance(1.1);
        ASSERT_TRUE(h.find("globalRewardContainer"));
        EXPECT_EQ(h.find("mainContainer"), h.find("globalRewardContainer")->getParent());
    }
};

TEST_F(DuelRoad, AWholeDuelAgainstARobotFromThePairingToPlayingAgain) {
    struct Case {
        const char* what;
        bool resultBeforeEntry, gameOverFirst;
        int curExp, upgradeExp, nextUpgradeExp, expBonus;
        bool levelUp;
        std::string expShown;
    } cases[] = {
        {"result after entry, verdict before the push", false, false, 300, 500, 700, 60, false, "360/500"},
        {"result before entry, push before the verdict, a level-up", true, true, 450, 500, 700, 120, true, "70/700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pairAndLoad(c.resultBeforeEntry);
        if (HasFatalFailure()) return;
        GameOverPush over;
        over.playerId = {kMe, kRobot};
        over.playerName = {"快乐答题王", "机器人"};
        over.curExp = {c.curExp, 0}, over.upgradeExp = {c.upgradeExp, 0};
        over.nextUpgradeExp = {c.nextUpgradeExp, 0}, over.expBonus = {c.expBonus, 0};
        playTheMatch(c.gameOverFirst, over);
        if (HasFatalFailure()) return;

        // The settlement: a won duel with its bonuses, "again" focused.
        auto* title = XoUIElement::castTo<XoArmature>(h.find("reward")->getChildren().back().get());
        ASSERT_TRUE(title);
        EXPECT_EQ("text_tzcg", title->getArmatureName());
        EXPECT_EQ("4", label("numAnswer"));
        EXPECT_EQ("120", label("numGold"));
        EXPECT_EQ(std::to_string(c.expBonus), label("numExp"));
        EXPECT_EQ("快乐答题王 LV5", label("playerNameLevel"));
        EXPECT_EQ("again", focusedPanelButton());
        h.advance(1.0 + 3.2);
        EXPECT_EQ(c.levelUp, TLayerRewardPanel::getInstance().m_bLevelUpShowed);
        // The bar ends at the bonus, or a step beyond it.
        const std::string exp = label("progressNumExp"), want = c.expShown;
        EXPECT_EQ(want.substr(want.find('/')), exp.substr(exp.find('/'))) << exp;
        EXPECT_NEAR(std::stoi(want), std::stoi(exp), 1) << exp;

        // The detail layer with a gold and an experience row per player, and back.
        ASSERT_TRUE(h.touch("detail"));
        h.frame();
        XoUIElement* detail = h.find("countDetailContainer");
        ASSERT_TRUE(detail);
        int rows = 0;
        for (const auto& r : detail->getChildren()) rows += r->getName() == "rewardDetailRow" && r->isVisible();
        EXPECT_EQ(4, rows);
        ASSERT_TRUE(h.touch("detailReturn"));
        h.frame();

        // Again with the remote: a new duel pairing on the same menu entry.
        key(KEY_OK);
        EXPECT_EQ((std::vector<int>{TGlobal::BATTLE_MODE_CRAZED, kMe, kMenu, 0}),
                  expectInts(R, TProtocol::ROOM_MakePair));
        push(check(true));
        ASSERT_EQ(TSceneLoading::kLayoutName, running());
        EXPECT_EQ(TSceneLoading::E_MODE_MATCH, loading().m_loadingMode);
        EXPECT_EQ("???LV?", label("playerName2")) << "waiting for the next opponent";
        EXPECT_FALSE(pairing().hasMakePairCallBack());
        EXPECT_EQ(std::nullopt, match().m_PopRewardPageSelectFocus) << "the match screen has gone";
    }
}

TEST_F(DuelRoad, LeavingEarlyAsksFirstAndTheQuitReplyReturnsToTheDuelModeScreen) {
    pairAndLoad(false);
    if (HasFatalFailure()) return;
    // The entry requests, unanswered.
    h.frame();
    server.pumpUntil([] { return false; }, 3);
    while (server.pendingCount() > 0 && server.next()) {
    }
    push(B, TProtocol::BATTLE_StartAnswerOk);
    EXPECT_EQ(std::vector<int>({9001, kMe}), expectInts(B, TProtocol::BATTLE_StartNewTimer));
    push(B, TProtocol::BATTLE_StartNewTimerOk);
    h.keyBack();
    h.frame();
    EXPECT_EQ("是否决定退出游戏？强制退出游戏将被判定为失败，并额外扣除金币",
              boxText("MsgBoxConfirmCancel").value_or(""));
    key(KEY_OK);
    EXPECT_EQ(std::vector<int>({9001, kMe}), expectInts(B, TProtocol::BATTLE_QuitBattle));
    EXPECT_EQ(TSceneQuestion::kLayoutName, running()) << "until the reply";
    server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel, false);
    push(B, TProtocol::BATTLE_QuitBattleOk);
    EXPECT_EQ("SceneActivityMode", running());
    EXPECT_TRUE(duel().m_Root);
    takeDuelEntryRequests();  // the menu asked for again among them
}
}  // namespace
