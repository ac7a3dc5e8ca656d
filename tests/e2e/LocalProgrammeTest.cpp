// The programme mode played in one process against the local server by the
// remote's keys alone (no call into a screen object, no touch): from the hub
// to the hall, the queue filled up with robots, the stage room, the owner's
// pick when the countdown runs out and by OK, the bouts through the loading
// screen, the falls, the settlement, back to the hall and to the hub; then
// rooms shared with other players on the wire: a player leaving and a
// disbanded room.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "match/tGameOver.h"
#include "modes/TProtocolProcessorSceneHallZhanShen.h"
#include "modes/TSceneHallZhanShen.h"
#include "modes/TSceneRoom.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/e2e/LocalPlay.h"
#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;
TSceneRoom& room() { return TSceneRoom::getInstance(); }
TGlobal::CurRoom& curRoom() { return TGlobal::getInstance().m_tCurRoom; }

// The wire's next message of those ids, passing over others.
std::optional<XoMessageFields> awaitOn(GameWire& wire, int mainId, int subId, int messages = 40, int rounds = 400) {
    for (int i = 0; i < messages; ++i) {
        auto f = wire.next(rounds);
        if (!f) return std::nullopt;
        if (f->mainId != mainId || f->subId != subId) continue;
        XoMessageFields fields(f->mainId, f->subId);
        if (xoDecodeFields(f->body, TProtocol::shapeOf(mainId, subId)->types, fields) != XoDecodeStatus::Ok)
            return std::nullopt;
        return fields;
    }
    return std::nullopt;
}

class LocalProgramme : public ::testing::Test {
protected:
    LocalProgramme() : play(h) {}
    // From the hub (right of the stage entry, OK) or on the hall already, the
    // hall's quick game by the remote (down twice, OK).
    void queueFromTheHall() {
        if (LocalPlay::running() == "SceneIsland") {
            h.advance(0.5);
            keys("RO");
        }
        ASSERT_TRUE(play.untilScreen(TSceneHallZhanShen::kLayoutName, 5)) << trail();
        ASSERT_TRUE(play.until([&] { return h.find("clickButton0") && !h.find("MsgBoxLoading"); }, 10))
            << "the war-god list; " << trail();
        keys("DDO");
        ASSERT_TRUE(play.until([] { return TProtocolProcessorSceneHallZhanShen::getInstance().mathlayer(); }, 5))
            << "the queue pop-up; " << trail();
    }
    // Remote keys by letter (L R U D arrows, O OK, B back), kept for the report.
    void keys(const std::string& seq) {
        pressed += seq + " ";
        pressKeys(h, seq, false);
    }
    std::string trail() const { return "keys pressed: " + pressed + "; on " + LocalPlay::running(); }
    // A player on the wire queues, then the client from the hall; both agree
    // and the client's room opens, owned by the other player.
    void joinAfter(GameWire& other, const char* device, const char* name, int& id) {
        id = other.loginWithRole(device, name);
        ASSERT_GT(id, 0);
        other.send(TMessage::ROOM_QuickMatch{.playerId = id});
        ASSERT_TRUE(awaitOn(other, P::MAIN_ROOM, P::ROOM_QuickMatchOk));
        ASSERT_NO_FATAL_FAILURE(queueFromTheHall());
        std::optional<XoMessageFields> group;
        ASSERT_TRUE(
            play.until([&] { return group || (group = awaitOn(other, P::MAIN_ROOM, P::ROOM_MatchFinish, 4, 1)); }, 5));
        other.send(
            TMessage::ROOM_AgreeEnterRoom{.temporaryGroupId = group->getInt(0), .playerId = id, .isAgree = true});
        ASSERT_TRUE(play.untilScreen(TSceneRoom::kLayoutName, 5)) << LocalPlay::running();
    }
    bool countingDown() { return h.find("roomCountDown") != nullptr; }
    int shownSeats() {
        int n = 0;
        for (int s = 1; s <= TSceneRoom::kSeats; ++s) n += room().seat(s) && room().seat(s)->isVisible();
        return n;
    }
    ClientHarness h;
    LocalPlay play;
    std::string pressed;
};

TEST_F(LocalProgramme, OneClientAndRobotsPlayTheEliminationToItsSettlement) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    const int me = *TGlobal::getInstance().m_tPlayer.playerId;
    ASSERT_NO_FATAL_FAILURE(queueFromTheHall());
    // Alone in the queue: robots fill the room after the wait.
    ASSERT_TRUE(play.untilScreen(TSceneRoom::kLayoutName, 5)) << LocalPlay::running();
    EXPECT_FALSE(TProtocolProcessorSceneHallZhanShen::getInstance().mathlayer());
    EXPECT_EQ(me, curRoom().wnersId);
    EXPECT_EQ(3, shownSeats());

    // Bout 1: everyone ready, the countdown; at its end the owner's automatic pick (seat 2).
    ASSERT_TRUE(play.until([&] { return countingDown(); }, 5)) << "the selection";
    EXPECT_TRUE(room().m_isSeletingPlayer);
    const int seat2 = curRoom().playerId[1];
    ASSERT_TRUE(play.untilScreen("SceneLoading", 12)) << LocalPlay::running();
    ASSERT_TRUE(play.untilScreen(TSceneRoom::kLayoutName, 5)) << LocalPlay::running();
    EXPECT_TRUE(room().m_isPlayerFalling);
    EXPECT_EQ(seat2, tGameOver().lostPlayerId.value_or(0));
    EXPECT_FALSE(tGameOver().isAllOver.value_or(true));
    // The fall ends, the seat is gone, the next selection starts.
    ASSERT_TRUE(play.until([&] { return !room().m_isPlayerFalling; }, 5));
    EXPECT_FALSE(room().seat(2)->isVisible());
    ASSERT_TRUE(play.until([&] { return countingDown(); }, 5)) << "the second selection";

    // Bout 2: the owner's pick stands on seat 3, the one left on the stage
    // (right goes round to it again), and OK picks it; the last robot falls
    // and the programme is over.
    keys("RO");
    ASSERT_TRUE(play.untilScreen("SceneLoading", 5)) << "the pick by OK, within the countdown; " << trail();
    ASSERT_TRUE(play.untilScreen(TSceneRoom::kLayoutName, 5)) << LocalPlay::running();
    EXPECT_TRUE(tGameOver().isAllOver.value_or(false));
    ASSERT_TRUE(play.until(
        [] { return LocalPlay::settlementShown() || getRunningFrame()->getChildElement("globalRewardContainer"); }, 6))
        << "the settlement";
    EXPECT_EQ(1, shownSeats());
    EXPECT_EQ(0, play.server.rooms().roomOf(me));
    // The room is left from its settlement: back, the confirmation, and the
    // server's quit reply takes the player to the hall.
    h.advance(1);
    keys("B");
    ASSERT_TRUE(play.until([&] { return h.find("btnConfirm") != nullptr; }, 5))
        << "the question whether to leave; " << trail();
    keys("O");
    ASSERT_TRUE(play.untilScreen(TSceneHallZhanShen::kLayoutName, 5)) << trail();
    // And back from the hall to the hub.
    ASSERT_TRUE(play.until([&] { return !h.find("MsgBoxLoading"); }, 5)) << trail();
    keys("B");
    ASSERT_TRUE(play.untilScreen("SceneIsland", 5)) << trail();
}

TEST_F(LocalProgramme, ThePanelsLeaveGoesBackToTheHallAndAQueueAfterItIsTaken) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    ASSERT_NO_FATAL_FAILURE(queueFromTheHall());
    ASSERT_TRUE(play.untilScreen(TSceneRoom::kLayoutName, 5)) << LocalPlay::running();
    // The owner's automatic picks play both bouts to the settlement.
    ASSERT_TRUE(play.until([] { return tGameOver().isAllOver.value_or(false) && LocalPlay::settlementShown(); }, 60))
        << LocalPlay::running();
    h.advance(1);
    keys("O");  // the settlement's leave
    ASSERT_TRUE(play.untilScreen(TSceneHallZhanShen::kLayoutName, 5)) << trail();
    // The room of the finished programme does not keep the player from the next.
    ASSERT_NO_FATAL_FAILURE(queueFromTheHall());
    ASSERT_TRUE(play.untilScreen(TSceneRoom::kLayoutName, 5)) << LocalPlay::running();
}

TEST_F(LocalProgramme, APlayerLeavesOneRoomAndAnotherRoomIsDisbanded) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    const int me = *TGlobal::getInstance().m_tPlayer.playerId;

    // Another player queues first, so he owns the room; the client leaves it.
    GameWire owner(play.server);
    int ownerId = 0;
    ASSERT_NO_FATAL_FAILURE(joinAfter(owner, "aa:bb:cc:00:00:01", "擂主", ownerId));
    EXPECT_EQ(ownerId, curRoom().wnersId);
    EXPECT_FALSE(room().isOwner());
    keys("B");
    ASSERT_TRUE(play.until([&] { return h.find("MsgBoxConfirmCancel") != nullptr; }, 2)) << trail();
    keys("O");
    ASSERT_TRUE(play.untilScreen(TSceneHallZhanShen::kLayoutName, 5)) << LocalPlay::running();
    EXPECT_EQ(0, play.server.rooms().roomOf(me));
    // The owner sees the seat emptied.
    std::optional<XoMessageFields> left;
    for (int i = 0; i < 6 && !left; ++i) {
        auto m = awaitOn(owner, P::MAIN_ROOM, P::ROOM_EnterRoomOk);
        if (m && m->getIntList(7).size() > 1 && m->getIntList(7).get(1) == 0) left = m;
    }
    ASSERT_TRUE(left) << "the room without the client";

    // A second room owned by another player who then leaves: it is disbanded.
    GameWire host(play.server);
    int hostId = 0;
    ASSERT_NO_FATAL_FAILURE(joinAfter(host, "aa:bb:cc:00:00:02", "主持人", hostId));
    EXPECT_EQ(hostId, curRoom().wnersId);
    host.send(TMessage::ROOM_QuitRoom{.roomId = curRoom().roomId, .playerId = 0, .isChangeRoom = false});
    ASSERT_TRUE(awaitOn(host, P::MAIN_ROOM, P::ROOM_QuitRoomOk));
    ASSERT_TRUE(play.untilScreen(TSceneHallZhanShen::kLayoutName, 5)) << LocalPlay::running();
    EXPECT_EQ(0, play.server.rooms().roomOf(me));
}
}  // namespace
