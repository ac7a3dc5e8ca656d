// The current stage room: the room-entered message fills all of the record
// (the lists replaced whole), and the four seat queries over it.
#include <gtest/gtest.h>

#include "tests/modes/ModesTestSupport.h"

using namespace modestest;

namespace {
// Sets just the owner and the three lists that the seat queries read; the other fields keep their
// defaults. The lists may differ in length, which some rows rely on.
TGlobal::CurRoom room(std::vector<int> ids, std::vector<bool> ready, std::vector<bool> shown, int owner) {
    TGlobal::CurRoom r;
    r.playerId = std::move(ids);
    r.playerIsReady = std::move(ready);
    r.playerIsShow = std::move(shown);
    r.wnersId = owner;
    return r;
}

TEST(CurRoom, SeatQueriesAsATable) {
    struct Case {
        const char* name;
        TGlobal::CurRoom r;
        // Seats count from 1, and -1 means that no seat was found.
        int seatOf7;
        // A seat is undefeated when it has a player and is shown; oneUndefeated is the lowest such
        // seat that is not the owner's. A seat is ready when its ready and shown flags are both
        // set, even with no player in it. So ids 7, 0, 8 with all flags set and owner 7 give 2
        // undefeated, seat 3 and 3 ready.
        int undefeated, oneUndefeated, ready;
    } cases[] = {
        {"no room yet", TGlobal::CurRoom{}, -1, 0, -1, 0},
        {"three on the stage, the owner first", room({7, 8, 9}, {true, true, false}, {true, true, true}, 7), 1, 3, 2,
         2},
        {"a player in two seats is found in the lower", room({5, 7, 7}, {}, {true, true, true}, 5), 2, 3, 2, 0},
        {"the owner and one other", room({7, 8}, {true, true}, {true, true}, 7), 1, 2, 2, 2},
        {"the owner alone still on the stage", room({7, 8}, {true, true}, {true, false}, 7), 1, 1, -1, 1},
        {"an owner of no seat: the lowest undefeated seat", room({7, 8}, {}, {true, true}, 99), 1, 2, 1, 0},
        {"an empty seat ready and shown counts as ready only",
         room({7, 0, 8}, {true, true, true}, {true, true, true}, 7), 1, 2, 3, 3},
        {"short lists read as not ready and not shown", room({7, 8, 9}, {true}, {true, true}, 7), 1, 2, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.seatOf7, c.r.GetSeatIndexFromPlayerId(7));
        EXPECT_EQ(c.undefeated, c.r.GetUndefeatedPlayerNum());
        EXPECT_EQ(c.oneUndefeated, c.r.GetOneUndefeatPlayerIndex());
        EXPECT_EQ(c.ready, c.r.getReadyCount());
    }
    // Everyone ready: ready seats equal the undefeated ones, at least two.
    EXPECT_TRUE(room({7, 8}, {true, true}, {true, true}, 7).everyoneReady());
    // Three ready seats against two undefeated ones, because the empty seat counts as ready.
    EXPECT_FALSE(room({7, 0, 8}, {true, true, true}, {true, true, true}, 7).everyoneReady());
    // One ready seat equals one undefeated seat, but that is below the minimum of two.
    EXPECT_FALSE(room({7, 8}, {true, false}, {true, false}, 7).everyoneReady());
}

class CurRoomFill : public HallFixture {};

TEST_F(CurRoomFill, TheRoomEnteredMessageFillsEveryFieldAndReplacesTheLists) {
    // Ends the test here if the hall cannot be entered, since the pushes below need it.
    ASSERT_NO_FATAL_FAILURE(enterHall());
    // Fields not set below keep what the support type puts into the message, so expected values
    // such as room 71, 15 seconds and levels 5 to 11 come from there.
    RoomEntered seven;
    seven.playerId = {kMe, 2, 3, 4, 5, 6, 7};
    seven.playerName = {"a", "b", "c", "d", "e", "f", "g"};
    seven.playerHeadIcon = {21, 22, 23, 24, 25, 26, 27};
    seven.playerTitle = std::vector<std::string>(7, "t");
    seven.playerIsReady = std::vector<bool>(7, false);
    seven.playerIsShow = std::vector<bool>(7, true);
    seven.selectedPlayerIdnex = 3;
    seven.selectedPlayerDrop = 4;
    push(seven.record());
    // A reference to the live record and not a copy, so the checks after the second push see the
    // new room through the same name.
    const TGlobal::CurRoom& r = g().m_tCurRoom;
    EXPECT_EQ(71, r.roomId);
    EXPECT_EQ(2, r.battleMode);
    EXPECT_EQ(7, r.playerNumMode);
    EXPECT_EQ(7, r.useSeatCount);
    EXPECT_EQ(15, r.answerSeconds.value_or(0));
    EXPECT_EQ(kMe, r.wnersId);
    EXPECT_EQ(std::vector<bool>(7, true), r.seatUsed);
    EXPECT_EQ(seven.playerId, r.playerId);
    EXPECT_EQ(seven.playerName, r.playerName);
    EXPECT_EQ((std::vector<int>{5, 6, 7, 8, 9, 10, 11}), r.playerLevel);
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 0, 1, 0}), r.playerSex);
    EXPECT_EQ(seven.playerHeadIcon, r.playerHeadIcon);
    EXPECT_EQ(seven.playerTitle, r.playerTitle);
    EXPECT_EQ(std::vector<bool>(7, false), r.playerIsVip);
    EXPECT_EQ(std::vector<int>(7, 0), r.playerVipLevel);
    EXPECT_EQ(std::vector<bool>(7, false), r.playerIsAuthenticate);
    EXPECT_EQ(std::vector<int>(7, 100), r.playerMoney);
    EXPECT_EQ(seven.playerIsReady, r.playerIsReady);
    EXPECT_EQ(seven.playerIsShow, r.playerIsShow);
    EXPECT_EQ(3, r.selectedPlayerIdnex);
    EXPECT_EQ(4, r.selectedPlayerDrop);
    EXPECT_FALSE(r.inBattleState);
    EXPECT_FALSE(r.isReturnRoom);
    EXPECT_TRUE(r.isEnterRoom);
    EXPECT_EQ("历史", r.changeSujectName.value_or(""));

    // The next fill with shorter lists leaves nothing of the longer ones; after
    // the room is left the record keeps the last room.
    RoomEntered two;
    two.playerId = {kMe, 2};
    two.playerName = {"a", "b"};
    two.playerHeadIcon = {21, 22};
    two.playerTitle = {"", ""};
    two.playerIsReady = {true, true};
    two.playerIsShow = {true, false};
    // Pushed over the seven-seat room without clearing it first, so a list that was overwritten in
    // place would still have seven entries.
    push(two.record());
    EXPECT_EQ(2u, r.playerId.size());
    // The test sets no money for either room, so this shows that lists filled from the message's
    // own values shrink too.
    EXPECT_EQ(2u, r.playerMoney.size());
    EXPECT_EQ(2u, r.seatUsed.size());
    // Both seats have a player, but the second is not shown, so one is left.
    EXPECT_EQ(1, r.GetUndefeatedPlayerNum());
    EXPECT_EQ(1, r.GetSeatIndexFromPlayerId(kMe));
}
}  // namespace
