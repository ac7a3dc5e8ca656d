// The local server's shop: goods lists by type, price options, and buying
// for gold and for diamonds with the totals that follow, or refused.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;
// The earlier shop screen's layouts of the list and price replies.
const std::string kEarlierList = TProtocol::layouts()[0].types;
// Both layouts are picked by position, so an entry inserted before them in layouts() would make
// these constants describe other replies.
const std::string kEarlierPrices = TProtocol::layouts()[1].types;

// One role goes through the whole test, and its balances carry over from each part to the next.
// Adding or moving a purchase changes the totals expected further down.
TEST(LocalShop, ListsPricesAndBuyingForGoldAndDiamonds) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::TRATE_GetShopList{.shopType = 2});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TRATE, P::TRATE_GetShopList)) << "no role yet";

    int playerId = wire.loginWithRole("22:33:44:55:66:99", "购物者");
    ASSERT_GT(playerId, 0);
    LocalRole* role = s.server.world().role(playerId);
    ASSERT_NE(nullptr, role);

    wire.send(TMessage::TRATE_GetShopList{.shopType = 2});
    auto list = wire.expect(P::MAIN_TRATE, P::TRATE_GetShopListOk);
    ASSERT_TRUE(list);
    EXPECT_EQ(2, list->getInt(0));
    EXPECT_EQ(8u, list->getIntList(1).size()) << "two pages of props";
    EXPECT_EQ(8u, list->getIntList(11).size());
    // The list arrives twice, in the current layout and then in the earlier one. Both must be
    // read, since expect() takes the very next message and an unread one would fail the following
    // request.
    ASSERT_TRUE(wire.expect(P::MAIN_TRATE, P::TRATE_GetShopListOk, kEarlierList)) << "and in the earlier layout";

    wire.send(TMessage::TRATE_GetItemPrice{.shopItemId = 301});
    auto price = wire.expect(P::MAIN_TRATE, P::TRATE_GetItemPriceOk);
    ASSERT_TRUE(price);
    EXPECT_EQ(301, price->getInt(0));
    EXPECT_EQ(2u, price->getIntList(4).size());
    ASSERT_TRUE(wire.expect(P::MAIN_TRATE, P::TRATE_GetItemPriceOk, kEarlierPrices));
    wire.send(TMessage::TRATE_GetItemPrice{.shopItemId = 999});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TRATE, P::TRATE_GetItemPrice));

    // The rows run in order on one balance. The role starts with 1000 gold and 100 diamonds: price
    // 3012 takes 900 gold and leaves 100, so the same purchase then fails, and price 3032 takes 25
    // diamonds and leaves 75.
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
        wire.send(TMessage::TRATE_BuyItems{.itemId = c.itemId, .itemPriceId = c.priceId});
        // A purchase that fails is still answered with this message, its first field false and the
        // totals unchanged, and not with a protocol error. The cost type is 2 for gold and 1 for
        // diamonds, and 0 when the price id is unknown.
        auto result = wire.expect(P::MAIN_TRATE, P::TRATE_BuyItemsOK);
        ASSERT_TRUE(result);
        EXPECT_EQ(c.ok, result->getBool(0));
        EXPECT_EQ(c.tickets, result->getInt(2));
        EXPECT_EQ(c.gold, result->getInt(3));
        EXPECT_EQ(c.costType, result->getInt(4));
        EXPECT_EQ(c.itemId, result->getInt(5));
        EXPECT_EQ(c.tickets, role->playerTickets);
        EXPECT_EQ(c.gold, role->playerGold);
        // The record is pushed only after a successful purchase. Reading it here keeps it from
        // being taken for the next row's result.
        if (c.ok) {
            ASSERT_TRUE(wire.expectRecord()) << "the amounts pushed";
        }
    }
    // Only the two successful purchases are remembered, in the order they were made.
    EXPECT_EQ((std::vector<int>{301, 303}), role->purchases);

    // Membership: each request is answered in its shape; the card sells through the shop.
    wire.send(TMessage::VIP_GetVipPreferential{});
    EXPECT_TRUE(wire.expect(P::MAIN_VIP, P::VIP_GetVipPreferentialOK));
    wire.send(TMessage::VIP_GetVipPrivilege{});
    EXPECT_TRUE(wire.expect(P::MAIN_VIP, P::VIP_GetVipPrivilegeOk));
    wire.send(TMessage::VIP_GetVipInfo{});
    EXPECT_TRUE(wire.expect(P::MAIN_VIP, P::VIP_GetVipInfoOk));
    wire.send(TMessage::VIP_GetVipGroupInfo{});
    EXPECT_TRUE(wire.expect(P::MAIN_VIP, P::VIP_GetVipGroupInfoOk));
    wire.send(TMessage::TRATE_GetItemPrice{.shopItemId = 901});
    auto card = wire.expect(P::MAIN_TRATE, P::TRATE_GetItemPriceOk);
    ASSERT_TRUE(card);
    EXPECT_EQ((std::vector<int>{30, 90, 180, 365}), card->getIntList(5).values());
    ASSERT_TRUE(wire.expect(P::MAIN_TRATE, P::TRATE_GetItemPriceOk, kEarlierPrices));

    // Gift codes: a sample code once, anything else refused.
    struct Code {
        const char* code;
        bool ok;
    } codes[] = {
        {"AAAAA-BBBBB-CCCCC-DDDDD", false}, {"QUIZ1-GIFT2-CODE3-ABCDE", true}, {"QUIZ1-GIFT2-CODE3-ABCDE", false}};
    // The valid code comes twice in the list, so its second use shows that a role cannot redeem it
    // again.
    for (const auto& c : codes) {
        wire.send(TMessage::EXCHANGECODE_SendExchangeCode{.code = c.code});
        if (c.ok) {
            EXPECT_TRUE(wire.expect(P::MAIN_EXCHANGECODE, P::EXCHANGECODE_SendExchangeCodeOk)) << c.code;
            EXPECT_TRUE(wire.expectRecord()) << "the code's diamonds pushed";
        } else {
            EXPECT_TRUE(wire.expectRefusal(P::MAIN_EXCHANGECODE, P::EXCHANGECODE_SendExchangeCode)) << c.code;
        }
    }
    // The 75 diamonds left from the shop plus 100 from the code.
    EXPECT_EQ(175, role->playerTickets);

    // The newbie gift: granted once.
    const TMessage::TASK_TiroFinish claim{.playerId = playerId};
    wire.send(claim);
    auto granted = wire.expect(P::MAIN_TASK, P::TASK_TiroFinishOk);
    ASSERT_TRUE(granted);
    // The gift leaves the diamonds at 175 and adds 200 gold to the 100 that remained.
    EXPECT_EQ(175, granted->getInt(0));
    EXPECT_EQ(300, granted->getInt(1));
    EXPECT_TRUE(wire.expectRecord());
    wire.send(claim);
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TASK, P::TASK_TiroFinish));
}
}  // namespace

namespace {
TEST(LocalShop, TheEarlierShopsListsPricesAndItsOwnResult) {
    RunningServer s;
    GameWire wire(s.server);
    int playerId = wire.loginWithRole("22:33:44:55:66:98", "老顾客");
    ASSERT_GT(playerId, 0);
    LocalRole* role = s.server.world().role(playerId);
    ASSERT_NE(nullptr, role);
    // Its numbering: 4 to 6 are the head images by kind.
    struct Case {
        int type;
        std::vector<int> ids;
    } cases[] = {
        {2, {301, 302, 303, 304, 305, 306, 307, 308}}, {1, {101, 102}}, {3, {}}, {4, {401}}, {5, {402}}, {6, {403}}};
    // Type 3 has no goods, yet it is answered with empty lists in both layouts and not refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        wire.send(TMessage::TRATE_GetShopList{.shopType = c.type});
        ASSERT_TRUE(wire.expect(P::MAIN_TRATE, P::TRATE_GetShopListOk));
        auto list = wire.expect(P::MAIN_TRATE, P::TRATE_GetShopListOk, kEarlierList);
        ASSERT_TRUE(list);
        EXPECT_EQ(c.type, list->getInt(0));
        EXPECT_EQ(c.ids, list->getIntList(1).values());
        // Field 6 has one text for each item, so it must be as long as the id list.
        EXPECT_EQ(c.ids.size(), list->getStringList(6).values().size()) << "three description lines";
    }
    wire.send(TMessage::TRATE_GetItemPrice{.shopItemId = 301});
    ASSERT_TRUE(wire.expect(P::MAIN_TRATE, P::TRATE_GetItemPriceOk));
    auto price = wire.expect(P::MAIN_TRATE, P::TRATE_GetItemPriceOk, kEarlierPrices);
    ASSERT_TRUE(price);
    EXPECT_EQ((std::vector<int>{53011, 53012}), price->getIntList(1).values());
    EXPECT_EQ((std::vector<std::string>{"花费200金币", "花费1000金币"}), price->getStringList(2).values());
    EXPECT_EQ((std::vector<std::string>{"", "优惠价900金币"}), price->getStringList(3).values());
    // Its price ids are answered with its own result, with the totals after.
    wire.send(TMessage::TRATE_BuyItems{.itemId = 301, .itemPriceId = 53011});
    // The price id decides which reply comes: 53011 belongs to the earlier shop and brings this
    // result, while ids such as 3012 bring TRATE_BuyItemsOK.
    auto result = wire.expect(P::MAIN_TRATE, P::TRATE_BuyItemsResult);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->getBool(0));
    EXPECT_EQ(role->playerGold, result->getInt(3));
    EXPECT_EQ(2, result->getInt(4));
    // A new role's 1000 gold less the price of 200.
    EXPECT_EQ(800, role->playerGold);
    auto record = wire.expectRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(800, record->getInt(13));
    // Waits a few short rounds for stray messages, which would show a purchase being answered in
    // both styles.
    EXPECT_TRUE(wire.nothingMore()) << "no other push";
}

TEST(LocalShop, GiftPacksByTabTheirContentsAndBuyingThemForDiamonds) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::GIFT_GetGiftList{.giftType = 1, .page = 1});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_GIFT, P::GIFT_GetGiftList)) << "no role yet";
    int playerId = wire.loginWithRole("22:33:44:55:66:97", "礼包迷");
    ASSERT_GT(playerId, 0);
    LocalRole* role = s.server.world().role(playerId);
    ASSERT_NE(nullptr, role);
    // Set directly on the role so that the totals below do not depend on what a new role is given.
    role->playerTickets = 100;
    for (auto [tab, count] : {std::pair{1, 5}, std::pair{2, 2}, std::pair{3, 1}}) {
        wire.send(TMessage::GIFT_GetGiftList{.giftType = tab, .page = 1});
        auto list = wire.expect(P::MAIN_GIFT, P::GIFT_GetGiftListOk);
        ASSERT_TRUE(list);
        EXPECT_EQ(count, list->getIntList(0).size()) << tab;
    }
    wire.send(TMessage::GIFT_GetGiftContent{.giftId = 1001});
    auto content = wire.expect(P::MAIN_GIFT, P::GIFT_GetGiftContentOk);
    ASSERT_TRUE(content);
    EXPECT_EQ((std::vector<std::string>{"金币", "答题卡"}), content->getStringList(0).values());
    // Names and amounts pair up by index: 500 gold and 2 answer cards.
    EXPECT_EQ((std::vector<int>{500, 2}), content->getIntList(2).values());

    // Bought in a quick row, answered in order.
    struct Case {
        int giftId;
        bool ok;
        int tickets;  // after
    } cases[] = {
        {1001, true, 90},   // once ever
        {1001, false, 90},  // again: refused in the answer
        {1003, true, 30},   // unlimited
        {1003, false, 30},  // too few diamonds
        {1005, false, 30},  // above the role's level
        {9999, false, 30},  // no such pack
    };
    // All six requests are sent before any answer is read. Nothing pumps the server during this
    // loop, so the frames wait in the socket buffers, which hold such small messages without
    // blocking the send.
    for (const auto& c : cases) wire.send(TMessage::GIFT_BuyGift{.giftId = c.giftId});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.giftId);
        auto r = wire.expect(P::MAIN_GIFT, P::GIFT_BuyGiftOk);
        ASSERT_TRUE(r);
        EXPECT_EQ(c.ok, r->getBool(0));
        EXPECT_EQ(c.tickets, r->getInt(2));
        // The record for a successful purchase comes between its answer and the next one, so it
        // must be read here to keep the rows in step.
        if (c.ok) {
            ASSERT_TRUE(wire.expectRecord());
        }
    }
    EXPECT_EQ(30, role->playerTickets);
    wire.send(TMessage::GIFT_GetGiftList{.giftType = 1, .page = 1});
    auto list = wire.expect(P::MAIN_GIFT, P::GIFT_GetGiftListOk);
    ASSERT_TRUE(list);
    // Field 10 tells for each pack, by its place in the list, whether it can still be bought. The
    // list is requested anew because the one read earlier predates the purchases.
    EXPECT_FALSE(list->getBoolList(10).get(0)) << "the once-ever pack is used up";
    EXPECT_TRUE(list->getBoolList(10).get(2)) << "the unlimited one is not";
}
}  // namespace
