// Roads played by the remote's keys alone against the local server, in one
// process over loopback: no call into a screen object and no touch. Each
// test keeps the keys it pressed and shows them when it fails.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "hub/TSceneActivityMode.h"
#include "match/tGameOver.h"
#include "modes/TProtocolProcessorSceneHallZhanShen.h"
#include "modes/TSceneHallZhanShen.h"
#include "modes/TSceneRoom.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/e2e/LocalPlay.h"
#include "tests/localserver/LocalServerTestSupport.h"

namespace {

class RemoteRoads : public ::testing::Test {
protected:
    RemoteRoads() : play(h, true) {}
    // Remote keys by letter (L R U D arrows, O OK, B back), kept for the report.
    void keys(const std::string& seq) {
        pressed += seq + " ";
        pressKeys(h, seq, false);
    }
    std::string trail() const {
        std::string battle;
        for (const std::string& line : play.log)
            if (line.find("BATTLE_") != std::string::npos) battle += "\n  " + line;
        return "keys pressed: " + pressed + "; on " + LocalPlay::running() + battle;
    }
    ClientHarness h;
    LocalPlay play;
    std::string pressed;
};

// The hub's programme entry, the hall's quick game, the owner's picks by OK,
// the settlement left by OK, and back from the hall to the hub.
TEST_F(RemoteRoads, TheProgrammeFromTheHubToItsSettlementAndBack) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    h.advance(0.5);
    keys("RO");  // right of the stage entry: the programme mode
    ASSERT_TRUE(play.untilScreen(TSceneHallZhanShen::kLayoutName, 5)) << trail();
    ASSERT_TRUE(play.until([&] { return h.find("clickButton0") && !h.find("MsgBoxLoading"); }, 10)) << trail();
    keys("DDO");  // the quick game
    ASSERT_TRUE(play.untilScreen(TSceneRoom::kLayoutName, 10)) << trail();
    // Each selection: OK picks the seat the remote's pick stands on, within the countdown.
    for (int bout = 0; bout < 2; ++bout) {
        ASSERT_TRUE(play.until([&] { return h.find("roomCountDown") != nullptr; }, 10)) << trail();
        ASSERT_TRUE(TSceneRoom::getInstance().m_isSeletingPlayer) << trail();
        keys("O");
        ASSERT_TRUE(play.untilScreen("SceneLoading", 3)) << "the pick went out before the countdown's end; " << trail();
        ASSERT_TRUE(play.untilScreen(TSceneRoom::kLayoutName, 10)) << trail();
    }
    ASSERT_TRUE(play.until([] { return tGameOver().isAllOver.value_or(false) && LocalPlay::settlementShown(); }, 10))
        << trail();
    h.advance(1);
    keys("O");  // the settlement's leave
    ASSERT_TRUE(play.untilScreen(TSceneHallZhanShen::kLayoutName, 5)) << trail();
    ASSERT_TRUE(play.until([&] { return !h.find("MsgBoxLoading"); }, 5)) << trail();
    keys("B");
    ASSERT_TRUE(play.untilScreen("SceneIsland", 5)) << trail();
}

// The duel mode's fifth room, an activity room on the second page: its
// ready tab opened by OK and its start pressed by OK lead into the pairing.
TEST_F(RemoteRoads, AnActivityRoomOnTheSecondPageStartedByKeys) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    h.advance(0.5);
    keys("LO");  // the duel entry
    ASSERT_TRUE(play.until(
        [] {
            return LocalPlay::running() == "SceneActivityMode" && TSceneActivityMode::getInstance().m_tMenuInformation;
        },
        10))
        << trail();
    ASSERT_TRUE(play.until([&] { return !h.find("MsgBoxLoading"); }, 5)) << trail();
    keys("RRRR");  // past the first page's last card: the fifth room
    EXPECT_EQ(1, TSceneActivityMode::getInstance().m_currentPageIndex) << trail();
    keys("O");
    ASSERT_TRUE(play.until([&] { return h.find("SceneActivityMode_ReadyTab")->isVisible(); }, 5)) << trail();
    ASSERT_TRUE(play.until([&] { return !h.find("MsgBoxLoading"); }, 5)) << trail();
    keys("O");  // the ready tab's start
    ASSERT_TRUE(play.untilScreen("SceneLoading", 10)) << trail();
}

// Another player challenges the client twice: back refuses the first
// invitation, OK accepts the second, and both go into the match's pairing.
TEST_F(RemoteRoads, AChallengeRefusedByBackAndAcceptedByOk) {
    using P = TProtocol;
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    h.advance(0.5);
    const int me = *TGlobal::getInstance().m_tPlayer.playerId;
    GameWire rival(play.server);
    const int rivalId = rival.loginWithRole("aa:bb:cc:00:00:07", "挑战者");
    ASSERT_GT(rivalId, 0);
    auto challenge = [&] {
        rival.send(TMessage::BATTLE_SendMeetBattle{.playerId = rivalId, .targetPlayerId = me});
        return play.until([&] { return h.find("QmContainerUIMatch") != nullptr; }, 5);
    };
    ASSERT_TRUE(challenge()) << "the invitation; " << trail();
    keys("B");
    ASSERT_TRUE(play.until([&] { return play.logged("BATTLE_ReplyMeetBattleOk 12/20 [false") == 1; }, 5))
        << "refused; " << trail();
    EXPECT_FALSE(h.find("QmContainerUIMatch")) << trail();
    EXPECT_EQ("SceneIsland", LocalPlay::running()) << "back closed the invitation alone";
    ASSERT_TRUE(challenge()) << "the second invitation; " << trail();
    keys("O");
    ASSERT_TRUE(play.until([&] { return play.logged("BATTLE_ReplyMeetBattleOk 12/20 [true") == 1; }, 5))
        << "accepted; " << trail();
    ASSERT_TRUE(play.untilScreen("SceneLoading", 10)) << trail();
}

}  // namespace
