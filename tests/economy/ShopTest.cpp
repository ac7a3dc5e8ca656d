// The shop overlay against the scripted server: the goods lists and their
// pages, the price row, the buy window and its options, buying with enough
// and too little money and the totals after it, the figure question, giving
// to a friend, the lone buy window, and the focus state the hosts' keys use.
#include <gtest/gtest.h>

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TModuleSwitchs.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "economy/TBuyItem.h"
#include "economy/TProtocolProcessorSceneNewShop.h"
#include "economy/TSceneNewShop.h"
#include "economy/TShopKeys.h"
#include "hub/TSceneIslandNew.h"
#include "mail/TSceneSendAndDemand.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIPageContainer.h"
#include "progress/TScenePersonalPack.h"
#include "testkit/LayoutFaults.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
// The shop requests and replies in these tests travel under this main command. The hub's own
// traffic uses other ones (task, mail, lottery, gift), so a test can ignore those without hiding a
// shop message.
constexpr int kMain = TProtocol::MAIN_TRATE;

// One good of a list reply.
struct Good {
    // Name, description and picture are derived from the id, so a test can tell from a label which
    // good is shown: 201 reads "商品201" and "说明201".
    int id;
    int payType = 1;  // 0 diamonds, 1 gold
    // Both prices default to the same value, which with saleStatus 0 makes a good sold at its
    // normal price. The cell shows rebatePrice as the price to pay and floorPrice as the struck
    // one.
    int floorPrice = 100;
    int rebatePrice = 100;
    // 0 is normal, 1 a discount with the old price struck out, 2 a hot good, which has a label but
    // no struck price.
    int saleStatus = 0;
    // Picks the discount label when saleStatus is 1: 8 gives shop_label_8zhe.png, 9 gives
    // shop_label_9zhe.png.
    int rebateNum = 0;
    // Matters for head images: in these tests 0 is the logged-in player's sex, and 1 the other,
    // which brings up a question before the purchase.
    int sex = 0;
    // Kind of a head image: 1 ordinary, 2 vip. Props carry it too, but their cells show no label
    // for it.
    int headType = 1;
};

// A good's picture: one of those the client ships, by its id.
std::string iconOf(int id) {
    // The remainder is the index, so 201 gives 1, the rose. Ids must not be negative, because a
    // negative remainder would read before the array.
    static const char* const kIcons[] = {"shopitems/horn.png", "shopitems/rose.png", "shopitems/chocolate.png",
                                         "shopitems/rename_pen.png"};
    return kIcons[id % 4];
}

// Turns goods into the reply's form, one array per property, where index i of each array describes
// the same good. An empty vector gives a valid reply with empty arrays, which is how the empty
// shop is tested.
TMessage::TRATE_GetShopListOk goodsList(int type, const std::vector<Good>& goods) {
    XoVectorInt ids, sex, floor, pay, rebate, status, num, head;
    XoVectorString names, icons, descs;
    for (const Good& g : goods) {
        // Each good adds exactly one entry to each column. A column missed here would be shorter
        // than the others and shift the values of the goods after it.
        ids.push(g.id), sex.push(g.sex), floor.push(g.floorPrice), pay.push(g.payType);
        rebate.push(g.rebatePrice), status.push(g.saleStatus), num.push(g.rebateNum), head.push(g.headType);
        names.push("商品" + std::to_string(g.id));
        icons.push(iconOf(g.id));
        descs.push("说明" + std::to_string(g.id));
    }
    // Designated initializers must keep the order in which the message declares its fields, so a
    // new field goes in at its declared place.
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

// Makes n goods with consecutive ids and default properties: goods(2, 301) gives 301 and 302,
// goods(0) an empty list. With the default first id, the good at list index i has id 201 + i,
// which the label checks rely on.
std::vector<Good> goods(int n, int firstId = 201) {
    std::vector<Good> v;
    for (int i = 0; i < n; ++i) v.push_back(Good{firstId + i});
    return v;
}

// One price option.
struct Option {
    // 0 is diamonds and 1 gold, as for a good's payType. The purchase result numbers its
    // currencies differently: there 1 is diamonds and 2 gold.
    int costType = 1;
    // The id the purchase request carries. It is not the option's position in the window; the
    // tests use ids such as 31 and 32 for positions 0 and 1 so that a mix-up shows.
    int priceId;
    // Days or pieces, depending on the reply's shopType. -1 stands for unlimited and is shown as
    // "永久" with no number.
    int itemNum;
    int itemPrice;
    // The row counts as discounted when this is below itemPrice: 800 and 640 show both prices, 300
    // and 300 only one.
    int rebatePrice;
};

// Builds the options of one good, again as parallel arrays, with row i of the window taken from
// index i. A shopType of 0 makes the counts read as days, 1 as pieces. The member hint is fixed,
// so one test can look for its text.
TMessage::TRATE_GetItemPriceOk priceReply(int itemId, int shopType, const std::vector<Option>& options) {
    XoVectorInt cost, ids, nums, prices, rebates;
    for (const Option& o : options)
        cost.push(o.costType), ids.push(o.priceId), nums.push(o.itemNum), prices.push(o.itemPrice),
            rebates.push(o.rebatePrice);
    return TMessage::TRATE_GetItemPriceOk{.shopItemId = itemId,
                                          .tipMsg = "会员购买八折",
                                          .shopType = shopType,
                                          .costType = cost,
                                          .priceId = ids,
                                          .itemNum = nums,
                                          .itemPrice = prices,
                                          .rebatePrice = rebates};
}

// The tickets and gold given here are the player's totals after the purchase, although the message
// calls them costs. A total of 0 leaves the player's amount as it was, which is how the failure
// replies are written.
TMessage::TRATE_BuyItemsOK buyResult(bool ok, const std::string& text, int tickets, int gold, int costType,
                                     int itemId) {
    return TMessage::TRATE_BuyItemsOK{.buyResult = ok,
                                      .content = text,
                                      .costTicks = tickets,
                                      .costGold = gold,
                                      .costType = costType,
                                      .shopItemId = itemId};
}

// Drives the shop through the same handlers its buttons use. A typical step calls a handler, runs
// a frame, reads the request from the scripted server, pushes the reply and then looks at the
// named elements. The scripted server queues what the client sent, so a request nobody reads would
// be met by the next expect or expectNothing.
class Shop : public LoginFixture {
protected:
    // Logs in, then swaps the hub for a plain screen, so the shop lies over something that sends
    // no requests and has no focus rows of its own. Tests that need the hub enter it themselves.
    void SetUp() override {
        loginToRole(role);
        // Chat channel changes are not part of the shop, and one arriving late would disturb the
        // checks that nothing was sent.
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        replaceScene("SceneSample", false);
        h.frame();
    }
    // A singleton, so the same object serves each test in the process and its state lasts until
    // something resets it, such as the overlay closing or the screen being replaced.
    TSceneNewShop& shop() { return TSceneNewShop::getInstance(); }
    // Opens the plain overlay: the props list is asked for.
    void open() {
        // Null means no caller to return to, and with no mode given the shop opens in MODE_SHOP.
        shop().createNewShopContainer(nullptr);
        h.frame();
        // A fatal assertion in a helper only leaves the helper. Callers therefore wrap open() in
        // ASSERT_NO_FATAL_FAILURE, or the test would go on without a shop.
        ASSERT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
        auto m = server.expect(kMain, TProtocol::TRATE_GetShopList);
        ASSERT_TRUE(m) << server.lastError();
        // Reading the request also takes it off the server's queue, so after open() a test can use
        // expectNothing to prove that a later action asked for nothing.
        EXPECT_EQ(TSceneNewShop::TYPE_PROPS, read<TMessage::TRATE_GetShopList>(*m).shopType);
    }
    // Delivers a list reply. The tests look at the cells right after it with no frame between, so
    // the shop has to fill its pages while handling the message.
    void list(int type, const std::vector<Good>& g) { push(goodsList(type, g)); }
    // Asks for the chosen good's options; returns the item id asked for.
    std::optional<int> askPrice() {
        // The buy button does not buy yet: it asks for the options of the chosen good, and the
        // window opens when they arrive.
        shop().onBuyItem(nullptr);
        h.frame();
        auto m = server.expect(kMain, TProtocol::TRATE_GetItemPrice);
        // A missing request comes back as nullopt, so ASSERT_EQ(201, askPrice()) fails both for a
        // wrong item and for no request at all.
        if (!m) return std::nullopt;
        return read<TMessage::TRATE_GetItemPrice>(*m).shopItemId;
    }
    // Returns the item id and the price id of the purchase request, in that order, or nullopt when
    // none was sent.
    std::optional<std::pair<int, int>> buySent() {
        auto m = server.expect(kMain, TProtocol::TRATE_BuyItems);
        if (!m) return std::nullopt;
        const auto buy = read<TMessage::TRATE_BuyItems>(*m);
        return std::make_pair(buy.itemId, buy.itemPriceId);
    }
    // Looked up by name at each call, so no pointer is kept across a reply that rebuilds the rows.
    // It is null when no buy window exists, and the callers dereference it unchecked.
    XoUICheckBoxGroup* options() const { return h.findAs<XoUICheckBoxGroup>("SceneShop_BuyItemInformation"); }
    // False means either unchecked or not built at all. A check that a cell is not selected proves
    // something only if the cell is known to exist.
    bool cellChecked(int i) const {
        auto* b = h.findAs<XoUICheckBox>("SceneNewShopTableItemCheckbox" + std::to_string(i));
        return b && b->isChecked();
    }
    std::string file(const std::string& name) const {
        XoUIElement* e = h.find(name);
        // A missing element gives "(none)", so a failed comparison tells it apart from an element
        // with a wrong picture.
        return e ? e->getFile() : "(none)";
    }
    // Searches below one parent. The option rows hold children with the same names, such as
    // "itemCount", so a search by name alone could not say which row it found.
    XoUIElement* in(const std::string& parent, const std::string& name) const {
        return findChildElement(h.find(parent), name);
    }
    // The login data with its default values. The purchase test counts on the login leaving the
    // player with 50 diamonds.
    RoleLogin role;
};
}  // namespace

TEST_F(Shop, OpeningAsksForThePropsAndTheListFillsPagesDotsAndTheFirstGood) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(TSceneNewShop::MODE_SHOP, shop().m_addType);
    // The loading mark spans the wait from request to reply, so it must be up here and gone once
    // the list has arrived.
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(visible("package"));
    EXPECT_EQ(1, shop().m_iFirstaryMenuIdx);
    EXPECT_NE(nullptr, h.find("SceneNewShop_groupItem1"));
    EXPECT_FALSE(visible(TSceneNewShop::kBuyLayoutName));
    // Seven goods are one more than a page holds, the smallest list that needs a second page and a
    // second dot.
    list(TSceneNewShop::TYPE_PROPS, goods(7));
    EXPECT_FALSE(loadingShown());
    auto* pager = h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab");
    ASSERT_NE(nullptr, pager);
    EXPECT_EQ(2, pager->getPageCount());
    EXPECT_EQ(2, h.findAs<XoUICheckBoxGroup>("dotGroup")->getCheckBoxCount());
    EXPECT_EQ(0, h.findAs<XoUICheckBoxGroup>("dotGroup")->getCheckIndex());
    // Cells by list index; tags are positions in their page.
    for (int i = 0; i < 7; ++i) {
        XoUIElement* cell = h.find("TableItem" + std::to_string(i));
        ASSERT_NE(nullptr, cell) << i;
        // The two tags differ on purpose: good 6 is the first cell of page 1, so its cell has tag
        // 0 while its checkbox has tag 6. The checkbox tag is the one that names the good in the
        // whole list.
        EXPECT_EQ(i % 6, cell->getTag());
        EXPECT_EQ(i, h.find("SceneNewShopTableItemCheckbox" + std::to_string(i))->getTag());
        EXPECT_EQ(i < 6 ? "tabPage0" : "tabPage1", cell->getParent()->getName());
    }
    // The second page holds one cell and is not padded to six.
    EXPECT_EQ(nullptr, h.find("TableItem7"));
    EXPECT_TRUE(visible("goodsBoard"));
    EXPECT_TRUE(visible("singleItemShow"));
    // The first good is chosen by the arrival of the list alone, without a press.
    EXPECT_EQ(0, shop().m_currentItemIdx);
    EXPECT_TRUE(cellChecked(0));
    EXPECT_EQ("商品201", label("SceneShop_NowItemName"));
    EXPECT_EQ("说明201", label("ItemDescripe"));
    EXPECT_EQ(iconOf(201), file("SceneShop_NowItemPng"));
    // Choosing a good already fills the buy window's name, though the window is still hidden.
    EXPECT_EQ("商品201", label("SceneShop_BuyItemName"));
    // The focus state the hosts' keys use.
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // Counts the goods of the whole list, not those of the page in view.
    EXPECT_EQ(7, stb.m_TotleItemNumber);
    EXPECT_TRUE(stb.m_LockSelectState);
    EXPECT_EQ("SceneNewShop_groupItem2", stb.m_Save_Bottom_Select_Index);
    EXPECT_TRUE(TScenePersonalPack::getInstance().m_ScenePersonalInfo_Select_Bottom_Flag);
    // Turning to page 1 chooses its first good and selects dot 1.
    shop().onPageChanged(1);
    // The first good of a page is the page number times six, so page 1 starts at index 6.
    EXPECT_EQ(6, shop().m_currentItemIdx);
    EXPECT_TRUE(cellChecked(6));
    EXPECT_FALSE(cellChecked(0));
    EXPECT_EQ(1, h.findAs<XoUICheckBoxGroup>("dotGroup")->getCheckIndex());
    // A cell's box chooses its good and serves as a push control.
    shop().onChooseItem(h.find("SceneNewShopTableItemCheckbox2"));
    // The choice may lie on another page than the last one: index 2 is on page 0, and its id is
    // 203.
    EXPECT_EQ(2, shop().m_currentItemIdx);
    EXPECT_EQ("商品203", label("SceneShop_NowItemName"));
}

TEST_F(Shop, AnEmptyListShowsNoPageAndASecondListReplacesTheFirst) {
    ASSERT_NO_FATAL_FAILURE(open());
    list(TSceneNewShop::TYPE_PROPS, {});
    // No goods means zero pages, not one blank page, and so no dots either.
    EXPECT_EQ(0, h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab")->getPageCount());
    EXPECT_EQ(0, h.findAs<XoUICheckBoxGroup>("dotGroup")->getCheckBoxCount());
    EXPECT_TRUE(TGlobal_Frame_Setting_STB::getInstance().m_LockSelectState);
    // Nothing is chosen, so the buy button asks for nothing.
    shop().onBuyItem(nullptr);
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    list(TSceneNewShop::TYPE_PROPS, goods(3));
    // The second list is shorter and has other ids, so a leftover third cell or an old name would
    // show that the first list was not cleared.
    list(TSceneNewShop::TYPE_PROPS, goods(2, 301));
    EXPECT_EQ(2, shop().shownList()->m_count);
    EXPECT_EQ("商品301", label("SceneShop_NowItemName"));
    EXPECT_EQ(nullptr, h.find("TableItem2"));
}

TEST_F(Shop, TheSelectedTabAgainSendsNothingAndAReceivedTabShowsWithoutARequest) {
    ASSERT_NO_FATAL_FAILURE(open());
    list(TSceneNewShop::TYPE_PROPS, goods(3));
    XoUIElement* tab1 = h.find("SceneNewShop_groupItem1");
    // Pressing the tab that is already shown must neither ask again nor raise the loading mark,
    // which no reply would take down.
    shop().onMenuGroup(tab1);
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_FALSE(loadingShown());
    // A tab built in code for another goods type: the first press asks, the second shows the stored list.
    XoUIElementPtr other = createRootElement("SceneNewShop_groupItem");
    // The tag decides which goods type the tab stands for; 2 leads to TYPE_CHARM below.
    other->setTag(2);
    shop().onMenuGroup(other.get());
    h.frame();
    auto m = server.expect(kMain, TProtocol::TRATE_GetShopList);
    ASSERT_TRUE(m);
    EXPECT_EQ(TSceneNewShop::TYPE_CHARM, read<TMessage::TRATE_GetShopList>(*m).shopType);
    list(TSceneNewShop::TYPE_CHARM, goods(2, 401));
    EXPECT_EQ("商品401", label("SceneShop_NowItemName"));
    // Each goods type keeps its own list once received. Going back and forth from here uses the
    // stored lists, so the shown type and name change with nothing sent.
    shop().onMenuGroup(tab1);
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ(TSceneNewShop::TYPE_PROPS, shop().m_iShowType);
    EXPECT_EQ("商品201", label("SceneShop_NowItemName"));
    shop().onMenuGroup(other.get());
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ("商品401", label("SceneShop_NowItemName"));
}

TEST_F(Shop, PriceRowsByCurrencySaleStatusAndHeadType) {
    ASSERT_NO_FATAL_FAILURE(open());
    struct Case {
        const char* name;
        // In the rows below the values are id, payType, floorPrice, rebatePrice, saleStatus and
        // rebateNum.
        Good good;
        const char* typePic;
        const char* price;
        bool exPrice;
        // The strike line grows with the old price, not the price paid: 999 takes 0.35 and 1000
        // takes 0.5, though the latter good sells for 900.
        double lineScale;
        const char* label;  // sale label, "" none
    } cases[] = {
        {"gold, normal", {201, 1, 1200, 1200, 0}, "ui/common/gold.png", "1,200", false, 0, ""},
        {"diamonds, discount below 1000",
         {202, 0, 999, 800, 1, 8},
         "ui/common/tickets.png",
         "800",
         true,
         0.35,
         "ui/shop/shop_label_8zhe.png"},
        {"discount at 1000",
         {203, 1, 1000, 900, 1, 9},
         "ui/common/gold.png",
         "900",
         true,
         0.5,
         "ui/shop/shop_label_9zhe.png"},
        {"hot", {204, 1, 50, 50, 2}, "ui/common/gold.png", "50", false, 0, "ui/shop/shop_label_hot.png"},
    };
    std::vector<Good> g;
    for (const auto& c : cases) g.push_back(c.good);
    // All cases go in one list, so case i is cell i. They fit on the first page; a longer table
    // would reach past its six cells.
    list(TSceneNewShop::TYPE_PROPS, g);
    for (int i = 0; i < (int)g.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        XoUIElement* cell = h.find("TableItem" + std::to_string(i));
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.typePic, findChildElement(cell, "typePic")->getFile());
        // The price to pay is rebatePrice with a thousands separator, as in "1,200"; the
        // discounted good with floorPrice 1000 shows "900".
        EXPECT_EQ(c.price, XoUIElement::castTo<XoUILabelTTF>(findChildElement(cell, "priceNum"))->getText());
        EXPECT_EQ(c.exPrice, findChildElement(cell, "exPrice")->isVisible());
        XoUIElement* line = findChildElement(cell, "priceLine");
        EXPECT_EQ(c.exPrice, line->isVisible());
        // Rows without a struck price hold 0 as a filler, so the scale is compared only where the
        // line is visible.
        if (c.exPrice) {
            EXPECT_DOUBLE_EQ(c.lineScale, line->getScaleX());
        }
        // The std::string makes this compare text; comparing the bare pointer with "" would
        // compare addresses.
        EXPECT_EQ(std::string(c.label) != "", findChildElement(cell, "discount")->isVisible());
        EXPECT_EQ(std::string(c.label) != "", findChildElement(cell, "discountBg")->isVisible());
        if (*c.label) {
            EXPECT_EQ(c.label, findChildElement(cell, "discount")->getFile());
        }
        // These goods have the default headType 1, so the label must depend on the goods type as
        // well as on headType.
        EXPECT_FALSE(findChildElement(cell, "figure")->isVisible()) << "not a head image";
    }
    // Head images: the ordinary label is hidden on the cell, the buy window shows every kind.
    list(TSceneNewShop::TYPE_HEAD, {Good{501, 1, 10, 10, 0, 0, 0, 1}, Good{502, 1, 10, 10, 0, 0, 0, 2}});
    // The props tab is still the one last asked for, yet the arriving head list takes over the
    // cells, which is why TableItem0 is now good 501.
    EXPECT_FALSE(findChildElement(h.find("TableItem0"), "figure")->isVisible());
    EXPECT_TRUE(findChildElement(h.find("TableItem1"), "figure")->isVisible());
    EXPECT_EQ("ui/shop/shop_label_vip.png", findChildElement(h.find("TableItem1"), "figure")->getFile());
    EXPECT_DOUBLE_EQ(0.6, findChildElement(h.find("TableItem0"), "itemPic")->getScale());
    EXPECT_TRUE(visible("SceneShop_BuyItemFigure"));
    // The same good 501 whose label is hidden on its cell shows the ordinary label here.
    EXPECT_EQ("ui/shop/shop_label_ordinary.png", file("SceneShop_BuyItemFigure"));
    // A head image's picture comes from its id and not from the reply's icon, which for 501 would
    // be the rose.
    EXPECT_EQ("headIcon/head501.png", file("SceneShop_NowItemPng"));
}

TEST_F(Shop, TheBuyWindowShowsItsOptionsInBandsWithOptionZeroSelected) {
    ASSERT_NO_FATAL_FAILURE(open());
    list(TSceneNewShop::TYPE_PROPS, goods(2));
    // The ids start at 201 and the first good is chosen by itself, so this is the id that must be
    // asked for.
    ASSERT_EQ(201, askPrice());
    EXPECT_TRUE(loadingShown());
    push(priceReply(201, 0,
                    {{1, 11, 30, 300, 300}, {1, 12, 90, 800, 640}, {1, 13, 180, 1500, 1500}, {0, 14, -1, 9000, 9000}}));
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(visible(TSceneNewShop::kBuyLayoutName));
    ASSERT_EQ(4, options()->getCheckBoxCount());
    EXPECT_EQ(0, options()->getCheckIndex());
    // Option 0 is selected without a press, so a price id is ready as soon as the window opens.
    EXPECT_EQ(11, shop().getIPriceId());
    struct Row {
        const char* count;
        const char* ex;
        bool discounted;
        const char* currency;
    } rows[] = {{"30天", "300", false, "金币"},
                {"90天", "800", true, "金币"},
                {"180天", "1,500", false, "金币"},
                {"永久", "9,000", false, "钻石"}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const std::string row = "sceneNewShop_showBuyItem" + std::to_string(k);
        XoUIElement* r = h.find(row);
        ASSERT_NE(nullptr, r);
        // The rows share the height equally from top to bottom, each centred in its band: with
        // four options row 0 sits at 0.875 and row 3 at 0.125.
        EXPECT_DOUBLE_EQ(1 - (k + 0.5) / 4, r->getRelativePosition().y);
        auto text = [&](const char* n) { return XoUIElement::castTo<XoUILabelTTF>(findChildElement(r, n))->getText(); };
        EXPECT_EQ(rows[k].count, text("itemCount"));
        EXPECT_EQ("期限", text("CountTime"));
        EXPECT_EQ(rows[k].ex, text("exPrice"));
        EXPECT_EQ(rows[k].currency, text("priceName"));
        // The four parts of a discount appear and vanish together. Only row 1 has a rebate price
        // below its item price.
        for (const char* n : {"rebatePrice", "rebatePriceTxt", "goldFloor", "priceLine"})
            EXPECT_EQ(rows[k].discounted, findChildElement(r, n)->isVisible()) << n;
    }
    EXPECT_EQ("640", XoUIElement::castTo<XoUILabelTTF>(in("sceneNewShop_showBuyItem1", "rebatePrice"))->getText());
    EXPECT_EQ("会员购买八折", label("SceneShop_ItemVipTip"));
    // Sold by pieces: the count unit.
    push(priceReply(201, 1, {{1, 21, 10, 100, 100}}));
    // This second reply came while the window was open. It has to replace all rows, so the old row
    // 1 must be gone and the unit must change from days to pieces.
    EXPECT_EQ("10个", XoUIElement::castTo<XoUILabelTTF>(in("sceneNewShop_showBuyItem0", "itemCount"))->getText());
    EXPECT_EQ("数量", XoUIElement::castTo<XoUILabelTTF>(in("sceneNewShop_showBuyItem0", "CountTime"))->getText());
    EXPECT_EQ(nullptr, h.find("sceneNewShop_showBuyItem1"));
    // Closing hides the window and gives the keys back.
    TScenePersonalPack::getInstance().m_ScenePersonalPack_Select_Shop_Buy_Flag = true;
    // The flag was set by hand just before, so that finding it false afterwards proves the close
    // cleared it.
    shop().onCloseShowBuy(nullptr);
    EXPECT_FALSE(visible(TSceneNewShop::kBuyLayoutName));
    EXPECT_FALSE(TScenePersonalPack::getInstance().m_ScenePersonalPack_Select_Shop_Buy_Flag);
    // Only the window closes; the shop under it stays open.
    EXPECT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
}

// Filled with options of one, two and four bands, each with a discount, the
// window reads as the player sees it: no text under an option's box, none
// over another, none outside the screen's safe area.
TEST_F(Shop, TheBuyWindowsOptionsCanBeRead) {
    ASSERT_NO_FATAL_FAILURE(open());
    list(TSceneNewShop::TYPE_PROPS, goods(2));
    // The row height depends on the number of options, so four are the tightest fit. Each option
    // has a lower rebate price, which makes every row show its discount parts too.
    const std::vector<std::vector<Option>> cases = {
        {{0, 11, 1, 10, 8}},
        {{1, 11, 30, 300, 240}, {0, 12, -1, 9000, 8000}},
        {{1, 11, 30, 300, 240}, {1, 12, 90, 800, 640}, {1, 13, 180, 1500, 1200}, {0, 14, -1, 9000, 8000}}};
    // The loop variable hides the fixture's options() inside this body.
    for (const auto& options : cases) {
        SCOPED_TRACE(options.size());
        ASSERT_EQ(201, askPrice());
        push(priceReply(201, 1, options));
        // The faults are measured on a drawn frame, so one must run after the reply has rebuilt
        // the rows.
        h.frame();
        XoUIElement* window = h.find(TSceneNewShop::kBuyLayoutName);
        ASSERT_TRUE(window && window->isVisible());
        auto faults = LayoutFaults::of(h.runningFrame(), window, true);
        // The list of faults is printed on failure, so the log names the texts that collide.
        EXPECT_TRUE(faults.empty()) << LayoutFaults::lines(faults);
    }
}

TEST_F(Shop, BuyingWithEnoughAndWithTooLittleMoneyAndTheTotalsAfter) {
    ASSERT_NO_FATAL_FAILURE(open());
    list(TSceneNewShop::TYPE_PROPS, goods(2));
    ASSERT_EQ(201, askPrice());
    // Position 0 is paid in gold with price id 31, position 1 in diamonds with 32. The cases
    // select by position and check the id that is sent.
    push(priceReply(201, 1, {{1, 31, 1, 100, 100}, {0, 32, 5, 20, 20}}));
    struct Case {
        const char* name;
        int option;
        bool ok;
        const char* text;
        // costType here is 2 for gold and 1 for diamonds, unlike the options above.
        int tickets, gold, costType;  // the reply's
        // The expected totals build up from case to case, so the order matters: gold stays at 1100
        // from the first case on, and diamonds fall from 50 to 30 in the second.
        int wantTickets, wantGold;
    } cases[] = {
        {"enough gold", 0, true, "购买成功", 0, 1100, 2, 50, 1100},
        {"enough diamonds", 1, true, "购买成功", 30, 0, 1, 30, 1100},
        {"too little gold: totals of 0 unchanged", 0, false, "金币不足", 0, 0, 2, 30, 1100},
        {"too little diamonds: totals of 0 unchanged", 1, false, "钻石不足", 0, 0, 1, 30, 1100},
    };
    // One pointer serves all cases because a result hides the window of an open shop and does not
    // destroy it.
    XoUIElement* window = h.find(TSceneNewShop::kBuyLayoutName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's result hid the window, so it is shown again without asking for the
        // prices once more.
        window->setVisible(true);
        options()->setCheckIndex(c.option);
        // Reset so that the 1 expected after the purchase cannot be left over from the case
        // before.
        TBuyItem::getInstance().m_buyItemType = 0;
        shop().onBuyItemSure(nullptr);
        h.frame();
        auto sent = buySent();
        ASSERT_TRUE(sent) << server.lastError();
        EXPECT_EQ(201, sent->first);
        EXPECT_EQ(c.option == 0 ? 31 : 32, sent->second);
        EXPECT_EQ(1, TBuyItem::getInstance().m_buyItemType);
        EXPECT_TRUE(loadingShown());
        push(buyResult(c.ok, c.text, c.tickets, c.gold, c.costType, 201));
        h.frame();
        // In the failure cases the reply holds 0 for both currencies. Taking those as totals would
        // wipe out the player's money on screen.
        EXPECT_EQ(c.wantTickets, player().playerTickets);
        EXPECT_EQ(c.wantGold, player().playerGold);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(c.text, boxText("MsgBoxAutoDisappear"));
        EXPECT_FALSE(window->isVisible()) << "a success and a failure alike close the window";
        EXPECT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
        // Gives the message box time to disappear, so the next case reads its own text and not
        // this one.
        h.advance(2);
    }
    // No selected option: nothing is sent.
    options()->setCheckIndex(-1);
    // An index of -1 means no box is checked, so there is no price id to send.
    shop().onBuyItemSure(nullptr);
    h.frame();
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(Shop, AHeadImageOfTheOtherSexAsksFirst) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Good 601 is for the other sex and 602 for the player's own; all else is equal, so only the
    // sex can cause the question.
    list(TSceneNewShop::TYPE_HEAD, {Good{601, 1, 10, 10, 0, 0, 1}, Good{602, 1, 10, 10, 0, 0, 0}});
    ASSERT_EQ(601, askPrice());
    push(priceReply(601, 0, {{1, 41, 7, 10, 10}}));
    shop().onBuyItemSure(nullptr);
    h.frame();
    EXPECT_EQ(TClientText::txt_newShop_buyFigureTips, boxText("MsgBoxConfirmCancel"));
    // The question must come before the request: nothing may reach the server until the player has
    // answered.
    EXPECT_TRUE(server.expectNothing());
    // Gives the answer straight to the handler, without pressing a button of the box. After a
    // cancel the window stays open with its option still selected, so the confirm below can buy
    // option 41.
    shop().sureBuyFigure(RET_CANCEL);
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_TRUE(visible(TSceneNewShop::kBuyLayoutName));
    shop().sureBuyFigure(RET_CONFIRM);
    h.frame();
    auto sent = buySent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(41, sent->second);
    // The player's own sex buys at once.
    shop().onChooseItem(h.find("SceneNewShopTableItemCheckbox1"));
    ASSERT_EQ(602, askPrice());
    push(priceReply(602, 0, {{1, 42, 7, 10, 10}}));
    shop().onBuyItemSure(nullptr);
    h.frame();
    // A request at this point shows that the question was skipped, since nobody answered one for
    // good 602.
    ASSERT_TRUE(buySent());
}

TEST_F(Shop, AFriendGiftShowsOnlyTheGiveButtonAndClosesToTheScreenUnderIt) {
    int called = 0;
    XoObject* calledWith = nullptr;
    // Serves only as an object to be handed back to the callback. The hub itself is not on screen
    // here.
    XoObject& caller = TSceneIslandNew::getInstance();
    // The callback holds references to the test's locals, so it has to run before the test ends.
    XoUIElement* root = shop().createNewShopContainer(
        &caller, [&](XoObject* s) { ++called, calledWith = s; }, TSceneNewShop::MODE_FRIEND_GIFT,
        TSceneNewShop::Friend{777, "好友甲", 12});
    h.frame();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(TSceneNewShop::MODE_FRIEND_GIFT, shop().m_addType);
    EXPECT_FALSE(visible("package"));
    ASSERT_TRUE(server.expect(kMain, TProtocol::TRATE_GetShopList));
    list(TSceneNewShop::TYPE_PROPS, goods(2));
    ASSERT_EQ(201, askPrice());
    push(priceReply(201, 0, {{1, 51, 30, 300, 300}}));
    // A gift for a friend leaves one way out of the window: buying for oneself and asking for a
    // gift are both hidden.
    EXPECT_TRUE(visible("showBuyGiftButton"));
    EXPECT_FALSE(visible("ShowBuyAndBuy"));
    EXPECT_FALSE(visible("ShowBuyDemand"));
    shop().onGiveGift(nullptr);
    h.frame();
    // The give pop-up over the shop, for the friend.
    XoUIElement* popUp = h.find(TSceneSendAndDemand::kLayoutName);
    ASSERT_NE(nullptr, popUp);
    // The pop-up hangs under the shop's root and not under the scene, with a z-order of 10 inside
    // it.
    EXPECT_EQ(root, popUp->getParent());
    EXPECT_EQ(10, popUp->getZOrder());
    // Giving and asking share one pop-up, and this flag tells it to give.
    EXPECT_TRUE(TSceneSendAndDemand::getInstance().m_isSend);
    TSceneSendAndDemand::getInstance().close();
    h.frame();
    // Its close runs the caller's function and leaves the screen under it.
    shop().OnReturnClick(nullptr);
    // The close is not complete within the call; its effects are read after 0.3 seconds of frames.
    h.advance(0.3);
    EXPECT_EQ(1, called);
    EXPECT_EQ(&caller, calledWith);
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_EQ("SceneSample", running());
    // Mode and root must both be reset, because an open root makes the next call reuse it, as the
    // following test shows.
    EXPECT_EQ(TSceneNewShop::MODE_CLOSED, shop().m_addType);
    EXPECT_EQ(nullptr, shop().m_Root);
}

TEST_F(Shop, AFriendGiftOverAnOpenShopKeepsItPlainAndAPlainCallAddsNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    XoUIElement* first = shop().m_Root;
    // A second plain call hands back the open root and sends no new list request.
    EXPECT_EQ(first, shop().createNewShopContainer(nullptr));
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    shop().createNewShopContainer(nullptr, nullptr, TSceneNewShop::MODE_FRIEND_GIFT,
                                  TSceneNewShop::Friend{778, "好友乙", 3});
    // The mode of the open shop wins, but the friend is stored and the buttons change to giving.
    // The buttons therefore follow the friend and not m_addType.
    EXPECT_EQ(TSceneNewShop::MODE_SHOP, shop().m_addType);
    EXPECT_EQ(778, shop().m_friend->friendId);
    EXPECT_TRUE(visible("showBuyGiftButton"));
    EXPECT_FALSE(visible("ShowBuyAndBuy"));
    // Its close goes back to the remembered screen (the hub when none is).
    server.ignore(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus);
    // The close below enters the hub, which sends requests of its own.
    server.ignore(TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMail);
    server.ignore(TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_CheckActiveLottery);
    shop().OnReturnClick(nullptr);
    h.advance(0.3);
    // The shop was opened with no caller and no screen to remember, so the hub is the fallback. A
    // shop opened as a gift from the start returns to the screen under it instead.
    EXPECT_EQ("SceneIsland", running());
    EXPECT_EQ(nullptr, shop().m_Root);
}

TEST_F(Shop, TheLoneBuyWindowSelectsTheCallersOptionAndItsCloseRunsTheCallback) {
    int called = 0;
    // The item comes from the caller, with its id, picture, name and the position of the option to
    // select. No goods list is needed, so the window asks for the prices at once.
    XoUIElement* window = shop().createNewShopContainer(
        nullptr, [&](XoObject*) { ++called; }, TSceneNewShop::MODE_LONE_BUY,
        TSceneNewShop::SelectShopItem{901, "vip/vip_month.png", "会员月卡", 2});
    h.frame();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(TSceneNewShop::kBuyLayoutName, window->getName());
    // Here the buy window is the root itself, with no shop around it, so closing it closes
    // everything.
    EXPECT_EQ(window, shop().m_Root);
    EXPECT_TRUE(visible("ShowBuyAndBuy"));
    EXPECT_FALSE(visible("showBuyGiftButton"));
    EXPECT_FALSE(visible("ShowBuyDemand"));
    auto m = server.expect(kMain, TProtocol::TRATE_GetItemPrice);
    ASSERT_TRUE(m);
    EXPECT_EQ(901, read<TMessage::TRATE_GetItemPrice>(*m).shopItemId);
    push(priceReply(901, 0, {{0, 61, 30, 30, 30}, {0, 62, 90, 80, 80}, {0, 63, 180, 150, 150}}));
    // Position 2 was the caller's wish; without it option 0 would be selected.
    EXPECT_EQ(2, options()->getCheckIndex());
    EXPECT_EQ("vip/vip_month.png", file("SceneShop_BuyItemPng"));
    EXPECT_EQ("会员月卡", label("SceneShop_BuyItemName"));
    EXPECT_FALSE(visible("SceneShop_BuyItemFigure"));
    // No figure question in the lone window; the result closes it and runs the callback.
    shop().onBuyItemSure(nullptr);
    h.frame();
    auto sent = buySent();
    ASSERT_TRUE(sent);
    // The caller's item id goes with the price id of position 2, which is 63.
    EXPECT_EQ(std::make_pair(901, 63), *sent);
    push(buyResult(true, "开通成功", 20, 0, 1, 901));
    h.frame();
    EXPECT_EQ(1, called);
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kBuyLayoutName));
    EXPECT_EQ("SceneSample", running());
    // In contrast to the open shop, where a result only hides the window, here the window is
    // destroyed and the root cleared.
    EXPECT_EQ(nullptr, shop().m_Root);
}

TEST_F(Shop, ALoneBuyWindowOverAnOpenShopUsesItsWindowAndItsCloseRemovesTheShop) {
    ASSERT_NO_FATAL_FAILURE(open());
    list(TSceneNewShop::TYPE_PROPS, goods(2));
    int called = 0;
    XoUIElement* window = shop().createNewShopContainer(
        nullptr, [&](XoObject*) { ++called; }, TSceneNewShop::MODE_LONE_BUY,
        TSceneNewShop::SelectShopItem{902, "vip/vip_year.png", "会员年卡", 0});
    h.frame();
    // The open shop already has a buy window, so that one is reused and returned; a second would
    // duplicate its element names.
    EXPECT_EQ(in(TSceneNewShop::kLayoutName, TSceneNewShop::kBuyLayoutName), window);
    ASSERT_TRUE(server.expect(kMain, TProtocol::TRATE_GetItemPrice));
    push(priceReply(902, 0, {{0, 71, 365, 300, 300}}));
    EXPECT_TRUE(window->isVisible());
    // The picture and name must be the caller's, not those of good 201, which the list had already
    // put into the window.
    EXPECT_EQ("vip/vip_year.png", file("SceneShop_BuyItemPng"));
    EXPECT_EQ("会员年卡", label("SceneShop_BuyItemName"));
    // The same handler that only hides the window in an ordinary shop removes the whole overlay
    // here, because the window was opened as a lone one.
    shop().onCloseShowBuy(nullptr);
    h.frame();
    EXPECT_EQ(1, called);
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_EQ("SceneSample", running());
}

TEST_F(Shop, ExitForgetsTheListsAndReopeningAsksAgain) {
    ASSERT_NO_FATAL_FAILURE(open());
    list(TSceneNewShop::TYPE_PROPS, goods(2));
    // Leaves by replacing the screen and not by the shop's own close, so the clean-up has to
    // happen on exit as well.
    replaceScene("SceneSample", false);
    h.frame();
    EXPECT_EQ(nullptr, shop().m_Root);
    EXPECT_FALSE(shop().m_ItemTable.has_value());
    // The shop's reply handlers must be gone too, or a late reply would be handled with no shop on
    // screen.
    EXPECT_TRUE(TProtocolProcessorSceneNewShop::getInstance().processorList.empty());
    // open() fails unless a list request is sent, so this proves that no stored list was used.
    ASSERT_NO_FATAL_FAILURE(open());
}

TEST_F(Shop, WhileDisconnectedNothingIsAskedFor) {
    net().closeConnect();
    h.frame();
    shop().createNewShopContainer(nullptr);
    h.frame();
    EXPECT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
    // With no connection no reply can come, so a loading mark would stay up for good.
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(server.expectNothing());
}

// The rows the hub's keys move over, as each phase of the shop leaves them.
TEST_F(Shop, TheHubsShopRowsFollowThePhases) {
    server.ignore(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus);
    server.ignore(TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMail);
    server.ignore(TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_CheckActiveLottery);
    server.ignore(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftList);
    enterHubAnswered();
    ASSERT_EQ("SceneIsland", running());
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    auto& pack = TScenePersonalPack::getInstance();
    // Starts in the tab phase, with the focus outside the goods.
    stb.leaveList();
    h.advance(0.5);
    // Entering the hub leaves messages on the queue. They are drained so that open() finds the
    // list request and not one of those.
    while (server.next()) {
    }
    ASSERT_NO_FATAL_FAILURE(open());
    struct Case {
        const char* phase;
        // locked selects the phase before the list arrives: true for moving over the goods, false
        // for the tabs.
        bool locked, buyFlag;
        int goods;
        std::vector<std::string> bottom;  // after the list
        const char* focus;                // none: no goods cell is focused
    } cases[] = {
        {"tab phase: the goods row is made",
         false,
         false,
         3,
         {"SceneNewShopTableItemCheckbox0", "SceneNewShopTableItemCheckbox1", "SceneNewShopTableItemCheckbox2"},
         "SceneNewShopTableItemCheckbox0"},
        {"goods phase: the row stays",
         true,
         false,
         2,
         {"SceneNewShopTableItemCheckbox0", "SceneNewShopTableItemCheckbox1", "SceneNewShopTableItemCheckbox2"},
         "SceneNewShopTableItemCheckbox0"},
        {"tab phase with no goods: an empty row and no focused cell", false, false, 0, {}, nullptr},
    };
    // The order of the cases counts: the second sends two goods but expects the three names the
    // first one left, since a list arriving in the goods phase does not remake the row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        if (c.locked)
            stb.enterList();
        else
            stb.leaveList();
        pack.m_ScenePersonalPack_Select_Shop_Buy_Flag = c.buyFlag;
        list(TSceneNewShop::TYPE_PROPS, goods(c.goods));
        // Fatal, because rows 0 and 2 are indexed below and a shorter table would be read out of
        // range.
        ASSERT_GE(stb.m_FocusTable.size(), 3u);
        EXPECT_EQ((std::vector<std::string>{"store", "package"}), stb.m_FocusTable[0]);
        EXPECT_EQ(c.bottom, stb.m_FocusTable[2]);
        EXPECT_EQ(c.focus ? std::optional<std::string>(c.focus) : std::nullopt,
                  stb.m_Save_Select_Index_Get_From_Server);
        // The arrival of a list sets the lock in each phase, even after leaveList and even with no
        // goods.
        EXPECT_TRUE(stb.m_LockSelectState);
        EXPECT_EQ(c.goods, stb.m_TotleItemNumber);
    }
    // Buy-window phase: the option boxes.
    list(TSceneNewShop::TYPE_PROPS, goods(2));
    ASSERT_EQ(201, askPrice());
    push(priceReply(201, 0, {{1, 81, 1, 1, 1}, {1, 82, 2, 2, 2}}));
    // This flag turns the bottom row from goods into option boxes. The row changes only when it is
    // rebuilt, hence the call after it.
    pack.m_ScenePersonalPack_Select_Shop_Buy_Flag = true;
    TSceneIslandNew::getInstance().ReInitShopBottomTable();
    EXPECT_EQ((std::vector<std::string>{"sceneNewShop_showBuyCheckBox0", "sceneNewShop_showBuyCheckBox1"}),
              stb.m_FocusTable[2]);
    EXPECT_EQ("sceneNewShop_showBuyCheckBox0", stb.m_Save_Select_Index_Get_From_Server);
}

// A group longer than the reader keeps is cut to its limit and builds only the
// pages near the view; sliding far away and back builds the pages again, the
// chosen good is kept as its index (its cell built again shows it), and the
// price request names the good pressed on a page built again.
TEST_F(Shop, ALongGroupBuildsTheCellsNearTheViewAndTheChoiceSurvivesTheirRebuilding) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Sends 100 goods more than the reader keeps, to show that the surplus is dropped and the rest
    // is still usable.
    list(TSceneNewShop::TYPE_PROPS, goods((int)XoWire::kMaxListRows + 100));
    const int n = (int)XoWire::kMaxListRows;
    ASSERT_EQ(n, shop().shownList()->m_count);
    auto* pager = h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab");
    ASSERT_NE(nullptr, pager);
    // Rounds up, so a partly filled last page counts: 7 goods with 6 cells a page give (7 + 5) / 6
    // = 2.
    const int pages = (n + TSceneNewShop::kPageCells - 1) / TSceneNewShop::kPageCells;
    EXPECT_EQ(pages, pager->getPageCount());
    EXPECT_EQ(0, h.findAs<XoUICheckBoxGroup>("dotGroup")->getCheckBoxCount()) << "too many pages for dots";
    // The pages built (of six cells at most): the one in view and its neighbours.
    auto pagesBuilt = [&] { return pager->getInnerContainer()->getChildrenCount(); };
    // The page in view plus the spare pages on both sides of it.
    const size_t screenful = 2 * XoUIPageContainer::kSparePages + 1;
    EXPECT_LE(pagesBuilt(), screenful);
    EXPECT_TRUE(cellChecked(0));

    // Far away by a slide: the page's first good is chosen there; the first pages are dropped.
    pager->scrollToPage(pages - 1, 0.2);
    // Longer than the 0.2 second slide, so the pager has come to rest before the choice is read.
    h.advance(0.5);
    EXPECT_EQ(6 * (pages - 1), shop().m_currentItemIdx);
    EXPECT_TRUE(cellChecked(6 * (pages - 1)));
    // The cell of the first good no longer exists, so the choice cannot live in a cell and has to
    // be kept as an index.
    EXPECT_EQ(nullptr, h.find("TableItem0"));
    EXPECT_LE(pagesBuilt(), screenful);
    // And back: the first page is built again, its first good chosen and shown so.
    pager->scrollToPage(0, 0.2);
    h.advance(0.5);
    EXPECT_EQ(0, shop().m_currentItemIdx);
    EXPECT_TRUE(cellChecked(0));
    // Cell 0 was just found checked, so this page is built and the false here does mean unchecked.
    EXPECT_FALSE(cellChecked(1));
    EXPECT_EQ(nullptr, h.find("TableItem" + std::to_string(6 * (pages - 1))));
    EXPECT_LE(pagesBuilt(), screenful);
    // The slides pass every page twice; only those near the view in one of their frames are built.
    EXPECT_LT(pager->getPagesMade(), 2 * 3 * 20) << "of " << 2 * pages << " pages passed";

    // A press on a cell of the page built again chooses its good, which the price request names.
    shop().onChooseItem(h.find("SceneNewShopTableItemCheckbox4"));
    EXPECT_EQ("商品205", label("SceneShop_NowItemName"));
    EXPECT_EQ(205, askPrice());
    push(priceReply(205, 0, {{1, 91, 1, 10, 10}}));
    shop().onBuyItemSure(nullptr);
    h.frame();
    EXPECT_EQ(std::make_pair(205, 91), buySent());
}

// The hub's shop overlay by the remote: the ring marks each good it reaches,
// as large as its cell or a little larger, above the cells around it and not
// under the cell's own pictures; only the page in view shows inside the pager.
// The overlay opens with the focus on its first good.
TEST_F(Shop, OverTheHubTheRingMarksEachGoodAboveItsNeighboursAndThePagerShowsOnlyItsPage) {
    server.ignore(TProtocol::MAIN_TASK, TProtocol::TASK_GetTaskStatus);
    server.ignore(TProtocol::MAIN_MAIL, TProtocol::MAIL_LoginCheckMail);
    server.ignore(TProtocol::MAIN_LOTTERY, TProtocol::LOTTERY_CheckActiveLottery);
    server.ignore(TProtocol::MAIN_GIFT, TProtocol::GIFT_GetGiftList);
    enterHubAnswered();
    ASSERT_EQ("SceneIsland", running());
    h.advance(0.5);
    // Drains what the hub sent on entry, so the next message read is the shop's.
    while (server.next()) {
    }
    // The panel's shop button: the third of the bottom row.
    pressKeys(h, "DRRO", false);
    ASSERT_TRUE(TSceneIslandNew::getInstance().shopMode());
    ASSERT_TRUE(server.expect(kMain, TProtocol::TRATE_GetShopList)) << server.lastError();
    // Eight goods give a full page of six and two on the next, so the walk below can cross a page
    // border.
    list(TSceneNewShop::TYPE_PROPS, goods(8));
    h.advance(0.3);
    auto* pager = h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab");
    ASSERT_NE(nullptr, pager);
    const XoSize size = pager->getContentSize();
    // The pager's rectangle in screen coordinates, against which each drawn part is measured.
    const XoRect box = XoDrawList::bounds(worldTransformOf(pager), {0, 0, size.width, size.height});
    struct Step {
        char key;  // '-': none
        int cell, page;
    } steps[] = {{'-', 0, 0}, {'R', 1, 0}, {'R', 2, 0}, {'D', 5, 0}, {'L', 4, 0},
                 {'L', 3, 0}, {'R', 4, 0}, {'R', 5, 0}, {'R', 6, 1}, {'R', 7, 1}};
    // The cells stand three to a row, so D from good 2 reaches 5. R from 5 has no cell left on its
    // page and turns to good 6 on page 1.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.key) + " to good " + std::to_string(s.cell));
        if (s.key != '-') pressKeys(h, std::string(1, s.key), false);
        // Lets a page turn come to rest; during a slide parts of two pages would be in view.
        h.advance(0.3);
        EXPECT_EQ(s.page, pager->getCurrentPage());
        expectRingAboveNeighbours(h, TSceneNewShop::goodsBoxName(s.cell), TShopKeys::kScale);
        for (const XoDrawItem& item : XoDrawList::build(XoDirector::getInstance().getRunningScene())) {
            // The ring is left out because it may be a little larger than its cell and so reach
            // past the pager's edge.
            if (!isWithin(item.element, pager) || item.inFocusRing) continue;
            XoRect shown = XoDrawList::bounds(item.transform, {0, 0, item.size.width, item.size.height});
            // Neighbouring pages are built as well, so only what is left after clipping counts as
            // shown. Items clipped away entirely are skipped.
            if (item.clip) shown = shown.intersect(*item.clip);
            if (shown.empty()) continue;
            // The small tolerance absorbs rounding in the transforms, so a cell flush with the
            // edge does not fail.
            EXPECT_TRUE(shown.x >= box.x - 1e-6 && shown.y >= box.y - 1e-6 &&
                        shown.x + shown.w <= box.x + box.w + 1e-6 && shown.y + shown.h <= box.y + box.h + 1e-6)
                << item.element->getName() << " of the pager is drawn outside it";
        }
    }
}
