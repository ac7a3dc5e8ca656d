// The local server's backpack: the sample list, sales and uses, and their refusals.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"

namespace {
using P = TProtocol;

XoFieldWriter two(int a, int b) {
    XoFieldWriter w;
    w.writeInt(a).writeInt(b);
    return w;
}

// The item's amount in the list the server sends now, or none when it is not there.
std::optional<int> amountOf(GameWire& wire, int itemId) {
    wire.send(P::MAIN_PLAYER, P::PLAYER_GetPackageList);
    auto list = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageListOk);
    if (!list) return std::nullopt;
    const XoVectorInt& ids = list->getIntList(0);
    for (int i = 0; i < ids.size(); ++i)
        if (ids.get(i) == itemId) return list->getIntList(6).get(i);
    return std::nullopt;
}

TEST(LocalBackpack, TheSamplePackFillsTwoPagesAndEveryListHasItsLength) {
    RunningServer s;
    GameWire wire(s.server);
    wire.send(P::MAIN_PLAYER, P::PLAYER_GetPackageList);
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_PLAYER, P::PLAYER_GetPackageList)) << "no role yet";
    ASSERT_GT(wire.loginWithRole("22:33:44:55:66:88", "背包主人"), 0);
    wire.send(P::MAIN_PLAYER, P::PLAYER_GetPackageList);
    auto list = wire.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageListOk);
    ASSERT_TRUE(list);
    const int n = list->getStringList(1).size();
    EXPECT_GT(n, 15);
    EXPECT_LE(n, 30);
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
    wire.send(P::MAIN_PLAYER, P::PLAYER_SaleItem, two(101, 2));
    auto sold = wire.expect(P::MAIN_PLAYER, P::PLAYER_SaleItemOk);
    ASSERT_TRUE(sold);
    EXPECT_TRUE(sold->getBool(0));
    EXPECT_EQ(100, sold->getInt(2));
    EXPECT_EQ(gold + 100, s.server.world().role(id)->playerGold);
    EXPECT_EQ(1, amountOf(wire, 101));

    for (auto [item, count] : {std::pair{101, 2}, std::pair{101, 0}, std::pair{102, 1}, std::pair{999, 1}}) {
        SCOPED_TRACE(item);
        wire.send(P::MAIN_PLAYER, P::PLAYER_SaleItem, two(item, count));
        auto refused = wire.expect(P::MAIN_PLAYER, P::PLAYER_SaleItemOk);
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->getBool(0));
        EXPECT_EQ(0, refused->getInt(2));
    }
    EXPECT_EQ(gold + 100, s.server.world().role(id)->playerGold);

    wire.send(P::MAIN_PLAYER, P::PLAYER_SaleItem, two(101, 1));
    ASSERT_TRUE(wire.expect(P::MAIN_PLAYER, P::PLAYER_SaleItemOk));
    EXPECT_EQ(std::nullopt, amountOf(wire, 101)) << "sold out: gone from the list";
}

TEST(LocalBackpack, UsesSpendFlipOrChangeTheHead) {
    RunningServer s;
    GameWire wire(s.server);
    const int id = wire.loginWithRole("22:33:44:55:66:aa", "用户");
    ASSERT_GT(id, 0);
    wire.send(P::MAIN_PLAYER, P::PLAYER_UsePackageItem, two(104, 1));
    auto used = wire.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk);
    ASSERT_TRUE(used);
    EXPECT_TRUE(used->getBool(0));
    EXPECT_EQ(11, amountOf(wire, 104));

    wire.send(P::MAIN_PLAYER, P::PLAYER_UsePackageItem, two(35, 1));
    ASSERT_TRUE(wire.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk));
    EXPECT_EQ(35, s.server.world().role(id)->playerHeadIcon);

    wire.send(P::MAIN_PLAYER, P::PLAYER_UsePackageItem, two(108, 1));
    auto refused = wire.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->getBool(0)) << "an item that cannot be used";
}
}  // namespace
