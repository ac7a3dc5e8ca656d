// The earlier shop screen against the scripted server: its own layouts of the
// goods list and price replies, the two-level menu over six goods types, the
// grid and its pages, the chosen good with its scrolling description lines,
// the buy window's options, buying with the totals after, and the two shop
// screens' readers meeting each other's bodies without harm.
#include <gtest/gtest.h>

#include "core/SceneFunctions.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "economy/TProtocolProcessorSceneShop.h"
#include "economy/TSceneNewShop.h"
#include "economy/TSceneShop.h"
#include "mail/TSceneSendAndDemand.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIPageContainer.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
// The client's list, price and buy requests are all awaited under this main id; the sub id tells
// them apart.
constexpr int kMain = TProtocol::MAIN_TRATE;

// A default good costs 1200 gold with its rebate price equal to its floor price, so it shows as
// not reduced and without a sale label. A test then changes one field to bring out one mark.
struct Good {
    int id;
    int payType = 1;  // 0 diamonds, 1 gold
    int floorPrice = 1200;
    int rebatePrice = 1200;
    int saleStatus = 0;
    std::string desc = "短说明";
};

// The earlier screen's layout of the goods list.
TMessage::TRATE_GetShopListOk_Earlier earlierList(int type, const std::vector<Good>& goods) {
    // The message holds the list as parallel columns: entry i of each vector belongs to the same
    // good, so the loop must push once to each column per good. An empty list gives a reply with
    // its type and empty columns.
    XoVectorInt ids, sex, floor, pay, rebate, status;
    XoVectorString names, icons, d1, d2, d3;
    for (const Good& g : goods) {
        ids.push(g.id), sex.push(0), floor.push(g.floorPrice), pay.push(g.payType), rebate.push(g.rebatePrice);
        // The name is made from the id, which lets a test recognise a good on screen: id 201 reads
        // 商品201.
        status.push(g.saleStatus), names.push("商品" + std::to_string(g.id));
        icons.push("shopitems/g" + std::to_string(g.id) + ".png"), d1.push(g.desc), d2.push("第二行"),
            d3.push("第三行");
    }
    return TMessage::TRATE_GetShopListOk_Earlier{.shopType = type,
                                                 .itemId = ids,
                                                 .name = names,
                                                 .icon = icons,
                                                 .desc = d1,
                                                 .desc2 = d2,
                                                 .desc3 = d3,
                                                 .sex = sex,
                                                 .floorPrice = floor,
                                                 .payType = pay,
                                                 .rebatePrice = rebate,
                                                 .saleStatus = status};
}
// The server's layout (the shop overlay's) of the same list.
TMessage::TRATE_GetShopListOk serverList(int type, const std::vector<Good>& goods) {
    // This layout has a single description column where the earlier one has three, and adds
    // rebateNum and headType at the end. The goods are the same, so a reader that takes the wrong
    // layout would be noticed by its result.
    XoVectorInt ids, sex, floor, pay, rebate, status, num, head;
    XoVectorString names, icons, descs;
    for (const Good& g : goods) {
        ids.push(g.id), sex.push(0), floor.push(g.floorPrice), pay.push(g.payType), rebate.push(g.rebatePrice);
        status.push(g.saleStatus), num.push(0), head.push(1), names.push("商品" + std::to_string(g.id));
        icons.push("shopitems/g" + std::to_string(g.id) + ".png"), descs.push(g.desc);
    }
    return TMessage::TRATE_GetShopListOk{.shopType = type,
                                         .itemId = ids,
                                         .name = names,
                                         .icon = icons,
                                         .desc = descs,
                                         .sex = sex,
                                         .floorPrice = floor,
                                         .payType = pay,
                                         .rebatePrice = rebate,
                                         .saleStatus = status,
                                         .rebateNum = num,
                                         .headType = head};
}
// Ids run on from firstId: goods(7) gives 201 to 207 and goods(5, 500) gives 500 to 504. A test
// gives its second list another firstId so that the names on screen tell which list is shown.
std::vector<Good> goods(int n, int firstId = 201) {
    std::vector<Good> v;
    for (int i = 0; i < n; ++i) v.push_back(Good{firstId + i});
    return v;
}
// The earlier screen's layout of the price options: n options of price ids 71.. .
TMessage::TRATE_GetItemPriceOk_Earlier earlierPrices(int itemId, int n) {
    TMessage::TRATE_GetItemPriceOk_Earlier m{.shopItemId = itemId, .vipTipMsg = "开通会员享折扣"};
    // Each option's values follow from k: option 0 is price id 71, one item for 10, cost type 0;
    // option 1 is price id 72, two items for 20, cost type 1. A checked option can therefore be
    // recognised by the price id in the buy request.
    for (int k = 0; k < n; ++k) {
        m.priceId.push(71 + k), m.costUseMsg.push("花费" + std::to_string(10 * (k + 1)) + "钻石");
        m.rebateMsg.push("会员九折"), m.costType.push(k % 2), m.itemNum.push(k + 1), m.itemPrice.push(10 * (k + 1));
    }
    return m;
}

// Tests start on the shop screen with the props list asked for but not yet answered, and supply it
// themselves through list(). They call the screen's handlers directly, or press keys, and then
// look at the request that reached the scripted server and at the elements on screen.
class EarlierShop : public LoginFixture {
protected:
    void SetUp() override {
        loginToRole(RoleLogin());
        // Chat channel changes are not part of these scripts, so the server is told to pass them
        // over before the screen is opened.
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        replaceScene("SceneShop");
        h.frame();
        ASSERT_EQ("SceneShop", running());
        EXPECT_FALSE(loadingShown()) << "the first list is asked without the loading box";
        // This also takes the screen's first request off the server's queue; left there, it would
        // be met by the next askedType() or expectNothing().
        ASSERT_EQ(TSceneShop::TYPE_PROPS, askedType());
    }
    TSceneShop& shop() { return TSceneShop::getInstance(); }
    // Runs a frame so that the request can go out, then takes it from the server and returns the
    // goods type it names, or 0 if none came. Since the request is consumed, call it once for each
    // list expected.
    int askedType() {
        h.frame();
        auto m = server.expect(kMain, TProtocol::TRATE_GetShopList);
        return m ? read<TMessage::TRATE_GetShopList>(*m).shopType : 0;
    }
    // Answers with the earlier layout and runs two frames, so that the reply is handled and the
    // grid stands before the caller looks at it. The type need not be the one shown or asked for.
    void list(int type, const std::vector<Good>& g) {
        server.pushLayout(earlierList(type, g));
        h.frame();
        h.frame();
    }
    template <class R>
    void pushLayout(const R& layout) {
        // Sends a body in the earlier screen's own layout; the server's usual records go through
        // push() instead.
        server.pushLayout(layout);
        h.frame();
        h.frame();
    }
    // The number is the good's index in the whole list, not its place on the page, so cell(6) is
    // the first cell of the second page. The result is null while the page holding it is not
    // built.
    XoUIElement* cell(int i) { return h.find("SceneShop_ItemButton" + std::to_string(i)); }
    // Every cell uses the same element names, so the search must start at one cell rather than at
    // the screen. A missing label gives "(none)", which differs from a label with empty text.
    std::string in(XoUIElement* root, const char* name) {
        auto* l = XoUIElement::castTo<XoUILabelTTF>(findChildElement(root, name));
        return l ? l->getText() : "(none)";
    }
    // False means either hidden or absent, so a false result alone does not prove that the element
    // was built.
    bool shownIn(XoUIElement* root, const char* name) {
        XoUIElement* e = findChildElement(root, name);
        return e && e->isVisible();
    }
    // The handler receives just the cell's background element and has to find the index from it.
    // The cell must be built at this moment, which in a long list means that its page is near the
    // view.
    void choose(int index) { shop().onChooseItem(findChildElement(cell(index), "SceneShop_ItemBg")); }
    // Presses buy for the chosen good and returns the item id in the price request, or 0 if none
    // came. The loading box then stays up until a price reply in the earlier layout arrives.
    int askedPrice() {
        shop().onBuyItem(nullptr);
        h.frame();
        auto m = server.expect(kMain, TProtocol::TRATE_GetItemPrice);
        return m ? read<TMessage::TRATE_GetItemPrice>(*m).shopItemId : 0;
    }
};
}  // namespace

TEST_F(EarlierShop, SevenGoodsGiveTwoPagesAndTheFirstIsChosen) {
    // Six cells fill a page, so seven goods are the smallest full page with one left over: the
    // second page holds cell 6 alone, and there are two page dots.
    std::vector<Good> g = goods(7);
    g[1].rebatePrice = 900;  // reduced
    g[2].saleStatus = 1;     // discount label
    g[3].saleStatus = 2;     // hot label
    g[4].payType = 0;        // diamonds
    list(TSceneShop::TYPE_PROPS, g);
    auto* pager = h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab");
    ASSERT_NE(nullptr, pager);
    EXPECT_EQ(2, pager->getPageCount());
    ASSERT_NE(nullptr, cell(6));
    EXPECT_EQ(h.find("SceneShop_ShowItemTab1"), cell(6)->getParent());
    EXPECT_EQ(1u, h.find("SceneShop_ShowItemTab1")->getChildrenCount());
    EXPECT_EQ(2u, h.find("SceneShop_ShowItemTabPos")->getChildrenCount());
    EXPECT_EQ("ui/common/ico_page_sel.png", h.find("SceneShop_ShowItemTabPos0")->getFile());
    // Three across, top row first.
    EXPECT_EQ((XoPoint{0.833, 0.75}), cell(2)->getRelativePosition());
    // Cell i stands in column i % 3 and row i / 3. Cell 2 is in the last column at 5/6 of the
    // width in the upper row; cell 3 wraps to 1/6 in the lower row.
    EXPECT_EQ((XoPoint{0.167, 0.25}), cell(3)->getRelativePosition());
    struct Case {
        // The price column is the floor price with a thousands separator. It stays at 1,200 for
        // good 1, whose lower rebate price of 900 appears in a second label beside the discount
        // mark.
        int i;
        const char* price;
        bool reduced;
        const char* sale;  // "" hidden
        const char* currency;
    } cases[] = {
        {0, "1,200", false, "", "ui/common/gold.png"},
        {1, "1,200", true, "", "ui/common/gold.png"},
        {2, "1,200", false, "ui/shop/shop_label_5zhe.png", "ui/common/gold.png"},
        {3, "1,200", false, "ui/shop/shop_label_hot.png", "ui/common/gold.png"},
        {4, "1,200", false, "", "ui/common/tickets.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i);
        XoUIElement* e = cell(c.i);
        // A cell holds each of these elements twice, the second with "1" added to its name, and
        // both copies must show the same.
        for (const char* twin : {"", "1"}) {
            const std::string n(twin);
            EXPECT_EQ("商品" + std::to_string(201 + c.i), in(e, ("SceneShop_ItemName" + n).c_str()));
            EXPECT_EQ(c.price, in(e, ("SceneShop_ItemMoney" + n).c_str()));
            EXPECT_EQ(c.reduced, shownIn(e, ("SceneShop_ItemAfterMoney" + n).c_str()));
            EXPECT_EQ(c.reduced, shownIn(e, ("SceneShop_ItemDiscount" + n).c_str()));
            if (c.reduced) {
                EXPECT_EQ("900", in(e, ("SceneShop_ItemAfterMoney" + n).c_str()));
            }
            // An empty string's first character is zero, so a row with "" expects the sale label
            // to be hidden.
            EXPECT_EQ(*c.sale != 0, shownIn(e, ("SceneShop_ItemSaleStatus" + n).c_str()));
            EXPECT_EQ(c.currency, findChildElement(e, "SceneShop_ItemPayType" + n)->getFile());
        }
    }
    // Good 0 is chosen: its mark and the detail panel.
    EXPECT_EQ(0, shop().m_currentItemIdx);
    EXPECT_TRUE(shownIn(cell(0), "SceneShop_ItemSelPng"));
    EXPECT_TRUE(visible("SceneShop_NowItemContainer"));
    EXPECT_TRUE(visible("SceneShop_BuyButton"));
    EXPECT_EQ("商品201", label("SceneShop_NowItemName"));
    EXPECT_EQ("1,200", label("SceneShop_NowItemPrice"));
    EXPECT_EQ("短说明", label("SceneShop_NowItemIntroduce1"));
    EXPECT_EQ("第三行", label("SceneShop_NowItemIntroduce3"));
    choose(1);
    // The mark moves: choosing a good has to clear the one chosen before, or two cells would look
    // chosen.
    EXPECT_FALSE(shownIn(cell(0), "SceneShop_ItemSelPng"));
    EXPECT_TRUE(shownIn(cell(1), "SceneShop_ItemSelPng"));
    EXPECT_EQ("900", label("SceneShop_NowItemPrice")) << "the price charged";
    // The page callback is called by itself, without sliding, and must move the lit dot from the
    // first page to the second.
    shop().onPageContainerCallback(nullptr, 1);
    EXPECT_EQ("ui/common/ico_page_sel.png", h.find("SceneShop_ShowItemTabPos1")->getFile());
    EXPECT_EQ("ui/common/ico_page.png", h.find("SceneShop_ShowItemTabPos0")->getFile());
}

// A list longer than the reader keeps builds only the pages near the view; the
// chosen good is kept as its index while its page is dropped and built again
// (its mark shows on the new cell), and the price request names it.
TEST_F(EarlierShop, ALongListBuildsTheCellsNearTheViewAndTheChoiceSurvivesASlideAwayAndBack) {
    // A hundred rows more than the reader's limit are sent, and the list must come out cut to
    // exactly that limit, not refused as a whole.
    list(TSceneShop::TYPE_PROPS, goods((int)XoWire::kMaxListRows + 100));
    const int n = (int)XoWire::kMaxListRows;
    ASSERT_EQ(n, shop().shownList()->m_count);
    auto* pager = h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab");
    ASSERT_NE(nullptr, pager);
    // Division rounded up, so that a part-filled last page counts: with six cells a page, 12 goods
    // give 17 / 6 = 2 pages and 13 give 18 / 6 = 3.
    const int pages = (n + TSceneShop::kPageCells - 1) / TSceneShop::kPageCells;
    EXPECT_EQ(pages, pager->getPageCount());
    EXPECT_EQ(0u, h.find("SceneShop_ShowItemTabPos")->getChildrenCount()) << "too many pages for dots";
    // The pages built (of six cells at most): the one in view and its neighbours.
    auto pagesBuilt = [&] { return pager->getInnerContainer()->getChildrenCount(); };
    // The page in view and kSparePages on each side of it; at either end of the list fewer exist,
    // hence the comparison by at most.
    const size_t screenful = 2 * XoUIPageContainer::kSparePages + 1;
    EXPECT_LE(pagesBuilt(), screenful);
    choose(3);
    // The middle page is far enough from the first for cell 3 to be dropped. The slide takes 0.2
    // seconds, and the half second after it lets it finish and the pages be exchanged.
    pager->scrollToPage(pages / 2, 0.2);
    h.advance(0.5);
    EXPECT_EQ(nullptr, cell(3)) << "its page is dropped";
    EXPECT_EQ(3, shop().m_currentItemIdx) << "a turned page chooses nothing";
    EXPECT_LE(pagesBuilt(), screenful);
    pager->scrollToPage(0, 0.2);
    h.advance(0.5);
    ASSERT_NE(nullptr, cell(3));
    EXPECT_TRUE(shownIn(cell(3), "SceneShop_ItemSelPng"));
    EXPECT_FALSE(shownIn(cell(0), "SceneShop_ItemSelPng"));
    EXPECT_EQ("商品204", label("SceneShop_NowItemName"));
    // Index 3 is id 201 + 3 = 204. The request must come from the kept index, since the cell that
    // was clicked no longer exists.
    EXPECT_EQ(204, askedPrice());
    choose(1);
    // The mark to clear now sits on the rebuilt cell, so a pointer kept from the first choice
    // would not do here.
    EXPECT_FALSE(shownIn(cell(3), "SceneShop_ItemSelPng"));
    EXPECT_TRUE(shownIn(cell(1), "SceneShop_ItemSelPng"));
}

TEST_F(EarlierShop, AnEmptyListHidesTheDetailAndLeavesNoPage) {
    // The three goods come first so that there is a page, a choice and a detail panel for the
    // empty list to take away.
    list(TSceneShop::TYPE_PROPS, goods(3));
    list(TSceneShop::TYPE_PROPS, {});
    EXPECT_EQ(0, h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab")->getPageCount());
    EXPECT_EQ(0u, h.find("SceneShop_ShowItemTabPos")->getChildrenCount());
    EXPECT_FALSE(visible("SceneShop_NowItemContainer"));
    EXPECT_FALSE(visible("SceneShop_BuyButton"));
    // -1 stands for no good chosen; index 0 would point into an empty list.
    EXPECT_EQ(-1, shop().m_currentItemIdx);
}

TEST_F(EarlierShop, TheTwoMenusChooseAmongSixGoodsTypes) {
    list(TSceneShop::TYPE_PROPS, goods(2));
    struct Case {
        // The rows depend on their order. A type is asked for the first time it is shown and kept
        // afterwards, and each first-menu box returns to the second-menu box last checked under
        // it: goods goes back to TYPE_OTHER from the second row, figures to TYPE_VIP_FIGURE from
        // the fourth.
        const char* box;  // pressed: a second-menu box, or a first-menu box
        int type;
        bool asked;  // a list request with the loading box; else shown at once
    } cases[] = {
        {"SceneShop_ItemGroup1", TSceneShop::TYPE_CHARM, true},
        {"SceneShop_ItemGroup2", TSceneShop::TYPE_OTHER, true},
        {"SceneShop_ImageGroup2", TSceneShop::TYPE_BOSS_FIGURE, true},
        {"SceneShop_ImageGroup1", TSceneShop::TYPE_VIP_FIGURE, true},
        {"SceneShop_FirstaryGoods", TSceneShop::TYPE_OTHER, false},  // the goods menu's checked box
        {"SceneShop_ItemGroup0", TSceneShop::TYPE_PROPS, false},
        {"SceneShop_FirstaryFigures", TSceneShop::TYPE_VIP_FIGURE, false},
        {"SceneShop_ImageGroup0", TSceneShop::TYPE_FIGURE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        XoUIElement* box = h.find(c.box);
        ASSERT_NE(nullptr, box);
        // Calling the handler does not check the box as a press would, so the group is set first.
        // The later first-menu rows rely on that checked box to find their type.
        if (auto* group = XoUIElement::castTo<XoUICheckBoxGroup>(box->getParent()))
            group->select(static_cast<XoUICheckBox*>(box));
        if (std::string(c.box).find("Firstary") != std::string::npos)
            shop().onFirstaryMenu(box);
        else
            shop().onSecondaryMenu(box);
        EXPECT_EQ(c.type, shop().m_iShowType);
        h.frame();
        if (c.asked) {
            EXPECT_TRUE(loadingShown());
            EXPECT_EQ(c.type, askedType());
            // The id carries the type, 100 * type, so the name in the detail panel proves which
            // list is shown. The props list came before the loop with ids from 201, which is why
            // the name check treats it apart.
            list(c.type, goods(1, 100 * c.type));
            EXPECT_FALSE(loadingShown());
        } else {
            EXPECT_FALSE(loadingShown());
            // No request at all may go out: the list has to come from what the screen kept.
            EXPECT_TRUE(server.expectNothing());
        }
        EXPECT_EQ(c.type == TSceneShop::TYPE_PROPS ? "商品201" : "商品" + std::to_string(100 * c.type),
                  label("SceneShop_NowItemName"));
        // Figure pictures are shrunk to 180 / 384 = 0.46875 of their size, in the cell and in the
        // detail panel alike; goods pictures keep scale 1. The scale must be set back when the
        // menu changes from figures to goods.
        const double scale = shop().m_iFirstaryMenuIdx == TSceneShop::MENU_FIGURES ? 180.0 / 384.0 : 1;
        EXPECT_NEAR(scale, findChildElement(cell(0), "SceneShop_ItemPng")->getScale(), 1e-9);
        EXPECT_NEAR(scale, h.find("SceneShop_NowItemPng")->getScale(), 1e-9);
    }
}

TEST_F(EarlierShop, AListOfAnotherTypeIsKeptAndTheShownTypeStaysEmptyUntilItsOwnComes) {
    // The charm request is left unanswered while a list of another type arrives, as happens when
    // the player changes menus faster than the server replies.
    shop().onSecondaryMenu(h.find("SceneShop_ItemGroup1"));  // charm items asked
    ASSERT_EQ(TSceneShop::TYPE_CHARM, askedType());
    list(TSceneShop::TYPE_OTHER, goods(2, 300));
    EXPECT_EQ(nullptr, cell(0)) << "nothing of the charm items yet";
    EXPECT_TRUE(shop().m_ItemTable->count(TSceneShop::TYPE_OTHER));
    shop().onSecondaryMenu(h.find("SceneShop_ItemGroup2"));
    EXPECT_TRUE(server.expectNothing()) << "kept";
    EXPECT_EQ("商品300", label("SceneShop_NowItemName"));
}

TEST_F(EarlierShop, ALongDescriptionWaitsThenScrollsAndAShortOneStaysStill) {
    std::vector<Good> g = goods(2);
    // Sixty wide letters are more than the line can hold, while the default text fits; the width
    // decides whether a line scrolls.
    g[1].desc = std::string(60, 'W');
    list(TSceneShop::TYPE_PROPS, g);
    auto* line = h.findAs<XoUILabelTTF>("SceneShop_NowItemIntroduce1");
    ASSERT_NE(nullptr, line);
    const XoPoint rest = line->getRelativePosition();
    h.advance(5);
    EXPECT_EQ(rest, line->getRelativePosition()) << "short";
    EXPECT_EQ("短说明", line->getText());
    choose(1);
    // A scrolling line holds its text twice with a gap between, so the start follows on behind the
    // end as it moves.
    EXPECT_EQ(g[1].desc + "        " + g[1].desc, line->getText());
    // The wait ends somewhere between 2.9 and 3.9 seconds after the choice: at the first the line
    // is still at rest, at the second it has moved.
    h.advance(2.9);
    EXPECT_EQ(rest, line->getRelativePosition()) << "the first wait";
    h.advance(1);
    EXPECT_LT(line->getRelativePosition().x, rest.x) << "moving left";
    choose(0);
    EXPECT_EQ(rest, line->getRelativePosition()) << "a new text stops the scroll";
    // Five seconds is longer than the first wait, so a scroll left running from the long text
    // would show here.
    h.advance(5);
    EXPECT_EQ(rest, line->getRelativePosition());
}

TEST_F(EarlierShop, TheBuyWindowsOptionsBuyingAndTheTotalsAfter) {
    std::vector<Good> g = goods(1);
    // With a floor price of 1200 and a rebate price of 1000, the window's 1000 shows that it takes
    // the price charged.
    g[0].rebatePrice = 1000;
    list(TSceneShop::TYPE_PROPS, g);
    // One to four options stand where their count puts them.
    struct Layout {
        // The heights are relative to the window's option area, and they depend on the count:
        // option 0 stands at 0.54 when alone but at 0.74 when there are two. The second height is
        // unused for one option.
        int options;
        double first, second;  // cost lines of options 0 and 1
    } layouts[] = {{1, 0.54, 0}, {2, 0.74, 0.38}, {3, 0.88, 0.54}, {4, 0.925, 0.675}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.options);
        // The prices are asked again at each opening; none are kept from the pass before.
        ASSERT_EQ(201, askedPrice());
        EXPECT_TRUE(loadingShown());
        pushLayout(earlierPrices(201, l.options));
        EXPECT_FALSE(loadingShown());
        EXPECT_TRUE(visible("SceneShop_ShowBuy"));
        EXPECT_EQ("1000", label("SceneShop_BuyItemPrice")) << "without separators";
        EXPECT_EQ("开通会员享折扣", label("SceneShop_ItemVipTip"));
        auto* group = h.findAs<XoUICheckBoxGroup>("SceneShop_BuyItemInformation");
        // The reply must replace the options of the pass before, not add to them, and put the
        // check back on the first.
        ASSERT_EQ(l.options, group->getCheckBoxCount());
        EXPECT_EQ(0, group->getCheckIndex());
        EXPECT_NEAR(l.first, h.find("SceneShop_BuyItemCost0")->getRelativePosition().y, 1e-9);
        if (l.options > 1) {
            EXPECT_NEAR(l.second, h.find("SceneShop_BuyItemCost1")->getRelativePosition().y, 1e-9);
        }
        EXPECT_EQ("花费10钻石", label("SceneShop_BuyItemCost0"));
        EXPECT_EQ((XoColor{255, 255, 0}), h.findAs<XoUILabelTTF>("SceneShop_BuyItemRebate0")->getFontColor());
        shop().onCloseShowBuy(nullptr);
        EXPECT_FALSE(visible("SceneShop_ShowBuy"));
    }
    ASSERT_EQ(201, askedPrice());
    pushLayout(earlierPrices(201, 2));
    struct Buy {
        // The rows run on from one another, since each leaves its totals in the player's record
        // for the next.
        int option, priceId;
        bool ok;
        int costType;
        int tickets, gold;  // after
    } buys[] = {
        {1, 72, true, 2, 50, 800},   // gold
        {0, 71, true, 1, 30, 800},   // diamonds
        {0, 71, false, 1, 30, 800},  // refused: unchanged
    };
    for (const auto& b : buys) {
        SCOPED_TRACE(b.priceId);
        h.findAs<XoUICheckBoxGroup>("SceneShop_BuyItemInformation")->setCheckIndex(b.option);
        shop().onBuyItemSure(nullptr);
        h.frame();
        auto m = server.expect(kMain, TProtocol::TRATE_BuyItems);
        ASSERT_TRUE(m);
        const auto buyItems = read<TMessage::TRATE_BuyItems>(*m);
        EXPECT_EQ(201, buyItems.itemId);
        EXPECT_EQ(b.priceId, buyItems.itemPriceId);
        EXPECT_TRUE(loadingShown());
        // costTicks and costGold carry the totals after the purchase, not amounts to subtract, and
        // costType tells which one to take over. The first row has type 2, so gold becomes 800
        // while the diamonds stay at 50 although the reply says 30; the second, type 1, then sets
        // them to 30.
        push(TMessage::TRATE_BuyItemsResult{.buyResult = b.ok,
                                            .content = b.ok ? "购买成功" : "余额不足",
                                            .costTicks = 30,
                                            .costGold = 800,
                                            .costType = b.costType,
                                            .shopItemId = 201});
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(b.tickets, player().playerTickets);
        EXPECT_EQ(b.gold, player().playerGold);
        EXPECT_EQ(b.ok ? "购买成功" : "余额不足", boxText("MsgBoxAutoDisappear").value_or(""));
        EXPECT_TRUE(visible("SceneShop_ShowBuy")) << "the window stays open";
        // Lets the passing tip disappear, so that the next pass reads its own text and not this
        // one's.
        h.advance(5);
    }
    // Giving opens the give/ask pop-up over the screen with the chosen option.
    shop().onGiveGift(nullptr);
    h.frame();
    EXPECT_NE(nullptr, h.find("QmContainerSendAndDemand"));
}

TEST_F(EarlierShop, TheTopBarsCloseGoesToTheHubAndLateRepliesAreNotRead) {
    list(TSceneShop::TYPE_PROPS, goods(1));
    ASSERT_NE(nullptr, h.find("LayerTopInfoStyle1"));
    // Going to the hub may ask for its state, which this script does not answer.
    server.ignore(TProtocol::MAIN_SYSTEM, TProtocol::SYSTEM_GetIslandState);
    shop().onBack();
    h.frame();
    h.frame();
    EXPECT_EQ("SceneIsland", running());
    EXPECT_EQ(nullptr, shop().m_Root);
    EXPECT_TRUE(TProtocolProcessorSceneShop::getInstance().processorList.empty()) << "its handlers went";
    // The screen and its handlers are gone when this list arrives. A reply that nobody reads must
    // not end the connection.
    server.pushLayout(earlierList(TSceneShop::TYPE_PROPS, goods(1)));
    h.frame();
    h.frame();
    EXPECT_TRUE(net().isConnected());
}

// The server sends the overlay's layout; the earlier screen's readers pass its
// bodies over (and the overlay's readers the earlier layout's), the connection
// stays open and nothing is misread.
TEST_F(EarlierShop, EachShopsReadersMeetTheOtherLayoutsBodiesWithoutHarm) {
    list(TSceneShop::TYPE_PROPS, goods(2));
    // The same message and goods type but the overlay's layout, with five goods from 500. Had it
    // been read, the count would be 5 and the detail would show 商品500.
    push(serverList(TSceneShop::TYPE_PROPS, goods(5, 500)));
    EXPECT_TRUE(net().isConnected());
    EXPECT_EQ(2, shop().m_ItemTable->at(TSceneShop::TYPE_PROPS).m_count) << "the server's layout is not read";
    EXPECT_EQ("商品201", label("SceneShop_NowItemName"));
    EXPECT_EQ(0, h.logCount("shape: ")) << "nothing read against another layout";
    // The same with the price options.
    ASSERT_EQ(201, askedPrice());
    push(TMessage::TRATE_GetItemPriceOk{.shopItemId = 201,
                                        .tipMsg = "会员",
                                        .shopType = 1,
                                        .costType = {1},
                                        .priceId = {81},
                                        .itemNum = {1},
                                        .itemPrice = {10},
                                        .rebatePrice = {10}});
    EXPECT_FALSE(visible("SceneShop_ShowBuy"));
    EXPECT_TRUE(net().isConnected());
    // The body passed over must not use up the waiting request: the proper layout, coming later,
    // still opens the window.
    pushLayout(earlierPrices(201, 1));
    EXPECT_TRUE(visible("SceneShop_ShowBuy"));

    // The overlay opened over this screen reads the server's layout, and only that.
    TSceneNewShop::getInstance().createNewShopContainer(nullptr);
    h.frame();
    h.frame();
    // The overlay asks for its own list even though the screen beneath already holds one.
    ASSERT_TRUE(server.expect(kMain, TProtocol::TRATE_GetShopList));
    push(serverList(2, goods(5, 500)));
    ASSERT_TRUE(TSceneNewShop::getInstance().shownList());
    EXPECT_EQ(5, TSceneNewShop::getInstance().shownList()->m_count);
    EXPECT_EQ(2, shop().m_ItemTable->at(TSceneShop::TYPE_PROPS).m_count);
    // Both screens' readers are now registered together. A list in the earlier layout must change
    // the screen beneath from 2 goods to 3 and leave the overlay at its 5, starting with 商品500.
    list(TSceneShop::TYPE_PROPS, goods(3, 700));
    EXPECT_EQ(3, shop().m_ItemTable->at(TSceneShop::TYPE_PROPS).m_count);
    EXPECT_EQ(5, TSceneNewShop::getInstance().shownList()->m_count) << "the earlier layout is not read by the overlay";
    EXPECT_EQ("商品500", TSceneNewShop::getInstance().shownList()->m_name[0]);
    EXPECT_TRUE(net().isConnected());
    EXPECT_EQ(0, h.logCount("shape: "));
}

TEST_F(EarlierShop, TheBuyWindowTakesTheKeysOkBuysAndBackClosesItThenLeaves) {
    list(TSceneShop::TYPE_PROPS, goods(5));
    ASSERT_EQ(201, askedPrice());
    pushLayout(earlierPrices(201, 2));
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    EXPECT_EQ("SceneShop_BuyItemSure", stb.m_ElementFlag.value_or("")) << "the ring starts on the buy button";
    expectRingOn(h, "SceneShop_BuyItemSure", 1);
    // The arrows stay in the window: the good chosen behind it stays.
    // The arrows walk the window's buttons and options: the give button, the
    // second option, which OK checks, then back down to the buy button.
    struct Step {
        // The focus expected after each key. OK on an option checks it and leaves the focus there,
        // so the way back to the buy button takes two more arrows, down and then left.
        int key;
        const char* focused;
    } steps[] = {{KEY_RIGHT, "SceneShop_BuyItemGive"},
                 {KEY_UP, "SceneShop_BuyItemInformation1"},
                 {KEY_OK, "SceneShop_BuyItemInformation1"},
                 {KEY_DOWN, "SceneShop_BuyItemGive"},
                 {KEY_LEFT, "SceneShop_BuyItemSure"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.focused);
        step.key == KEY_OK ? h.keyOk() : h.keyArrow(step.key);
        EXPECT_EQ(step.focused, stb.m_ElementFlag.value_or(""));
        // The ring must be on the same element as the focus flag after every step, as the flag
        // alone does not show what the player sees.
        expectRingOn(h, step.focused, 1);
    }
    EXPECT_EQ(0, shop().m_currentItemIdx) << "the good chosen behind the window stays";
    EXPECT_EQ(1, h.findAs<XoUICheckBoxGroup>("SceneShop_BuyItemInformation")->getCheckIndex());
    // The focus is back on the buy button, so this OK sends the purchase. The checked option 1
    // must give price id 71 + 1 = 72, not the 71 that is checked when the window opens.
    h.keyOk();
    h.frame();
    auto m = server.expect(kMain, TProtocol::TRATE_BuyItems);
    ASSERT_TRUE(m) << server.lastError();
    const auto buy = read<TMessage::TRATE_BuyItems>(*m);
    EXPECT_EQ(201, buy.itemId);
    EXPECT_EQ(72, buy.itemPriceId) << "the option checked";
    push(TMessage::TRATE_BuyItemsResult{
        .buyResult = true, .content = "购买成功", .costTicks = 30, .costGold = 800, .costType = 1, .shopItemId = 201});
    // The purchase leaves the window open, so back has two layers to go through: the first press
    // may close just the window, and the second leaves the screen.
    h.keyBack();
    h.frame();
    EXPECT_FALSE(h.find("SceneShop_ShowBuy")->isVisible()) << "back closed the window";
    EXPECT_EQ("SceneShop", running());
    h.keyBack();
    h.advance(0.3);
    EXPECT_EQ("SceneIsland", running()) << "back again leaves for the hub";
}
