// The local server's backpack: the sample list, sales and uses, and their refusals.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

// The item's amount in the list the server sends now, or none when it is not there.
std::optional<int> amountOf(GameWire& wire, int itemId) {
    // Asks for the list afresh on each call, so the answer reflects the sales and uses made just
    // before. A reply that does not arrive also gives nullopt.
    wire.send(TMessage::PLAYER_GetPackageList{});
    auto list = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageListOk);
    if (!list) return std::nullopt;
    // The lists run in parallel: field 0 holds the ids and field 6 the amounts, so the index found
    // in one is used in the other.
    const XoVectorInt& ids = list->getIntList(0);
    for (int i = 0; i < ids.size(); ++i)
        if (ids.get(i) == itemId) return list->getIntList(6).get(i);
    return std::nullopt;
}

TEST(LocalBackpack, TheSamplePackFillsTwoPagesAndEveryListHasItsLength) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(TMessage::PLAYER_GetPackageList{});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_PLAYER, P::PLAYER_GetPackageList)) << "no role yet";
    ASSERT_GT(wire.loginWithRole("22:33:44:55:66:88", "背包主人"), 0);
    wire.send(TMessage::PLAYER_GetPackageList{});
    auto list = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageListOk);
    ASSERT_TRUE(list);
    // The names set the expected length. More than 15 and at most 30 items means a second page is
    // begun and no third is needed.
    const int n = list->getStringList(1).size();
    EXPECT_GT(n, 15);
    EXPECT_LE(n, 30);
    // Together the three loops and the name list cover fields 0 to 15 once each, with int, string
    // and bool lists read by their own getter. A list of another length would pair an item with
    // the wrong values.
    for (int f : {0, 6, 7, 8, 9, 10, 11, 12, 14}) EXPECT_EQ(n, list->getIntList(f).size()) << f;
    for (int f : {2, 3, 4, 5}) EXPECT_EQ(n, list->getStringList(f).size()) << f;
    for (int f : {13, 15}) EXPECT_EQ(n, list->getBoolList(f).size()) << f;
}

TEST(LocalBackpack, ASaleAddsTheGoldAndSpendsTheCountAndABadCountIsRefused) {
    RunningServer s;
    GameWire wire(s.server);
    const int id = wire.loginWithRole("22:33:44:55:66:99", "卖家");
    ASSERT_GT(id, 0);
    const int gold = s.server.world().role(id)->playerGold;
    // Two pieces bring 100 gold, so 50 each. One is left afterwards, which means the sample pack
    // held three.
    wire.send(TMessage::PLAYER_SaleItem{.itemId = 101, .saleNum = 2});
    auto sold = wire.expect(P::MAIN_PLAYER, P::PLAYER_SaleItemOk);
    ASSERT_TRUE(sold);
    EXPECT_TRUE(sold->getBool(0));
    EXPECT_EQ(100, sold->getInt(2));
    EXPECT_EQ(gold + 100, s.server.world().role(id)->playerGold);
    auto record = wire.expectRecord();
    ASSERT_TRUE(record) << "the new gold pushed";
    EXPECT_EQ(gold + 100, record->getInt(13));
    EXPECT_EQ(1, amountOf(wire, 101));

    // Asking for 2 when one is left and asking for 0 both fail on the count. These refusals come
    // as an ordinary sale reply with false and no gold, unlike the list request without a role,
    // which gets a refusal message.
    for (auto [item, count] : {std::pair{101, 2}, std::pair{101, 0}, std::pair{102, 1}, std::pair{999, 1}}) {
        SCOPED_TRACE(item);
        wire.send(TMessage::PLAYER_SaleItem{.itemId = item, .saleNum = count});
        auto refused = wire.expect(P::MAIN_PLAYER, P::PLAYER_SaleItemOk);
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->getBool(0));
        EXPECT_EQ(0, refused->getInt(2));
    }
    // None of the four refused sales may have touched the gold.
    EXPECT_EQ(gold + 100, s.server.world().role(id)->playerGold);

    // Selling the last piece must remove the entry itself, not leave it with an amount of 0.
    wire.send(TMessage::PLAYER_SaleItem{.itemId = 101, .saleNum = 1});
    ASSERT_TRUE(wire.expect(P::MAIN_PLAYER, P::PLAYER_SaleItemOk));
    ASSERT_TRUE(wire.expectRecord());
    EXPECT_EQ(std::nullopt, amountOf(wire, 101)) << "sold out: gone from the list";
}

TEST(LocalBackpack, UsesSpendFlipOrChangeTheHead) {
    RunningServer s;
    GameWire wire(s.server);
    const int id = wire.loginWithRole("22:33:44:55:66:aa", "用户");
    ASSERT_GT(id, 0);
    // The pack starts with 12 horns. Using one sends two messages, the use reply and then the
    // chat's new count, and both the chat and the backpack must say 11.
    wire.send(TMessage::PLAYER_UsePackageItem{.itemId = 104, .useType = 1});
    auto used = wire.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk);
    ASSERT_TRUE(used);
    EXPECT_TRUE(used->getBool(0));
    auto horns = wire.expect(P::MAIN_CHAT, P::CHAT_GetHornNumberOk);
    ASSERT_TRUE(horns) << "a horn used: the chat's count follows";
    EXPECT_EQ(11, horns->getInt(0));
    EXPECT_EQ(11, amountOf(wire, 104));

    // For this item the id is also the head's id, so using 35 sets the player's head icon to 35.
    wire.send(TMessage::PLAYER_UsePackageItem{.itemId = 35, .useType = 1});
    ASSERT_TRUE(wire.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk));
    EXPECT_EQ(35, s.server.world().role(id)->playerHeadIcon);

    // The refusal is again a normal use reply whose first field is false.
    wire.send(TMessage::PLAYER_UsePackageItem{.itemId = 108, .useType = 1});
    auto refused = wire.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->getBool(0)) << "an item that cannot be used";
}
}  // namespace

TEST(LocalBackpack, AHeadCardOffersElevenHeadsAndIsSpentForOne) {
    RunningServer s;
    GameWire wire(s.server);
    const int id = wire.loginWithRole("22:33:44:55:66:ab", "换头像");
    ASSERT_GT(id, 0);
    wire.send(TMessage::PLAYER_GetHeadIconList{.itemId = 105});
    auto heads = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetHeadIconListOk);
    ASSERT_TRUE(heads);
    // The three lists describe the same eleven heads, so their lengths must agree.
    EXPECT_EQ(11, heads->getIntList(0).size()) << "two pages of the chooser";
    EXPECT_EQ(11, heads->getStringList(1).size());
    EXPECT_EQ(11, heads->getStringList(2).size());
    wire.send(TMessage::PLAYER_GetHeadIconList{.itemId = 101});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_PLAYER, P::PLAYER_GetHeadIconList)) << "not a head card";

    struct Case {
        int card, head;
        bool ok;
    };
    // A head not offered, then the choice, then no card left.
    for (const Case& c : {Case{105, 99, false}, Case{101, 3, false}, Case{105, 3, true}, Case{105, 4, false}}) {
        SCOPED_TRACE(c.head);
        wire.send(TMessage::PLAYER_SelectHeadIcon{.itemId = c.card, .headIconId = c.head});
        auto reply = wire.expect(P::MAIN_PLAYER, P::PLAYER_SelectHeadIconOk);
        ASSERT_TRUE(reply);
        EXPECT_EQ(c.ok, reply->getBool(0));
        if (c.ok) {
            // The record is awaited only after the accepted choice, the one that changes the role.
            ASSERT_TRUE(wire.expectRecord());
        }
    }
    // Still 3 and not 4: the choice made without a card changed nothing.
    EXPECT_EQ(3, s.server.world().role(id)->playerHeadIcon);
    EXPECT_EQ(std::nullopt, amountOf(wire, 105)) << "the only card spent";
}

TEST(LocalBackpack, FragmentsComposeTwoAtATimeForGoldUntilTooFewAreLeft) {
    RunningServer s;
    GameWire wire(s.server);
    const int id = wire.loginWithRole("22:33:44:55:66:ac", "合成");
    ASSERT_GT(id, 0);
    // Points at the server's own role, so the gold read through it below is the live value after
    // each compose.
    LocalRole* role = s.server.world().role(id);
    wire.send(TMessage::PLAYER_GetSplinterInfo{.itemId = 106});
    auto info = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetSplinterInfoOk);
    ASSERT_TRUE(info);
    // Field 1 is the price of one compose and field 3 the number of fragments it takes.
    const int price = info->getInt(1), base = info->getInt(3);
    EXPECT_EQ(1, info->getInt(2)) << "gold";
    EXPECT_EQ(2, base);
    wire.send(TMessage::PLAYER_GetSplinterInfo{.itemId = 101});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_PLAYER, P::PLAYER_GetSplinterInfo));

    const int gold = role->playerGold, tickets = role->playerTickets;
    // Four fragments: two composes, then too few.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        wire.send(TMessage::PLAYER_SplinterCompose{.itemId = 106});
        auto reply = wire.expect(P::MAIN_PLAYER, P::PLAYER_SplinterComposeOk);
        ASSERT_TRUE(reply);
        // Composes that have succeeded so far: 1, 2 and again 2. With a price p the gold goes to
        // gold - p, then gold - 2p, and stays there when the third try fails.
        const int done = std::min(k, 2);
        EXPECT_EQ(k <= 2, reply->getBool(0));
        EXPECT_EQ(tickets, reply->getInt(2)) << "both totals, the one not spent too";
        EXPECT_EQ(gold - done * price, reply->getInt(3));
        EXPECT_EQ(gold - done * price, role->playerGold);
        if (k <= 2) {
            ASSERT_TRUE(wire.expectRecord());
        }
    }
    EXPECT_EQ(std::nullopt, amountOf(wire, 106)) << "all fragments spent";
    // The product is a separate item, 109, and each compose adds one of it.
    EXPECT_EQ(2, amountOf(wire, 109)) << "two items made";

    role->playerGold = 0;
    wire.send(TMessage::PLAYER_SplinterCompose{.itemId = 101});
    auto wrong = wire.expect(P::MAIN_PLAYER, P::PLAYER_SplinterComposeOk);
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(wrong->getBool(0));
}
