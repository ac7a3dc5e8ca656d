// The local server's shop: goods lists by type, price options, and buying
// for gold and for diamonds with the totals that follow, or refused.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

TEST(LocalShop, ListsPricesAndBuyingForGoldAndDiamonds) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(P::MAIN_TRATE, P::TRATE_GetShopList, ints({2}));
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TRATE, P::TRATE_GetShopList)) << "no role yet";

    int playerId = wire.loginWithRole("22:33:44:55:66:99", "购物者");
    ASSERT_GT(playerId, 0);
    LocalRole* role = s.server.world().role(playerId);
    ASSERT_NE(nullptr, role);

    wire.send(P::MAIN_TRATE, P::TRATE_GetShopList, ints({2}));
    auto list = wire.expect(P::MAIN_TRATE, P::TRATE_GetShopListOk);
    ASSERT_TRUE(list);
    EXPECT_EQ(2, list->getInt(0));
    EXPECT_EQ(8u, list->getIntList(1).size()) << "two pages of props";
    EXPECT_EQ(8u, list->getIntList(11).size());

    wire.send(P::MAIN_TRATE, P::TRATE_GetItemPrice, ints({301}));
    auto price = wire.expect(P::MAIN_TRATE, P::TRATE_GetItemPriceOk);
    ASSERT_TRUE(price);
    EXPECT_EQ(301, price->getInt(0));
    EXPECT_EQ(2u, price->getIntList(4).size());
    wire.send(P::MAIN_TRATE, P::TRATE_GetItemPrice, ints({999}));
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TRATE, P::TRATE_GetItemPrice));

    struct Case {
        const char* name;
        int itemId, priceId;
        bool ok;
        int tickets, gold, costType;  // after
    } cases[] = {
        {"gold", 301, 3012, true, 100, 100, 2},
        {"too little gold", 301, 3012, false, 100, 100, 2},
        {"diamonds", 303, 3032, true, 75, 100, 1},
        {"an unknown price id", 303, 9, false, 75, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wire.send(P::MAIN_TRATE, P::TRATE_BuyItems, ints({c.itemId, c.priceId}));
        auto result = wire.expect(P::MAIN_TRATE, P::TRATE_BuyItemsOK);
        ASSERT_TRUE(result);
        EXPECT_EQ(c.ok, result->getBool(0));
        EXPECT_EQ(c.tickets, result->getInt(2));
        EXPECT_EQ(c.gold, result->getInt(3));
        EXPECT_EQ(c.costType, result->getInt(4));
        EXPECT_EQ(c.itemId, result->getInt(5));
        EXPECT_EQ(c.tickets, role->playerTickets);
        EXPECT_EQ(c.gold, role->playerGold);
    }
    EXPECT_EQ((std::vector<int>{301, 303}), role->purchases);

    // Membership: each request is answered in its shape; the card sells through the shop.
    for (auto [ask, answer] : {std::pair{P::VIP_GetVipPreferential, P::VIP_GetVipPreferentialOK},
                               std::pair{P::VIP_GetVipPrivilege, P::VIP_GetVipPrivilegeOk},
                               std::pair{P::VIP_GetVipInfo, P::VIP_GetVipInfoOk},
                               std::pair{P::VIP_GetVipGroupInfo, P::VIP_GetVipGroupInfoOk}}) {
        wire.send(P::MAIN_VIP, ask, XoFieldWriter());
        EXPECT_TRUE(wire.expect(P::MAIN_VIP, answer)) << ask;
    }
    wire.send(P::MAIN_TRATE, P::TRATE_GetItemPrice, ints({901}));
    auto card = wire.expect(P::MAIN_TRATE, P::TRATE_GetItemPriceOk);
    ASSERT_TRUE(card);
    EXPECT_EQ((std::vector<int>{30, 90, 180, 365}), card->getIntList(5).values());

    // Gift codes: a sample code once, anything else refused.
    struct Code {
        const char* code;
        bool ok;
    } codes[] = {
        {"AAAAA-BBBBB-CCCCC-DDDDD", false}, {"QUIZ1-GIFT2-CODE3-ABCDE", true}, {"QUIZ1-GIFT2-CODE3-ABCDE", false}};
    for (const auto& c : codes) {
        wire.send(P::MAIN_EXCHANGECODE, P::EXCHANGECODE_SendExchangeCode, XoFieldWriter().writeString(c.code));
        if (c.ok)
            EXPECT_TRUE(wire.expect(P::MAIN_EXCHANGECODE, P::EXCHANGECODE_SendExchangeCodeOk)) << c.code;
        else
            EXPECT_TRUE(wire.expectRefusal(P::MAIN_EXCHANGECODE, P::EXCHANGECODE_SendExchangeCode)) << c.code;
    }
    EXPECT_EQ(175, role->playerTickets);

    // The newbie gift: granted once.
    XoFieldWriter claim;
    claim.writeInt(playerId).writeInts({}).writeStrings({}).writeStrings({}).writeInts({}).writeInts({});
    wire.send(P::MAIN_TASK, P::TASK_TiroFinish, claim);
    auto granted = wire.expect(P::MAIN_TASK, P::TASK_TiroFinishOk);
    ASSERT_TRUE(granted);
    EXPECT_EQ(175, granted->getInt(0));
    EXPECT_EQ(300, granted->getInt(1));
    wire.send(P::MAIN_TASK, P::TASK_TiroFinish, claim);
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_TiroFinish));
}
}  // namespace
