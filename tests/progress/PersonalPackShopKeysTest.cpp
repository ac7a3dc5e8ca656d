// The shop driven by the personal centre's keys, on the remote and on the
// desktop keyboard, against the real shop overlay and the scripted server:
// shop mode marked and cleared on the tab row, the overlay opened by OK, its
// goods crossing a page, the buy window's price options, buying, closing it,
// back out of the goods and the shop, and "package" back to the backpack.
#include "core/screen/TKeyOwners.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TShopKeys.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIPageContainer.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/progress/PersonalPackTestSupport.h"

using namespace packtest;

namespace {
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
TSceneNewShop& shop() { return TSceneNewShop::getInstance(); }
constexpr const char* kTabShop = "XoUICheckBox_ScenePersonalPack_Shop";
constexpr const char* kTabPersonal = "XoUICheckBox_ScenePersonalPack_Personal";
constexpr const char* kProfileEntry = "XoUICheckBox_ScenePersonalPack_MyInfomation";
constexpr const char* kPackEntry = "XoUICheckBox_ScenePersonalPack_Package";
constexpr const char* kSkillEntry = "XoUICheckBox_ScenePersonalPack_Skill";
// The shop's one tab: its second slot holds none.
constexpr const char* kShopTab = "SceneNewShop_groupItem1";
const std::vector<std::string> kMenu = {kProfileEntry, kPackEntry, kSkillEntry};

std::vector<std::string> slots() {
    std::vector<std::string> v;
    for (int i = 1; i <= 5; ++i) v.push_back("SceneNewShop_groupItem" + std::to_string(i));
    return v;
}
std::string good(int i) { return "SceneNewShopTableItemCheckbox" + std::to_string(i); }
TMessage::TRATE_BuyItemsOK bought(bool ok) {
    // Success, text, tickets, gold, the currency paid with, the good, two more counts.
    return TMessage::TRATE_BuyItemsOK{
        .buyResult = ok, .content = ok ? "购买成功" : "金币不足", .costGold = 900, .costType = 1, .shopItemId = 201};
}

class ShopModeKeys : public PackFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool desktop() const { return GetParam(); }
    void keys(const std::string& seq) { pressKeys(h, seq, desktop()); }
    std::string focused() const { return stb().m_ElementFlag.value_or("none"); }
    void expectRingOn(const std::string& name, double scale) { ::expectRingOn(h, name, scale); }
    bool onScreen() const { return pack().m_Root != nullptr; }
    bool shopMode() const { return pack().m_ScenePersonalPack_Select_Shop_Flag; }
    int pagerPage() const {
        auto* pager = h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab");
        return pager ? pager->getCurrentPage() : -1;
    }
    // The personal centre on the profile card, the shop opened from its tab row by the keys.
    void openShop() {
        ASSERT_NO_FATAL_FAILURE(open());
        keys("UULO");
        ASSERT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
        auto asked = server.expect(P::MAIN_TRATE, P::TRATE_GetShopList);
        ASSERT_TRUE(asked) << server.lastError();
        shopType = read<TMessage::TRATE_GetShopList>(*asked).shopType;
    }
    // The shop's goods list of n goods arrives.
    void goodsArrive(int n) {
        server.push(shopGoods(shopType, n));
        frames();
    }
    // OK on the focused good: its price request, answered with n options.
    void buyWindow(int goodId, int options, int repliedId = 201) {
        keys("O");
        auto asked = server.expect(P::MAIN_TRATE, P::TRATE_GetItemPrice);
        ASSERT_TRUE(asked) << server.lastError();
        EXPECT_EQ(goodId, read<TMessage::TRATE_GetItemPrice>(*asked).shopItemId);
        server.push(priceOptions(options, repliedId));
        frames();
        ASSERT_TRUE(visible(TSceneNewShop::kBuyLayoutName));
    }
    // The focus is on good i, chosen by the shop, with its page shown.
    void expectOnGood(int i) {
        EXPECT_EQ(good(i), focused());
        expectRingOn(good(i), TShopKeys::kScale);
        EXPECT_EQ(i, shop().m_currentItemIdx) << "the focused good is the chosen one";
        EXPECT_EQ(i / 6, pagerPage());
        EXPECT_EQ(i / 6, shop().m_currentPageIndex) << "the shop was told of the page";
    }
    int shopType = 0;
};

INSTANTIATE_TEST_SUITE_P(BothKeyModes, ShopModeKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Desktop" : "Remote"; });
}  // namespace

TEST_P(ShopModeKeys, LeftOnTheTabRowMarksShopModeAndRightOrDownClearsIt) {
    struct Case {
        const char* keys;
        const char* focus;
        bool shopMode;
        std::vector<std::string> menuRow;
        const char* remembered;
    } cases[] = {
        {"UUL", kTabShop, true, slots(), "SceneNewShop_groupItem2"},
        {"UULL", kTabShop, true, slots(), "SceneNewShop_groupItem2"},
        {"UULU", kTabShop, true, slots(), "SceneNewShop_groupItem2"},
        {"UULR", kTabPersonal, false, kMenu, kProfileEntry},
        {"URULR", kTabPersonal, false, kMenu, kProfileEntry},
        {"UURR", kTabPersonal, false, kMenu, kProfileEntry},
        // DOWN before the shop opens: back to the entry the menu row had.
        {"URULD", kPackEntry, false, kMenu, kPackEntry},
        {"UULRD", kProfileEntry, false, kMenu, kProfileEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_NO_FATAL_FAILURE(open());
        keys(c.keys);
        EXPECT_EQ(c.focus, focused());
        EXPECT_EQ(c.shopMode, shopMode());
        ASSERT_EQ(3u, stb().m_FocusTable.size());
        EXPECT_EQ(c.menuRow, stb().m_FocusTable[1]);
        EXPECT_EQ(c.remembered, stb().m_Save_Bottom_Select_Index);
        expectRingOn(c.focus, 0.7);
        EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName)) << "only OK opens the shop";
        frames();
        while (server.pendingCount() > 0) server.next();
    }
}

TEST_P(ShopModeKeys, OnAVisitSentStraightToTheSkillsRightRemembersTheSkillEntry) {
    stb().openSkillPageDirectly();
    pack().replacePackWithSkill();
    frames();
    ASSERT_TRUE(onScreen());
    // No key leaves the skill grid on such a visit: the tab row is where this starts.
    stb().enterRow(TGlobal_Frame_Setting_STB::Row::Top);
    keys("L");
    EXPECT_TRUE(shopMode());
    EXPECT_EQ("SceneNewShop_groupItem2", stb().m_Save_Bottom_Select_Index);
    keys("R");
    EXPECT_FALSE(shopMode());
    EXPECT_EQ(kMenu, stb().m_FocusTable[1]);
    EXPECT_EQ(kSkillEntry, stb().m_Save_Bottom_Select_Index);
}

TEST_P(ShopModeKeys, OkOnShopOpensTheShopWhichTakesTheKeysAndItsGoodsListPutsTheRingOnTheFirstGood) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    EXPECT_EQ(h.find(TSceneNewShop::kLayoutName), TKeyOwners::top()) << "the shop takes the keys";
    EXPECT_EQ(kShopTab, focused()) << "its tab until its goods arrive";
    expectRingOn(kShopTab, TShopKeys::kScale);
    goodsArrive(8);
    expectOnGood(0);
    EXPECT_TRUE(onScreen());
    // The centre under it moves nothing while it is open.
    const int item = pack().m_currentItemIdx;
    keys("RD");
    EXPECT_EQ(item, pack().m_currentItemIdx);
    expectOnGood(4);
}

TEST_P(ShopModeKeys, TheGoodsMoveByOneAndByThreeAcrossTheirPages) {
    struct Case {
        const char* keys;
        int good;
    } cases[] = {
        {"", 0},        {"RRRRR", 5}, {"RRRRRR", 6}, {"RRRRRRL", 5},  {"RRRRD", 7}, {"RRRU", 0},
        {"RRRRRRR", 7}, {"DD", 6},    {"DDUU", 0},   {"RRRRRRRU", 4}, {"LR", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each from a shop just opened, on the first good of the first page.
        replaceScene("SceneSample");
        frames();
        ASSERT_NO_FATAL_FAILURE(openShop());
        goodsArrive(8);
        keys(c.keys);
        expectOnGood(c.good);
    }
    EXPECT_TRUE(server.expectNothing()) << "moving asks for nothing";
}

TEST_P(ShopModeKeys, PastTheGridsEdgesTheArrowsReachTheTabThePackageAndTheReturnButton) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(8);
    keys("L");
    EXPECT_EQ(kShopTab, focused()) << "left of the first good";
    expectRingOn(kShopTab, TShopKeys::kScale);
    EXPECT_EQ(0, shop().m_currentItemIdx) << "the choice stays";
    keys("R");
    expectOnGood(0);
    keys("U");
    EXPECT_EQ(kShopTab, focused()) << "up from the first good: the tab beside it";
    keys("U");
    EXPECT_EQ(TShopKeys::kPackage, focused()) << "above the tab";
    keys("O");
    frames();
    ASSERT_TRUE(onScreen());
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName)) << "the package button leads to the backpack";
    while (server.pendingCount() > 0) server.next();
    replaceScene("SceneSample");
    frames();
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(8);
    keys("RRU");
    EXPECT_EQ("XoUIButton_LayerTopInfoStyle2_VipUp", focused()) << "above the goods' upper row: the top bar";
    EXPECT_TRUE(server.expectNothing());
}

TEST_P(ShopModeKeys, TheBuyWindowsPriceOptionsBuyingAndClosingIt) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(8);
    keys("RRRRRR");
    ASSERT_NO_FATAL_FAILURE(buyWindow(207, 3));
    XoUIElement* window = h.find(TSceneNewShop::kBuyLayoutName);
    EXPECT_EQ(window, TKeyOwners::top()) << "the buy window takes the keys";
    expectRingOn("sceneNewShop_showBuyCheckBox0", TShopKeys::kScale);
    struct Case {
        const char* keys;
        int option;
        const char* ring;
    } cases[] = {
        {"D", 2, "sceneNewShop_showBuyCheckBox1"},    {"DD", 3, "sceneNewShop_showBuyCheckBox2"},
        {"DU", 1, "sceneNewShop_showBuyCheckBox0"},   {"DDD", 3, "ShowBuyAndBuy"},
        {"DDDU", 3, "sceneNewShop_showBuyCheckBox2"},
    };
    auto* group = h.findAs<XoUICheckBoxGroup>("SceneShop_BuyItemInformation");
    ASSERT_NE(nullptr, group);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each from the window opened again: back closes it, OK on the good opens it.
        keys("B");
        EXPECT_FALSE(visible(TSceneNewShop::kBuyLayoutName));
        expectOnGood(6);
        ASSERT_NO_FATAL_FAILURE(buyWindow(207, 3));
        keys(c.keys);
        EXPECT_EQ(c.option, stb().m_SelectIndex);
        EXPECT_EQ(c.option - 1, group->getCheckIndex());
        expectRingOn(c.ring, TShopKeys::kScale);
        EXPECT_EQ(6, shop().m_currentItemIdx) << "the goods behind it stay";
    }
    EXPECT_TRUE(server.expectNothing()) << "a close sends nothing";

    // OK on an option buys with it; the purchase's reply closes the window
    // and the ring is on the good again.
    keys("B");
    ASSERT_NO_FATAL_FAILURE(buyWindow(207, 3));
    keys("DO");
    auto buy = server.expect(P::MAIN_TRATE, P::TRATE_BuyItems);
    ASSERT_TRUE(buy) << server.lastError();
    EXPECT_EQ(901, read<TMessage::TRATE_BuyItems>(*buy).itemPriceId) << "the second option's price";
    TProtocolProcessorGlobal::getInstance().regAll();
    server.push(bought(true));
    frames();
    EXPECT_FALSE(visible(TSceneNewShop::kBuyLayoutName)) << "the purchase's reply closes the window";
    expectOnGood(6);
    keys("R");
    expectOnGood(7);
    // OK on the buy button buys as well.
    ASSERT_NO_FATAL_FAILURE(buyWindow(208, 2));
    keys("DD");
    expectRingOn("ShowBuyAndBuy", TShopKeys::kScale);
    keys("O");
    buy = server.expect(P::MAIN_TRATE, P::TRATE_BuyItems);
    ASSERT_TRUE(buy) << server.lastError();
    EXPECT_EQ(901, read<TMessage::TRATE_BuyItems>(*buy).itemPriceId);
}

// A group longer than the reader keeps: the keys walk it with only the pages
// near the view built; the focused good is kept by its number while its cell
// is dropped and built again, and OK asks for and buys that good.
TEST_P(ShopModeKeys, ALongGroupIsWalkedWithAScreenfulBuiltAndOkBuysTheFocusedGood) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive((int)XoWire::kMaxListRows + 100);
    const int n = (int)XoWire::kMaxListRows;
    EXPECT_EQ(n, stb().m_TotleItemNumber);
    auto* pager = h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab");
    ASSERT_NE(nullptr, pager);
    // The pages built (of six cells at most): the one in view and its neighbours.
    auto pagesBuilt = [&] { return pager->getInnerContainer()->getChildrenCount(); };
    const size_t screenful = 2 * XoUIPageContainer::kSparePages + 1;
    EXPECT_LE(pagesBuilt(), screenful);
    expectOnGood(0);
    // Down six rows and right twice: good 20, on page 3.
    keys("DDDDDDRR");
    expectOnGood(20);
    // Fourteen rows further (page 10): the page of good 20 is dropped.
    keys(std::string(14, 'D'));
    expectOnGood(62);
    EXPECT_EQ(nullptr, h.find(good(20)));
    EXPECT_LE(pagesBuilt(), screenful);
    // And back up: its cell built again, the focus and the ring on it, the good chosen.
    keys(std::string(14, 'U'));
    expectOnGood(20);
    EXPECT_LE(pagesBuilt(), screenful);
    // OK asks for the focused good's prices; OK again buys it.
    ASSERT_NO_FATAL_FAILURE(buyWindow(221, 2, 221));
    keys("DO");
    auto buy = server.expect(P::MAIN_TRATE, P::TRATE_BuyItems);
    ASSERT_TRUE(buy) << server.lastError();
    const auto buyItems = read<TMessage::TRATE_BuyItems>(*buy);
    EXPECT_EQ(221, buyItems.itemId);
    EXPECT_EQ(901, buyItems.itemPriceId) << "the second option's price";
}

TEST_P(ShopModeKeys, AnEmptyGoodsListOffersNothingToBuy) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(0);
    EXPECT_EQ(kShopTab, focused());
    keys("O");
    EXPECT_TRUE(server.expectNothing()) << "no good, no buy window";
    keys("B");
    h.advance(1);
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_TRUE(onScreen());
}

TEST_P(ShopModeKeys, BackLeavesTheShopForTheCentreAndPackageLeadsToTheBackpack) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(8);
    keys("RRRRRR");
    keys("B");
    h.advance(1);
    ASSERT_TRUE(onScreen()) << "back from the centre's shop returns to the centre";
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_EQ(kTabShop, focused());
    EXPECT_TRUE(server.expectNothing()) << "the shop's one tab was never asked again";

    // OK on "package": the personal centre again, on the backpack.
    keys("O");
    ASSERT_TRUE(server.expect(P::MAIN_TRATE, P::TRATE_GetShopList)) << server.lastError();
    goodsArrive(8);
    keys("UUO");
    frames();
    ASSERT_TRUE(onScreen());
    EXPECT_EQ(TScenePersonalPack::MENU_PACK, pack().m_chooseMenuIndex);
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList)) << server.lastError();
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    answerList(items(3));
    keys("R");
    EXPECT_EQ(1, pack().m_currentItemIdx) << "the backpack's grid takes the keys";
}

namespace {
// The top bar's diamonds as drawn in the bar under `holder`.
std::string diamondsIn(XoUIElement* holder) {
    XoUIElement* bar = holder ? holder->getChildElement(TLayerTopInfoStyle2::kLayout) : nullptr;
    auto* digits = XoUIElement::castTo<XoUILabelAtlasFont>(findChildElement(bar, "labelAtlasDiamond"));
    return digits ? digits->getText() : "(none)";
}
}  // namespace

TEST_P(ShopModeKeys, TheCentresShopShowsTheNewAmountsAboveTheCentresBarAndBackReturnsToTheCentre) {
    TGlobal::getInstance().m_tPlayer.playerTickets = 100;
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(8);
    XoUIElement* overlay = h.find(TSceneNewShop::kLayoutName);
    ASSERT_NE(nullptr, overlay);
    h.advance(1.1);
    EXPECT_EQ("100", diamondsIn(overlay));

    // Nothing of the centre's own bar is drawn over the shop.
    XoUIElement* centreBar = pack().m_Root->getChildElement(TLayerTopInfoStyle2::kLayout);
    ASSERT_NE(nullptr, centreBar);
    const std::vector<XoDrawItem> items = XoDrawList::build(XoDirector::getInstance().getRunningScene());
    int firstOfShop = -1, lastOfCentreBar = -1;
    for (int i = 0; i < (int)items.size(); ++i) {
        if (isWithin(items[i].element, overlay) && firstOfShop < 0) firstOfShop = i;
        if (isWithin(items[i].element, centreBar)) lastOfCentreBar = i;
    }
    ASSERT_GE(firstOfShop, 0);
    EXPECT_LT(lastOfCentreBar, firstOfShop) << "the centre's top bar is drawn over the shop";

    // Bought for 5 diamonds: the shop's bar shows what the server says is left.
    ASSERT_NO_FATAL_FAILURE(buyWindow(201, 1));
    keys("O");
    ASSERT_TRUE(server.expect(P::MAIN_TRATE, P::TRATE_BuyItems)) << server.lastError();
    TProtocolProcessorGlobal::getInstance().regAll();
    server.push(TMessage::TRATE_BuyItemsOK{.buyResult = true,
                                           .content = "购买成功",
                                           .costTicks = 95,
                                           .costGold = 1000,
                                           .costType = TProtocolProcessorGlobal::kCostTickets,
                                           .shopItemId = 201});
    frames();
    h.advance(1.1);
    EXPECT_EQ("95", diamondsIn(overlay));

    // Back leaves the shop: the personal centre again, its tab row on the shop.
    keys("B");
    h.advance(1);
    ASSERT_TRUE(onScreen()) << "back from the centre's shop returns to the centre";
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_EQ(kTabShop, focused());
    expectRingOn(kTabShop, 0.7);
    EXPECT_EQ("95", diamondsIn(pack().m_Root)) << "the centre's bar has the new amount too";
    // The shop opens again by OK, and back on the centre leaves it.
    keys("O");
    ASSERT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_TRUE(server.expect(P::MAIN_TRATE, P::TRATE_GetShopList)) << server.lastError();
    keys("B");
    h.advance(1);
    ASSERT_TRUE(onScreen());
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    keys("B");
    h.advance(1);
    EXPECT_FALSE(onScreen());
}
