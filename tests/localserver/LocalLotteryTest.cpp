// The local server's lottery: twelve sectors by kind, draws that take their
// cost and pick the prizes in turn, refusals, and the finish report.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

TEST(LocalLottery, ListsDrawsAndTheFinishReport) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::LOTTERY_GetLotteryList{.kind = 0});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_LOTTERY, P::LOTTERY_GetLotteryList)) << "no role yet";

    int playerId = wire.loginWithRole("22:33:44:55:66:88", "抽奖者");
    ASSERT_GT(playerId, 0);
    LocalRole* role = s.server.world().role(playerId);
    ASSERT_NE(nullptr, role);

    wire.send(TMessage::LOTTERY_GetLotteryList{.kind = 0});
    auto list = wire.expect(P::MAIN_LOTTERY, P::LOTTERY_GetLotteryListOk);
    ASSERT_TRUE(list);
    EXPECT_EQ(12, list->getIntList(0).size());
    EXPECT_EQ(12, list->getStringList(3).size());
    EXPECT_EQ(100, list->getInt(4));
    EXPECT_EQ(0, list->getInt(5));
    EXPECT_TRUE(list->getBool(9));

    int gold = role->playerGold;
    wire.send(TMessage::LOTTERY_StartLottery{.kind = 0, .costNum = 100});
    auto start = wire.expect(P::MAIN_LOTTERY, P::LOTTERY_StartLotteryOk);
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->getBool(0));
    EXPECT_EQ(101, start->getInt(2));  // the first draw: sector 1, 500 gold
    EXPECT_EQ(gold - 100 + 500, start->getInt(4));
    EXPECT_EQ(role->playerGold, start->getInt(4));
    auto record = wire.expectRecord();
    ASSERT_TRUE(record) << "the prize pushed";
    EXPECT_EQ(role->playerGold, record->getInt(13));

    // The member draw is refused to a player who is not a member.
    wire.send(TMessage::LOTTERY_StartLottery{.kind = 1, .costNum = 0});
    auto refused = wire.expect(P::MAIN_LOTTERY, P::LOTTERY_StartLotteryOk);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->getBool(0));

    wire.send(TMessage::LOTTERY_FinishLottery{.playerId = playerId});
    EXPECT_TRUE(wire.expect(P::MAIN_LOTTERY, P::LOTTERY_FinishLotteryOk));
    wire.send(TMessage::LOTTERY_GetLotteryList{.kind = 0});
    auto again = wire.expect(P::MAIN_LOTTERY, P::LOTTERY_GetLotteryListOk);
    ASSERT_TRUE(again);
    EXPECT_EQ(1, again->getStringList(6).size()) << "the own win";
}
}  // namespace
