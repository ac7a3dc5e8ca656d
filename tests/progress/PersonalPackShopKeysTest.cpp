// The shop driven by the personal centre's keys, on the remote and on the
// desktop keyboard, against the real shop overlay and the scripted server:
// shop mode marked and cleared on the tab row, the overlay opened by OK, its
// goods crossing a page, the buy window's price options, buying, closing it,
// back out of the goods and the shop, and "package" back to the backpack.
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
std::vector<std::string> goods(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(good(i));
    return v;
}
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
    bool buyFlag() const { return pack().m_ScenePersonalPack_Select_Shop_Buy_Flag; }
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
        EXPECT_TRUE(buyFlag());
        auto asked = server.expect(P::MAIN_TRATE, P::TRATE_GetItemPrice);
        ASSERT_TRUE(asked) << server.lastError();
        EXPECT_EQ(goodId, read<TMessage::TRATE_GetItemPrice>(*asked).shopItemId);
        server.push(priceOptions(options, repliedId));
        frames();
        ASSERT_TRUE(visible(TSceneNewShop::kBuyLayoutName));
    }
    // The focus is on good i, chosen by the shop, with its page shown.
    void expectOnGood(int i) {
        EXPECT_EQ(good(i), stb().m_Save_Select_Index_Get_From_Server);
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

TEST_P(ShopModeKeys, OkOnShopOpensTheShopAndItsGoodsListTakesTheFocusToTheFirstGood) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    EXPECT_TRUE(shopMode());
    EXPECT_EQ((std::vector<std::string>{"store", "package"}), stb().m_FocusTable[0]);
    EXPECT_EQ(slots(), stb().m_FocusTable[1]);
    EXPECT_TRUE(stb().m_Save_Bottom_Select_flag);
    EXPECT_FALSE(stb().m_Save_Top_Select_flag);
    EXPECT_FALSE(stb().m_LockSelectState);
    EXPECT_EQ(kShopTab, focused()) << "the second slot holds no tab: the shop's shown tab instead";
    expectRingOn(kShopTab, TShopKeys::kScale);

    // The list arrives while the focus is up on "store": it goes to the first good.
    keys("U");
    EXPECT_EQ("store", focused());
    EXPECT_TRUE(stb().m_Save_Top_Select_flag);
    goodsArrive(8);
    EXPECT_TRUE(stb().m_LockSelectState);
    EXPECT_TRUE(stb().m_Save_Bottom_Select_flag);
    EXPECT_FALSE(stb().m_Save_Top_Select_flag);
    EXPECT_EQ(goods(8), stb().m_FocusTable[2]);
    expectOnGood(0);
    EXPECT_EQ("SceneNewShop_groupItem2", stb().m_Save_Bottom_Select_Index) << "the shop's list reply";
    EXPECT_TRUE(onScreen());
}

TEST_P(ShopModeKeys, TheGoodsMoveByOneAndByThreeAcrossTheirPages) {
    struct Case {
        const char* keys;
        int good;
    } cases[] = {
        {"", 0},       {"L", 0},    {"U", 0},   {"RRRRR", 5},     {"RRRRRR", 6}, {"RRRRRRL", 5}, {"RRRRD", 7},
        {"RRRRRD", 5}, {"RRRU", 0}, {"RRU", 2}, {"RRRRRRRRR", 7}, {"DDD", 6},    {"DDDUU", 0},   {"RRRRRRRU", 4},
    };
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Back to the shop's tab and OK into the goods again: on the first good, on the first page.
        keys("BO");
        expectOnGood(0);
        keys(c.keys);
        expectOnGood(c.good);
        EXPECT_FALSE(buyFlag());
    }
    EXPECT_TRUE(server.expectNothing()) << "moving asks for nothing";
}

TEST_P(ShopModeKeys, TheBuyWindowsPriceOptionsBuyingAndClosingIt) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(8);
    keys("RRRRRR");
    ASSERT_NO_FATAL_FAILURE(buyWindow(207, 3));
    EXPECT_EQ(1, stb().m_SelectIndex);
    EXPECT_EQ((std::vector<std::string>{"sceneNewShop_showBuyCheckBox0", "sceneNewShop_showBuyCheckBox1",
                                        "sceneNewShop_showBuyCheckBox2"}),
              stb().m_FocusTable[2]);
    auto* group = h.findAs<XoUICheckBoxGroup>("SceneShop_BuyItemInformation");
    ASSERT_NE(nullptr, group);
    struct Case {
        const char* keys;
        int option;
    } cases[] = {{"D", 2}, {"DD", 3}, {"DDD", 3}, {"U", 1}, {"DU", 1}, {"LR", 1}, {"DLR", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        stb().focusIndex(1);
        group->setCheckIndex(0);
        keys(c.keys);
        EXPECT_EQ(c.option, stb().m_SelectIndex);
        EXPECT_EQ(c.option - 1, group->getCheckIndex());
        EXPECT_EQ(3, group->getCheckBoxCount()) << "the ring is none of the group's boxes";
        expectRingOn("sceneNewShop_showBuyCheckBox" + std::to_string(c.option - 1), TShopKeys::kScale);
        EXPECT_TRUE(buyFlag());
    }

    // OK buys with the chosen option; the focus returns to the first good on the first page.
    stb().focusIndex(1);
    keys("DO");
    auto buy = server.expect(P::MAIN_TRATE, P::TRATE_BuyItems);
    ASSERT_TRUE(buy) << server.lastError();
    EXPECT_EQ(901, read<TMessage::TRATE_BuyItems>(*buy).itemPriceId) << "the second option's price";
    EXPECT_FALSE(buyFlag());
    EXPECT_EQ(goods(8), stb().m_FocusTable[2]);
    expectOnGood(0);
    // The purchase's reply is the client-wide processor's.
    TProtocolProcessorGlobal::getInstance().regAll();
    server.push(bought(true));
    frames();
    EXPECT_FALSE(visible(TSceneNewShop::kBuyLayoutName)) << "the purchase's reply closes the window";
    keys("R");
    expectOnGood(1);

    // BACK closes the window instead, asking nothing; the shop stays.
    keys("RRRRR");
    ASSERT_NO_FATAL_FAILURE(buyWindow(207, 2));
    keys("D");
    keys("B");
    EXPECT_FALSE(visible(TSceneNewShop::kBuyLayoutName));
    EXPECT_FALSE(buyFlag());
    EXPECT_EQ(goods(8), stb().m_FocusTable[2]);
    expectOnGood(0);
    EXPECT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_TRUE(server.expectNothing()) << "a close sends nothing";
    keys("DR");
    expectOnGood(4);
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
    EXPECT_TRUE(stb().m_FocusTable[2].empty());
    keys("RDO");
    EXPECT_FALSE(buyFlag()) << "no good, no buy window";
    EXPECT_TRUE(server.expectNothing());
    keys("B");
    EXPECT_FALSE(stb().m_LockSelectState);
    EXPECT_EQ(kShopTab, focused());
    EXPECT_TRUE(onScreen());
}

TEST_P(ShopModeKeys, BackLeavesTheGoodsThenTheShopAndPackageLeadsToTheBackpack) {
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(8);
    keys("RRRRRR");
    struct Case {
        const char* keys;
        const char* focus;
        bool top;
        bool locked;
    } steps[] = {
        {"B", kShopTab, false, false},  // out of the goods to the shop's tab
        {"L", kShopTab, false, false},  // the shop has one tab
        {"R", kShopTab, false, false},
        {"U", "store", true, false},
        {"UL", "store", true, false},
        {"R", "package", true, false},
        {"L", "store", true, false},
        {"D", kShopTab, false, false},
        {"O", "SceneNewShopTableItemCheckbox0", false, true},  // into the goods again, on the first
    };
    for (const Case& s : steps) {
        SCOPED_TRACE(s.keys);
        keys(s.keys);
        EXPECT_EQ(s.focus, focused());
        EXPECT_EQ(s.top, stb().m_Save_Top_Select_flag);
        EXPECT_EQ(!s.top, stb().m_Save_Bottom_Select_flag);
        EXPECT_EQ(s.locked, stb().m_LockSelectState);
        expectRingOn(s.focus, TShopKeys::kScale);
        EXPECT_TRUE(onScreen());
    }
    EXPECT_EQ(0, pagerPage());
    EXPECT_TRUE(server.expectNothing()) << "the shop's one tab was never asked again";

    // OK on "package": the personal centre again, on the backpack, out of shop mode.
    keys("BURO");
    frames();
    ASSERT_TRUE(onScreen());
    EXPECT_EQ(TScenePersonalPack::MENU_PACK, pack().m_chooseMenuIndex);
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList)) << server.lastError();
    EXPECT_FALSE(shopMode());
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_EQ(kMenu, stb().m_FocusTable[1]);
    answerList(items(3));
    keys("R");
    EXPECT_EQ(1, pack().m_currentItemIdx) << "the backpack's grid takes the keys";

    // Back out of the goods, then back on the shop's tab closes the shop: the centre stays, and back leaves it.
    replaceScene("SceneSample");
    frames();
    ASSERT_NO_FATAL_FAILURE(openShop());
    goodsArrive(8);
    keys("BB");
    h.advance(1);
    ASSERT_TRUE(onScreen());
    keys("B");
    h.advance(1);
    EXPECT_FALSE(onScreen());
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

    // Back leaves the goods, then the shop: the personal centre again, its tab row on the shop.
    keys("B");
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
    keys("BDB");
    h.advance(1);
    ASSERT_TRUE(onScreen());
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    keys("B");
    h.advance(1);
    EXPECT_FALSE(onScreen());
}
