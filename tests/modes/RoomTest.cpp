// The stage room over the scripted server: the ready report at entry, the
// owner's pick within the countdown (by touch or when it runs out), a bout
// from the pairing through the loading screen back to the room, the rise and
// the fall, the next bout carried across the fall, the settlement, leaving and
// a disbanded room.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "match/TSceneLoading.h"
#include "modes/TSceneRoom.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUILabelTTF.h"
#include "testkit/LayoutFaults.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/match/MatchTestSupport.h"
#include "tests/modes/ModesTestSupport.h"

using modestest::R;
using modestest::RoomEntered;
using P = TProtocol;

namespace {
constexpr int kMe = matchtest::kMe, kRival = matchtest::kRival, kRobot = matchtest::kRobot;

class Room : public matchtest::MatchFixture {
protected:
    TSceneRoom& room() { return TSceneRoom::getInstance(); }
    // The room formed: the hall's processor fills the record and opens the stage room.
    void enter(const RoomEntered& r = RoomEntered()) {
        TProtocolProcessorSceneHallZhanShen::getInstance().regAll();
        push(r.record());
        h.frame();
        ASSERT_EQ(TSceneRoom::kLayoutName, logintest::running());
        ASSERT_TRUE(room().m_Root);
    }
    // The next message of those ids, passing over others; none when it does not come.
    std::optional<ScriptedMessage> take(int mainId, int subId) {
        for (int i = 0; i < 20; ++i) {
            h.frame();
            auto m = server.next();
            if (!m) return std::nullopt;
            if (m->mainId == mainId && m->subId == subId) return m;
        }
        return std::nullopt;
    }
    bool sends(int mainId, int subId) { return take(mainId, subId).has_value(); }
    std::string digits(const std::string& name) {
        auto* d = h.findAs<XoUILabelAtlasFont>(name);
        return d ? d->getText() : "(none)";
    }
    // A bout of the owner against seat 2 played out: the pairing, the loading
    // screen, the result there, and back to the stage room falling.
    void bout(int loser, bool isAllOver, std::vector<int> gold = {120, 30}) {
        matchtest::PairResult p;
        p.battleMode = TGlobal::BATTLE_MODE_HEGEMONY;
        push(p.record());
        h.frame();
        ASSERT_EQ("SceneLoading", logintest::running());
        matchtest::GameOverPush over;
        over.winPlayerId = loser == kMe ? kRival : kMe;
        over.lostPlayerId = loser;
        over.isAllOver = isAllOver;
        over.goldBonus = gold;
        push(over.record());
        h.frame();
        ASSERT_EQ(TSceneRoom::kLayoutName, logintest::running());
        ASSERT_TRUE(room().m_isPlayerFalling);
    }
    XoUIElement* button(int seat) {
        XoUIElement* s = room().seat(seat);
        return s ? findChildElement(s, "bt") : nullptr;
    }
    void press(int seat) { room().onSelectPlayer(button(seat)); }
    // Remote keys by letter: L R U D arrows, O OK, B back.
    void keys(const std::string& seq) { pressKeys(h, seq, false); }
    std::string focused() { return TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag.value_or("none"); }
};

TEST_F(Room, EntryReportsReadyForASeatedPlayerOnlyAndDrawsTheSeats) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        bool ready;
    } cases[] = {{"seated", {kMe, kRival, kRobot}, true}, {"a spectator", {kRival, kRobot, 4004}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoomEntered r;
        r.playerId = c.ids;
        ASSERT_NO_FATAL_FAILURE(enter(r));
        auto ready = take(R, P::ROOM_GameReady);
        ASSERT_EQ(c.ready, ready.has_value());
        if (ready) {
            const auto gameReady = read<TMessage::ROOM_GameReady>(*ready);
            EXPECT_EQ(71, gameReady.roomId);
            EXPECT_EQ(kMe, gameReady.playerId);
            EXPECT_TRUE(gameReady.readyStatus);
        }
        EXPECT_EQ("71", digits("roomId"));
        EXPECT_EQ("15", digits("second"));
        for (int n = 1; n <= 7; ++n) EXPECT_EQ(n <= 3, room().seat(n)->isVisible()) << n;
        auto* name2 = XoUIElement::castTo<XoUILabelTTF>(findChildElement(room().seat(2), "playerName"));
        ASSERT_TRUE(name2);
        EXPECT_EQ("乙", name2->getText());
        replaceScene(TSceneHallZhanShen::kLayoutName, false);
        h.frame();
    }
}

// A full room while the owner picks, as the player sees it: the seven seats,
// their names, the room's numbers and the pick hint clear of the top bar, of
// one another and of the screen's safe area.
TEST_F(Room, AFullRoomWithThePickHintReads) {
    RoomEntered r;
    r.playerId = {kMe, 2002, 3003, 4004, 5005, 6006, 7007};
    r.playerName = {"甲", "乙", "丙", "丁", "戊", "己", "庚"};
    r.playerHeadIcon = {30, 31, 32, 33, 34, 35, 36};
    r.playerTitle = {"a", "b", "c", "d", "e", "f", "g"};
    r.playerIsReady = r.playerIsShow = std::vector<bool>(7, true);
    ASSERT_NO_FATAL_FAILURE(enter(r));
    ASSERT_TRUE(sends(R, P::ROOM_GameReady));
    push(R, P::ROOM_StartGameOk);
    h.advance(1);
    ASSERT_TRUE(visible("selectPlayerHint"));
    for (int n = 1; n <= 7; ++n) EXPECT_TRUE(room().seat(n)->isVisible()) << n;
    // The safe area is the layout check's, as for the other screens with their data.
    auto faults = LayoutFaults::of(XoDirector::getInstance().getRunningScene(), room().m_Root, true, false);
    EXPECT_TRUE(faults.empty()) << LayoutFaults::lines(faults);
}

TEST_F(Room, TheOwnersCountdownPicksTheFirstUndefeatedSeatWhenItRunsOut) {
    RoomEntered r;
    r.playerIsShow = {true, false, true};  // seat 2 is already off the stage
    ASSERT_NO_FATAL_FAILURE(enter(r));
    ASSERT_TRUE(sends(R, P::ROOM_GameReady));
    press(3);  // before the start: nothing
    EXPECT_FALSE(sends(R, P::ROOM_SelectPlayer));

    push(TMessage::ROOM_StartGameOk{});
    EXPECT_TRUE(room().m_isSeletingPlayer);
    EXPECT_TRUE(visible("selectPlayerHint"));
    EXPECT_EQ("10", digits("roomCountDown"));
    h.advance(5);
    EXPECT_EQ("5", digits("roomCountDown"));
    // A second start restarts at 10 with the same digits.
    XoUIElement* first = room().m_curTimer.lock().get();
    push(TMessage::ROOM_StartGameOk{});
    EXPECT_EQ("10", digits("roomCountDown"));
    EXPECT_EQ(first, room().m_curTimer.lock().get());
    // Seat 1 is the owner's own: nothing.
    press(1);
    EXPECT_FALSE(sends(R, P::ROOM_SelectPlayer));
    h.advance(9);
    EXPECT_EQ("1", digits("roomCountDown"));
    EXPECT_FALSE(sends(R, P::ROOM_SelectPlayer));
    h.advance(1.1);
    auto pick = take(R, P::ROOM_SelectPlayer);
    ASSERT_TRUE(pick);
    const auto selectPlayer = read<TMessage::ROOM_SelectPlayer>(*pick);
    EXPECT_EQ(71, selectPlayer.roomId);
    EXPECT_EQ(2, selectPlayer.selectedPlayerIndex) << "seat 3, counted from 0";
    EXPECT_FALSE(h.find("roomCountDown"));
    // The hint stays and the owner's touches are still taken.
    EXPECT_TRUE(visible("selectPlayerHint"));
    press(3);
    auto touched = take(R, P::ROOM_SelectPlayer);
    ASSERT_TRUE(touched);
    EXPECT_EQ(2, read<TMessage::ROOM_SelectPlayer>(*touched).selectedPlayerIndex);
}

TEST_F(Room, AtTheCountdownsEndOnlyAnOwnerWithTwoOnTheStagePicks) {
    struct Case {
        const char* name;
        int owner;
        std::vector<bool> shown;
    } cases[] = {{"not the owner", kRival, {true, true, true}}, {"the owner alone", kMe, {true, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoomEntered r;
        r.wnersId = c.owner;
        r.playerIsShow = c.shown;
        ASSERT_NO_FATAL_FAILURE(enter(r));
        push(TMessage::ROOM_StartGameOk{});
        EXPECT_EQ(c.owner == kMe, room().m_isSeletingPlayer);
        h.advance(10.1);
        EXPECT_FALSE(h.find("roomCountDown"));
        EXPECT_FALSE(sends(R, P::ROOM_SelectPlayer));
        replaceScene(TSceneHallZhanShen::kLayoutName, false);
        h.frame();
    }
}

// A bout lost by seat 2: the labels rise, the seat falls, the after-fall step
// reports ready; a start that came during the fall waits for everyone ready;
// the fallen seat is never shown again while the room is open.
TEST_F(Room, ABoutsFallAndTheNextBoutCarriedAcrossIt) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(sends(R, P::ROOM_GameReady));
    push(TMessage::ROOM_StartGameOk{});
    ASSERT_NO_FATAL_FAILURE(bout(kRival, false, {0, -30}));
    EXPECT_EQ(0, g().m_tFlags.iFallPlayerId == kRival ? 0 : 1);
    // The rising labels over both fighters: +0 in the normal digits, -30 in the red ones.
    ASSERT_EQ(2u, room().m_tJumpString.size());
    auto mine = room().m_tJumpString[0].lock(), theirs = room().m_tJumpString[1].lock();
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ("+0", XoUIElement::castTo<XoUILabelAtlasFont>(mine->getChildElement("numMoney"))->getText());
    EXPECT_EQ("-30", XoUIElement::castTo<XoUILabelAtlasFont>(theirs->getChildElement("numMoney"))->getText());
    EXPECT_EQ("ui/common/lvnumber_50px_red.png", theirs->getChildElement("numMoney")->getFile());
    EXPECT_EQ("+60", XoUIElement::castTo<XoUILabelAtlasFont>(mine->getChildElement("numExp"))->getText());

    // While falling: the leave button and the seats do nothing; a start waits.
    room().onLeave();
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel").has_value());
    push(TMessage::ROOM_StartGameOk{});
    EXPECT_TRUE(room().m_isMakePaireReceived);
    EXPECT_FALSE(h.find("roomCountDown"));
    press(2);
    EXPECT_FALSE(sends(R, P::ROOM_SelectPlayer));

    h.advance(2.0);
    EXPECT_TRUE(room().m_isPlayerFalling);
    EXPECT_FALSE(sends(R, P::ROOM_GameReady));
    h.advance(2.0);  // the after-fall step at 3.95
    EXPECT_FALSE(room().m_isPlayerFalling);
    EXPECT_EQ(0, g().m_tFlags.iFallPlayerId);
    EXPECT_TRUE(room().m_tJumpString.empty());
    auto ready = take(R, P::ROOM_GameReady);
    ASSERT_TRUE(ready);
    EXPECT_EQ(kMe, read<TMessage::ROOM_GameReady>(*ready).playerId);
    EXPECT_FALSE(room().seat(2)->isVisible());
    EXPECT_TRUE(room().seat(1)->isVisible());

    // Not everyone ready yet: the start still waits.
    RoomEntered notReady;
    notReady.playerIsShow = {true, false, true};
    notReady.playerIsReady = {true, false, false};
    push(notReady.record());
    EXPECT_TRUE(room().m_isMakePaireReceived);
    EXPECT_FALSE(sends(R, P::ROOM_StartGame));
    // Everyone on the stage ready: the owner starts. A record that shows the
    // fallen seat again does not bring it back.
    RoomEntered allReady;
    allReady.playerIsShow = {true, true, true};
    push(allReady.record());
    auto start = take(R, P::ROOM_StartGame);
    ASSERT_TRUE(start);
    EXPECT_EQ(71, read<TMessage::ROOM_StartGame>(*start).roomId);
    EXPECT_FALSE(room().m_isMakePaireReceived);
    EXPECT_FALSE(room().seat(2)->isVisible());
}

TEST_F(Room, TheLoserReturnsAndSeatOneStaysVisibleAfterItsFall) {
    RoomEntered r;
    r.wnersId = kRival;
    ASSERT_NO_FATAL_FAILURE(enter(r));
    ASSERT_NO_FATAL_FAILURE(bout(kMe, false));
    h.advance(4.0);
    EXPECT_TRUE(sends(R, P::ROOM_ReturnRoom));
    EXPECT_TRUE(room().seat(1)->isVisible());
}

TEST_F(Room, TheProgrammesEndOpensTheSettlementAndReportsNothing) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(sends(R, P::ROOM_GameReady));
    ASSERT_NO_FATAL_FAILURE(bout(kRival, true));
    h.advance(4.0);
    XoUIElement* panel = h.find("globalRewardContainer");
    ASSERT_TRUE(panel);
    EXPECT_EQ(findChildElement(room().m_Root, "mainContainer"), panel->getParent());
    EXPECT_FALSE(sends(R, P::ROOM_GameReady));
    EXPECT_FALSE(sends(R, P::ROOM_ReturnRoom));
}

TEST_F(Room, LeavingAsksFirstThenTheQuitReplyLeadsToTheHall) {
    ASSERT_NO_FATAL_FAILURE(enter());
    h.keyBack();
    h.frame();
    ASSERT_TRUE(boxText("MsgBoxConfirmCancel").has_value());
    EXPECT_EQ("是否决定退出游戏?", *boxText("MsgBoxConfirmCancel"));
    h.keyOk();
    auto quit = take(R, P::ROOM_QuitRoom);
    ASSERT_TRUE(quit);
    const auto quitRoom = read<TMessage::ROOM_QuitRoom>(*quit);
    EXPECT_EQ(71, quitRoom.roomId);
    EXPECT_EQ(0, quitRoom.playerId);
    EXPECT_FALSE(quitRoom.isChangeRoom);
    push(TMessage::ROOM_QuitRoomOk{.playerId = kMe, .playerName = "甲", .isKick = false, .isChangeRoom = false});
    h.frame();
    EXPECT_EQ(TSceneHallZhanShen::kLayoutName, logintest::running());
}

TEST_F(Room, ADisbandedRoomEndsOnTheHallWithItsReason) {
    ASSERT_NO_FATAL_FAILURE(enter());
    push(TMessage::ROOM_DisbandRoom{.roomId = 71, .playerId = kRival, .reason = "房主离开了"});
    h.frame();
    EXPECT_EQ(TSceneHallZhanShen::kLayoutName, logintest::running());
    EXPECT_EQ("房主离开了", boxText("MsgBoxAutoDisappear").value_or(""));
}
}  // namespace

TEST_F(Room, TheOwnerPicksByTheRemoteWithinTheCountdown) {
    RoomEntered r;
    r.playerId = {kMe, kRival, kRobot, 4004};
    r.playerIsShow = {true, true, false, true};  // seat 3 is off the stage
    ASSERT_NO_FATAL_FAILURE(enter(r));
    ASSERT_TRUE(sends(R, P::ROOM_GameReady));
    keys("RO");  // before the start: nothing
    EXPECT_FALSE(sends(R, P::ROOM_SelectPlayer));
    push(TMessage::ROOM_StartGameOk{});
    EXPECT_EQ("roomSeat2", focused()) << "the pick starts on the first seat on the stage";
    keys("R");
    EXPECT_EQ("roomSeat4", focused()) << "seat 3 is passed over";
    keys("R");
    EXPECT_EQ("roomSeat2", focused()) << "round to the first";
    keys("L");
    EXPECT_EQ("roomSeat4", focused());
    h.advance(3);
    keys("O");
    auto pick = take(R, P::ROOM_SelectPlayer);
    ASSERT_TRUE(pick);
    const auto selectPlayer = read<TMessage::ROOM_SelectPlayer>(*pick);
    EXPECT_EQ(71, selectPlayer.roomId);
    EXPECT_EQ(3, selectPlayer.selectedPlayerIndex) << "seat 4, counted from 0";
}

// While a player falls the leave button does nothing, touched or pressed by
// OK where the arrows reach it, nor does back; a touch on a seat sends nothing.
TEST_F(Room, WhileFallingTheLeaveButtonAndTheKeysDoNothing) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(sends(R, P::ROOM_GameReady));
    ASSERT_NO_FATAL_FAILURE(bout(kRival, false));
    ASSERT_TRUE(h.touch("roomLeave"));
    XoUIElement* seat2 = button(2);
    ASSERT_TRUE(seat2);
    const XoSize size = seat2->getContentSize();
    ASSERT_TRUE(h.touchAt(seat2->convertToWorldSpace({size.width / 2, size.height / 2})));
    // The leave button by the arrows: it lies at the bottom right.
    keys("DDDDRRRR");
    ASSERT_EQ("roomLeave", focused());
    keys("OB");
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel").has_value());
    EXPECT_FALSE(sends(R, P::ROOM_QuitRoom));
    EXPECT_FALSE(sends(R, P::ROOM_SelectPlayer));
    // After the fall back asks again.
    h.advance(4.0);
    keys("B");
    EXPECT_TRUE(boxText("MsgBoxConfirmCancel").has_value());
}

// Outside the selection the arrows walk over the room: OK on the chat
// button opens the chat, OK on the leave button asks whether to leave.
TEST_F(Room, TheArrowsReachTheChatAndTheLeaveButtons) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(sends(R, P::ROOM_GameReady));
    keys("DDDDLLLL");
    ASSERT_EQ("roomChat", focused());
    keys("O");
    h.advance(0.5);
    EXPECT_TRUE(h.find("ChatSystemFrame")) << "the chat window";
    keys("B");
    h.advance(0.5);
    XoUIElement* chat = h.find("ChatSystemFrame");
    EXPECT_FALSE(chat && chat->isVisible()) << "back closes the chat window";
    EXPECT_EQ(TSceneRoom::kLayoutName, logintest::running());
    keys("RRRR");
    ASSERT_EQ("roomLeave", focused());
    keys("O");
    EXPECT_EQ(std::string(TClientText::Msg_SureToLeave), boxText("MsgBoxConfirmCancel").value_or(""));
}

TEST_F(Room, AfterTheSettlementOkLeavesForTheHallAndBackAsksFirst) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(sends(R, P::ROOM_GameReady));
    ASSERT_NO_FATAL_FAILURE(bout(kRival, true));
    h.advance(4.0);
    ASSERT_TRUE(h.find("globalRewardContainer"));
    keys("LR");
    EXPECT_FALSE(sends(R, P::ROOM_SelectPlayer));
    keys("B");
    ASSERT_TRUE(boxText("MsgBoxConfirmCancel").has_value()) << "back asks whether to leave";
    keys("B");  // no: the settlement stays
    h.advance(1);
    EXPECT_FALSE(sends(R, P::ROOM_QuitRoom));
    keys("O");
    h.frame();
    EXPECT_EQ(TSceneHallZhanShen::kLayoutName, logintest::running());
}
