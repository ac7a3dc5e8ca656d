// The stage-room processor over the scripted server: its registrations, its
// requests, and the room-entered, selection-start, pairing, answer, leave and
// disband messages with what they do to the stage room, shown.
#include <gtest/gtest.h>

#include "core/TGlobal.h"
#include "match/TProtocolProcessorSceneRooom.h"
#include "match/TSceneLoading.h"
#include "modes/TSceneRoom.h"
#include "platform/ui/XoLayoutStore.h"
#include "tests/match/MatchTestSupport.h"

using namespace matchtest;
using logintest::running;

namespace {
TProtocolProcessorSceneRooom& processor() { return TProtocolProcessorSceneRooom::getInstance(); }
TSceneRoom& stage() { return TSceneRoom::getInstance(); }

// ROOM_EnterRoomOk, three seats.
struct RoomEntered {
    // These fields are the ones the tests vary; record() fixes the others. Entry n - 1 of each
    // list belongs to seat n, so a replaced list needs three entries as well.
    int roomId = 71;
    int wnersId = kMe;
    std::vector<int> playerId{kMe, kRival, kRobot};
    std::vector<bool> playerIsReady{true, true, false};
    std::vector<bool> playerIsShow{true, true, false};

    TMessage::ROOM_EnterRoomOk record() const {
        // Shared by the two flag lists in which no seat is marked.
        const std::vector<bool> three(3, false);
        return {.roomId = roomId,
                .battleMode = 2,
                .playerNumMode = 3,
                .useSeatCount = 3,
                .answerSeconds = 15,
                .wnersId = wnersId,
                .seatUsed = flags({true, true, true}),
                .playerId = ints(playerId),
                .playerName = texts({"甲", "乙", "丙"}),
                .playerLevel = ints({5, 6, 7}),
                .playerSex = ints({0, 1, 0}),
                .playerHeadIcon = ints({30, 31, 32}),
                .playerTitle = texts({"a", "b", "c"}),
                .playerIsVip = flags(three),
                .playerVipLevel = ints({0, 0, 0}),
                .playerIsAuthenticate = flags(three),
                .playerMoney = ints({100, 200, 300}),
                .playerIsReady = flags(playerIsReady),
                .playerIsShow = flags(playerIsShow),
                .selectedPlayerIdnex = 1,
                .selectedPlayerDrop = kRobot,
                .inBattleState = false,
                .isReturnRoom = true,
                .isEnterRoom = false,
                .changeSujectName = "历史",
                .isChangeRoom = false};
    }
};

// Puts the stage room on screen and lets the processor act on pushes from the scripted server. A
// test pushes a message, then looks at the room's state, at the running screen, or at the requests
// that went out, which sent() takes in order. Handlers are registered last in SetUp, once the room
// stands, so a test begins with an idle stage and no request waiting.
class RoomProcessor : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"SceneQuestion", "SceneHallZhanShen"})
            XoLayoutStore::getInstance().addLayout(
                name, std::string("<Element Type=\"XoUIFrame\" Name=\"") + name + "\" RelativeSize=\"1,1\"/>");
        // The stage room, shown with three seats in use and no player seated
        // yet (so no ready report).
        TGlobal::getInstance().m_tCurRoom.seatUsed.assign(3, true);
        // The room reads this record as it is shown, so it is filled before the screen changes.
        TGlobal::getInstance().m_tCurRoom.playerIsShow.assign(3, true);
        replaceScene("SceneRoom", false);
        h.frame();
        ASSERT_EQ("SceneRoom", running());
        h.frame();
        // Showing the room sends a change of chat channel. It is taken out of the queue here, or
        // the first sent() or expectNothing() of a test would run into it.
        ASSERT_TRUE(server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel)) << server.lastError();
        // The stage is a singleton, so flags left by an earlier test would change how the next
        // start or pairing is handled.
        stage().m_isPlayerFalling = stage().m_isMakePaireReceived = stage().m_enterQuesLayer = false;
        processor().regAll();
    }
    // The next request, which must be a Request, as its record.
    template <class Request>
    Request sent() {
        auto m = server.expect(Request::kMainId, Request::kSubId);
        if (!m) {
            // The ASSERT macros need a function that returns void. This one records the failure
            // and hands back an empty record, so the caller's comparison fails too and the test
            // goes on.
            ADD_FAILURE() << server.lastError();
            return {};
        }
        return read<Request>(*m);
    }
};

TEST_F(RoomProcessor, RegistersTheRoomSetThenTheAnswerReplyAndClearsAll) {
    // SetUp has already called regAll(), so the room's set is in the list from the start.
    EXPECT_EQ(7u, processor().processorList.size());
    processor().unregAll();
    EXPECT_TRUE(processor().processorList.empty());
    processor().regFallProtocal();
    EXPECT_EQ(2u, processor().processorList.size());
}

TEST_F(RoomProcessor, RoomEnteredFillsTheRecordAndRedrawsTheSeats) {
    push(RoomEntered().record());
    const TGlobal::CurRoom& room = TGlobal::getInstance().m_tCurRoom;
    EXPECT_EQ(71, room.roomId);
    EXPECT_EQ(kMe, room.wnersId);
    EXPECT_EQ((std::vector<int>{kMe, kRival, kRobot}), room.playerId);
    EXPECT_EQ((std::vector<bool>{true, true, false}), room.playerIsShow);
    EXPECT_EQ(kRobot, room.selectedPlayerDrop);
    EXPECT_EQ("历史", room.changeSujectName.value_or(""));
    // The seats are redrawn: the third is off the stage.
    EXPECT_TRUE(stage().seat(1)->isVisible());
    // playerIsShow is {true, true, false}, and seats count from 1, so seat 3 reads the last entry.
    EXPECT_FALSE(stage().seat(3)->isVisible());
}

// The deferred start after a fall: nothing with one ready player; the owner
// sends the start and the others count down once all on the stage are ready.
TEST_F(RoomProcessor, ADeferredStartWaitsForEveryoneOnTheStage) {
    // With a fall in progress, the server's start is only remembered in m_isMakePaireReceived: no
    // countdown and no selection yet.
    stage().m_isPlayerFalling = true;
    push(TMessage::ROOM_StartGameOk{});
    EXPECT_TRUE(stage().m_isMakePaireReceived);
    // The timer is held weakly, so lock() gives null when none is running.
    EXPECT_FALSE(stage().m_curTimer.lock());
    EXPECT_FALSE(stage().m_isSeletingPlayer);
    // Ending the fall does not start anything by itself; the next room message makes the check.
    stage().m_isPlayerFalling = false;

    RoomEntered oneReady;
    // The first two seats are on the stage and the second is not ready, so the start stays pending
    // and nothing is sent.
    oneReady.playerIsReady = {true, false, false};
    push(oneReady.record());
    EXPECT_TRUE(stage().m_isMakePaireReceived);
    EXPECT_TRUE(server.expectNothing());

    // Both players on the stage are now ready. The third is not, but he is off the stage and does
    // not hold up the start.
    push(RoomEntered().record());
    EXPECT_EQ(71, sent<TMessage::ROOM_StartGame>().roomId);
    // Cleared with the request, so a further room message does not send a second start.
    EXPECT_FALSE(stage().m_isMakePaireReceived);

    // Sets the pending start again by hand, to run the same check for a player who is not the
    // owner.
    stage().m_isMakePaireReceived = true;
    RoomEntered notMine;
    notMine.wnersId = kRival;
    push(notMine.record());
    EXPECT_TRUE(stage().m_curTimer.lock());
    // The countdown alone is not the selection; that begins with the server's own start message.
    EXPECT_FALSE(stage().m_isSeletingPlayer);
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(RoomProcessor, TheSelectionStartShowsTheOwnersHintAndTheCountdown) {
    push(RoomEntered().record());
    push(TMessage::ROOM_StartGameOk{});
    EXPECT_TRUE(stage().m_isSeletingPlayer);
    EXPECT_TRUE(visible("selectPlayerHint"));
    EXPECT_TRUE(stage().m_curTimer.lock());
}

TEST_F(RoomProcessor, AnswerRepliesAskForTheRunningPairingWhichLeadsStraightIntoTheMatch) {
    push(RoomEntered().record());
    push(AnswerReply().record());
    push(AnswerReply().record());
    EXPECT_EQ(71, sent<TMessage::ROOM_GetMakePair>().roomId);
    // Two replies bring two requests, so the queue has to hold a second one.
    EXPECT_EQ(71, sent<TMessage::ROOM_GetMakePair>().roomId);
    // This flag makes the next pairing skip the loading screen, and it is used up by that pairing.
    EXPECT_TRUE(stage().m_enterQuesLayer);
    push(PairResult().record());
    h.frame();
    EXPECT_EQ("SceneQuestion", running());
    EXPECT_FALSE(stage().m_enterQuesLayer);
}

TEST_F(RoomProcessor, APairingResultWithoutTheFlagGoesToTheLoadingScreenInVsMode) {
    // Starts from the other mode, so that the change to VS below can be seen.
    TSceneLoading::getInstance().m_loadingMode = TSceneLoading::E_MODE_MATCH;
    PairResult p;
    p.battleMode = TGlobal::BATTLE_MODE_HEGEMONY;
    push(p.record());
    h.frame();
    EXPECT_EQ("SceneLoading", running());
    EXPECT_EQ(TSceneLoading::E_MODE_VS, TSceneLoading::getInstance().m_loadingMode);
    // The pairing is stored as well as acted on, so the next screen finds its battle id.
    EXPECT_EQ(9001, tMakePairOk().battleId);
}

TEST_F(RoomProcessor, RequestsCarryTheirFields) {
    processor().Send_ROOM_GameReady(71, kMe, true);
    processor().Send_ROOM_QuitRoom(71, 0, false);
    processor().Send_ROOM_SelectPlayer(71, 2);
    processor().Send_ROOM_ReturnRoom(71);
    h.frame();
    // Requests are taken in the order they were sent, and whole records are compared, so a wrong
    // value in any field shows up.
    EXPECT_EQ((TMessage::ROOM_GameReady{.roomId = 71, .playerId = kMe, .readyStatus = true}),
              sent<TMessage::ROOM_GameReady>());
    EXPECT_EQ((TMessage::ROOM_QuitRoom{.roomId = 71, .playerId = 0, .isChangeRoom = false}),
              sent<TMessage::ROOM_QuitRoom>());
    EXPECT_EQ((TMessage::ROOM_SelectPlayer{.roomId = 71, .selectedPlayerIndex = 2}),
              sent<TMessage::ROOM_SelectPlayer>());
    EXPECT_EQ(71, sent<TMessage::ROOM_ReturnRoom>().roomId);
}

TEST_F(RoomProcessor, LeavingGoesToTheHallAndAPairingFailureChangesNothing) {
    replaceScene("SceneRoom", false);
    h.frame();
    // The failed pairing comes first, while the room is still on screen, because the quit reply
    // leaves it.
    push(TMessage::ROOM_MakePairFail{});
    EXPECT_EQ("SceneRoom", running());
    push(TMessage::ROOM_QuitRoomOk{.playerId = kRival, .playerName = "乙", .isKick = false, .isChangeRoom = false});
    h.frame();
    EXPECT_EQ("SceneHallZhanShen", running());
}

// Whatever the last pairing was, a disbanded room ends on the hall.
TEST_F(RoomProcessor, DisbandRemovesEveryHandlerAndAlwaysLeavesForTheHall) {
    struct Case {
        int battleMode;
        std::string reason;
        const char* screen;
    } cases[] = {{TGlobal::BATTLE_MODE_HEGEMONY, "房间已解散", "SceneHallZhanShen"},
                 {TGlobal::BATTLE_MODE_CRAZED, "", "SceneHallZhanShen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.battleMode);
        PairResult p;
        p.battleMode = c.battleMode;
        pair(p);
        // The case before ended on the hall, so the room has to be shown again.
        replaceScene("SceneRoom", false);
        h.frame();
        // A disband empties the handler list. Without registering again, the second push would
        // find no handler.
        processor().regAll();
        h.clearLog();
        push(TMessage::ROOM_DisbandRoom{.roomId = 71, .playerId = kMe, .reason = c.reason});
        h.frame();
        EXPECT_TRUE(processor().processorList.empty());
        EXPECT_EQ(c.screen, running());
        // A box appears exactly when a reason was given; the empty one in the second case brings
        // none.
        EXPECT_EQ(!c.reason.empty(), boxText("MsgBoxAutoDisappear").has_value());
    }
}
}  // namespace
