// The programme mode on the local server, on the wire: the queue (joining,
// the players still needed, cancelling, a connection that ends), a full
// group formed at once, the agreement, ready reports, the owner's pick and
// the bout's result, a player leaving and the owner's leave disbanding; a
// programme played to its end is left from its settlement by every player.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

// The next message of those ids, passing over others.
std::optional<XoMessageFields> awaitOn(GameWire& wire, int mainId, int subId) {
    for (int i = 0; i < 40; ++i) {
        auto f = wire.next();
        if (!f) return std::nullopt;
        if (f->mainId != mainId || f->subId != subId) continue;
        XoMessageFields fields(f->mainId, f->subId);
        if (xoDecodeFields(f->body, TProtocol::shapeOf(mainId, subId)->types, fields) != XoDecodeStatus::Ok)
            return std::nullopt;
        return fields;
    }
    return std::nullopt;
}

struct Player {
    explicit Player(RunningServer& s, const std::string& device, const std::string& name) : wire(s.server) {
        id = wire.loginWithRole(device, name);
    }
    void queue() { wire.send(TMessage::ROOM_QuickMatch{.playerId = id}); }
    GameWire wire;
    int id = 0;
};

class LocalRoomWire : public ::testing::Test {
protected:
    LocalRoomWire() {
        s.server.game().setClock([this] { return now; });
    }
    void pass(int64_t ms) {
        now += ms;
        s.server.pump(0);
    }
    // Three players queued fill a room of three at once, without the wait, and
    // agree to enter: the room as the last one sees it on entering.
    std::optional<XoMessageFields> fillRoom(Player& a, Player& b, Player& c) {
        for (Player* p : {&a, &b, &c}) {
            p->queue();
            if (!awaitOn(p->wire, P::MAIN_ROOM, P::ROOM_QuickMatchOk)) return std::nullopt;
        }
        for (Player* p : {&a, &b, &c}) {
            auto group = awaitOn(p->wire, P::MAIN_ROOM, P::ROOM_MatchFinish);
            if (!group) return std::nullopt;
            p->wire.send(TMessage::ROOM_AgreeEnterRoom{
                .temporaryGroupId = group->getInt(0), .playerId = p->id, .isAgree = true});
        }
        return awaitOn(c.wire, P::MAIN_ROOM, P::ROOM_EnterRoomOk);
    }
    RunningServer s;
    int64_t now = 1000;
};

TEST_F(LocalRoomWire, TheQueueCountsCancelsAndForgetsAnEndedConnection) {
    Player a(s, "aa:00:00:00:00:01", "甲"), b(s, "aa:00:00:00:00:02", "乙");
    a.queue();
    ASSERT_TRUE(awaitOn(a.wire, P::MAIN_ROOM, P::ROOM_QuickMatchOk));
    auto need = awaitOn(a.wire, P::MAIN_ROOM, P::ROOM_UpdateMatchInfo);
    ASSERT_TRUE(need);
    EXPECT_EQ(2, need->getInt(0));
    b.queue();
    ASSERT_TRUE(awaitOn(b.wire, P::MAIN_ROOM, P::ROOM_QuickMatchOk));
    EXPECT_EQ(2u, s.server.rooms().queuedCount());
    a.wire.send(TMessage::ROOM_CancelMatch{.playerId = a.id});
    ASSERT_TRUE(awaitOn(a.wire, P::MAIN_ROOM, P::ROOM_CancelMatchOk));
    EXPECT_EQ(1u, s.server.rooms().queuedCount());
    b.wire.close();
    for (int i = 0; i < 50 && s.server.rooms().queuedCount(); ++i) s.server.pump(2);
    EXPECT_EQ(0u, s.server.rooms().queuedCount());
    pass(LocalRooms::kQueueWaitMs);
    EXPECT_TRUE(a.wire.nothingMore());
}

TEST_F(LocalRoomWire, AFullGroupPlaysABoutAndTheOwnersLeaveDisbands) {
    Player a(s, "aa:00:00:00:00:01", "甲"), b(s, "aa:00:00:00:00:02", "乙"), c(s, "aa:00:00:00:00:03", "丙");
    auto entered = fillRoom(a, b, c);
    ASSERT_TRUE(entered);
    const int roomId = entered->getInt(0);
    EXPECT_EQ(a.id, entered->getInt(5)) << "the first queued owns the room";
    EXPECT_EQ(3, entered->getIntList(7).size());
    EXPECT_TRUE(entered->getBool(23)) << "entered from the hall";

    // Everyone ready: the selection starts for the whole room.
    for (Player* p : {&a, &b, &c})
        p->wire.send(TMessage::ROOM_GameReady{.roomId = roomId, .playerId = p->id, .readyStatus = true});
    for (Player* p : {&a, &b, &c}) ASSERT_TRUE(awaitOn(p->wire, P::MAIN_ROOM, P::ROOM_StartGameOk));
    // Only the owner picks, not his own seat.
    b.wire.send(TMessage::ROOM_SelectPlayer{.roomId = roomId, .selectedPlayerIndex = 2});
    EXPECT_TRUE(b.wire.expectRefusal(P::MAIN_ROOM, P::ROOM_SelectPlayer));
    a.wire.send(TMessage::ROOM_SelectPlayer{.roomId = roomId, .selectedPlayerIndex = 0});
    EXPECT_TRUE(a.wire.expectRefusal(P::MAIN_ROOM, P::ROOM_SelectPlayer));
    a.wire.send(TMessage::ROOM_SelectPlayer{.roomId = roomId, .selectedPlayerIndex = 2});
    auto pairing = awaitOn(b.wire, P::MAIN_ROOM, P::ROOM_MakePairOk);
    ASSERT_TRUE(pairing) << "a spectator is told too";
    EXPECT_EQ(2, pairing->getInt(2));
    EXPECT_EQ(std::vector<int>({a.id, c.id}), pairing->getIntList(7).values());
    pass(LocalRooms::kBoutMs);
    auto over = awaitOn(b.wire, P::MAIN_BATTLE, P::BATTLE_GameOver);
    ASSERT_TRUE(over);
    EXPECT_EQ(a.id, over->getInt(1)) << "the owner wins between two humans";
    EXPECT_EQ(c.id, over->getInt(2));
    EXPECT_FALSE(over->getBool(19)) << "two players are still on the stage";

    // The fallen player leaves: the others see his seat emptied.
    c.wire.send(TMessage::ROOM_QuitRoom{.roomId = roomId, .playerId = 0, .isChangeRoom = false});
    ASSERT_TRUE(awaitOn(c.wire, P::MAIN_ROOM, P::ROOM_QuitRoomOk));
    std::optional<XoMessageFields> without;
    for (int i = 0; i < 4 && !without; ++i)
        if (auto m = awaitOn(b.wire, P::MAIN_ROOM, P::ROOM_EnterRoomOk); m && m->getIntList(7).get(2) == 0) without = m;
    ASSERT_TRUE(without);
    // The owner leaves: the room is disbanded for the rest.
    a.wire.send(TMessage::ROOM_QuitRoom{.roomId = roomId, .playerId = 0, .isChangeRoom = false});
    ASSERT_TRUE(awaitOn(a.wire, P::MAIN_ROOM, P::ROOM_QuitRoomOk));
    auto gone = awaitOn(b.wire, P::MAIN_ROOM, P::ROOM_DisbandRoom);
    ASSERT_TRUE(gone);
    EXPECT_EQ(LocalRooms::kDisbandReason, gone->getString(2));
    EXPECT_EQ(0, s.server.rooms().roomOf(b.id));
}
TEST_F(LocalRoomWire, AProgrammePlayedToItsEndIsLeftFromItsSettlement) {
    Player a(s, "aa:00:00:00:00:11", "甲一"), b(s, "aa:00:00:00:00:12", "乙一"), c(s, "aa:00:00:00:00:13", "丙一");
    auto entered = fillRoom(a, b, c);
    ASSERT_TRUE(entered);
    const int roomId = entered->getInt(0);
    // Two bouts: the owner beats the third seat, then the second; the last one is the programme's end.
    for (int seat : {2, 1}) {
        SCOPED_TRACE(seat);
        for (Player* p : {&a, &b, &c})
            p->wire.send(TMessage::ROOM_GameReady{.roomId = roomId, .playerId = p->id, .readyStatus = true});
        ASSERT_TRUE(awaitOn(a.wire, P::MAIN_ROOM, P::ROOM_StartGameOk));
        a.wire.send(TMessage::ROOM_SelectPlayer{.roomId = roomId, .selectedPlayerIndex = seat});
        ASSERT_TRUE(awaitOn(a.wire, P::MAIN_ROOM, P::ROOM_MakePairOk));
        pass(LocalRooms::kBoutMs);
        auto over = awaitOn(a.wire, P::MAIN_BATTLE, P::BATTLE_GameOver);
        ASSERT_TRUE(over);
        EXPECT_EQ(seat == 1, over->getBool(19)) << "the end of the programme, after the second bout";
    }
    EXPECT_EQ(0, s.server.rooms().roomOf(a.id)) << "no longer playing in a room";
    for (Player* p : {&b, &a, &c}) {
        p->wire.send(TMessage::ROOM_QuitRoom{.roomId = roomId, .playerId = 0, .isChangeRoom = false});
        ASSERT_TRUE(awaitOn(p->wire, P::MAIN_ROOM, P::ROOM_QuitRoomOk)) << p->id;
    }
    // Queued again at once, for a new programme.
    b.queue();
    EXPECT_TRUE(awaitOn(b.wire, P::MAIN_ROOM, P::ROOM_QuickMatchOk));
}
}  // namespace
