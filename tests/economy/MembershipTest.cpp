// The membership overlay against the scripted server: the growth bar's
// arithmetic with its guards, the level table's highlight, the tabs and their
// requests, the buy buttons' lone buy windows, the privileges, the level
// table's rows, the growth tab on the manual clock, and the keys.
#include <gtest/gtest.h>

#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "economy/TSceneNewShop.h"
#include "economy/TSceneVIP.h"
#include "hub/TSceneIslandNew.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUITableContainer.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
constexpr int kMain = TProtocol::MAIN_VIP;

// The reply's fixed fields are what the growth tests look for, such as rank 12 in the ranking
// label. The goods id defaults to 951, the number expected later from priceAsked(). The thresholds
// come in as a plain vector so that a test can write {2550, 4550} inline.
TMessage::VIP_GetVipGroupInfoOk groupInfo(int level, int exp, std::vector<int> all, int goods = 951) {
    return {.currentLevel = level,
            .rank = 12,
            .currentExp = exp,
            .deadline = "2027-01-31",
            .todayGrowth = 15,
            .currentGrowthMsg = "明日成长+15",
            .allLevelExp = XoVectorInt(std::vector<int32_t>(all.begin(), all.end())),
            .vipRemark = "每日登录获得成长值",
            .shopItemId = goods,
            .icon = "vip/grow.png",
            .shopItemName = "成长礼包"};
}

// Each test starts logged in to a role on a plain scene, with the overlay not yet open. A test
// calls open() first, then drives the overlay through its handlers or the remote's keys, answers
// requests with push(), and checks widgets by name. The overlay, the buy window and the focus
// settings are shared instances, not members of the fixture.
class Membership : public LoginFixture {
protected:
    void SetUp() override {
        loginToRole(RoleLogin());
        // The channel change belongs to the chat, not to the overlay. It is ignored here because a
        // later test checks with expectNothing() that a tab sends no request.
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        replaceScene("SceneSample", false);
        h.frame();
    }
    TSceneVIP& vip() { return TSceneVIP::getInstance(); }
    // The ASSERT macros return only from this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; without that a test would carry on with no overlay. It also matches
    // the first tab's request here, so a test begins with that one already accounted for.
    void open() {
        XoUIElementPtr root = createRootElement(TSceneVIP::kLayoutName);
        ASSERT_TRUE(root);
        h.runningFrame()->addChild(root);
        h.frame();
        ASSERT_EQ(root.get(), vip().m_Root);
        ASSERT_TRUE(server.expect(kMain, TProtocol::VIP_GetVipPreferential)) << server.lastError();
    }
    bool asked(int subId) { return server.expect(kMain, subId).has_value(); }
    // Calls the tab's handler directly with no sender, then runs a frame before the caller looks
    // at requests or widgets.
    void tab(int i) {
        vip().selectTitle(nullptr, i);
        h.frame();
    }
    // The lone buy window asked for: the goods id and the option it will select.
    std::optional<int> priceAsked() {
        // An empty result means that no price request was found, so EXPECT_FALSE(priceAsked())
        // tests for absence and not for id 0. Only the goods id is returned; tests read the chosen
        // option from vip_tab.shopItemType.
        auto m = server.expect(TProtocol::MAIN_TRATE, TProtocol::TRATE_GetItemPrice);
        if (!m) return std::nullopt;
        return read<TMessage::TRATE_GetItemPrice>(*m).shopItemId;
    }
};
}  // namespace

TEST(MembershipGrowth, BarMarkerAndSecondsWithTheirGuards) {
    // Percent is the way from the first threshold to the second: for level 4, (3550 - 2550) /
    // (4550 - 2550) = 50 %, and the marker stands at 0.793 * 0.5 = 0.3965. A small positive share
    // is raised to 1.3 % with the marker at 0.0065. A growth value of 0 is not raised: level 0
    // stays at 0 and level 5 goes negative, to about -121.3 %.
    struct Case {
        const char* name;
        int level, exp;
        std::vector<int> all;
        // The seconds do not simply follow the thresholds given. Level 2 divides by 400 although
        // its case passes {500, 500}, and level 1 divides by 150 even with no thresholds at all.
        // Level 9 turns the fraction round, 22300 / 30000, which is why a growth value of 0 needs
        // its own guard there.
        double percent, markerX, seconds;
    } cases[] = {
        {"level 3 just started: raised to the least", 3, 405, {400, 1150}, 1.3, 0.0065, 405.0 / 1150},
        {"level 4 half way", 4, 3550, {2550, 4550}, 50, 0.3965, 3550.0 / 2550},
        {"level 9", 9, 30000, {22300, 22300}, 100, 0.793, 22300.0 / 30000},
        {"level 9 with no growth value left: no division", 9, 0, {}, 100, 0.793, 0},
        {"level 0", 0, 0, {0, 150}, 0, 0, 0},
        {"level 5 at 0", 5, 0, {4550, 8300}, -100.0 * 4550 / 3750, -0.793 * 4550 / 3750, 0},
        {"equal thresholds reached", 2, 500, {500, 500}, 100, 0.793, 500.0 / 400},
        {"equal thresholds not reached", 2, 400, {500, 500}, 1.3, 0.0065, 1},
        {"one threshold only", 1, 50, {100}, 1.3, 0.0065, 50.0 / 150},
        {"no thresholds", 1, 50, {}, 100, 0.793, 50.0 / 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TSceneVIP::Growth g = TSceneVIP::growth(c.level, c.exp, c.all);
        EXPECT_NEAR(c.percent, g.percent, 1e-9);
        EXPECT_NEAR(c.markerX, g.markerX, 1e-9);
        EXPECT_NEAR(c.seconds, g.seconds, 1e-9);
    }
}

// Levels 1 to 9 span 0.307042 to 0.898708, which makes eight steps of about 0.073958. Level 0 lies
// one step left of level 1. Level 10 is out of range and falls back to that same place instead of
// moving one step further right.
TEST(MembershipGrowth, TheHighlightStandsOverTheLevelsColumn) {
    EXPECT_DOUBLE_EQ(0.307042, TSceneVIP::levelColumnX(1));
    EXPECT_DOUBLE_EQ(0.898708, TSceneVIP::levelColumnX(9));
    EXPECT_DOUBLE_EQ(0.233084, TSceneVIP::levelColumnX(0));
    EXPECT_DOUBLE_EQ(0.233084, TSceneVIP::levelColumnX(10));
}

TEST_F(Membership, TheOffersTabSellsTheCardWithTheChosenTerm) {
    ASSERT_NO_FATAL_FAILURE(open());
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    EXPECT_EQ("lxyh", stb.m_ElementFlag);
    EXPECT_EQ(0, stb.m_SelectIndex);
    // Before the card has arrived the buy button does nothing.
    vip().clickUpgrade(nullptr);
    h.frame();
    EXPECT_FALSE(priceAsked());
    push(TMessage::VIP_GetVipPreferentialOK{
        .shopItemId = 901, .shopItemIcon = "vip/card.png", .shopItemName = "会员卡"});
    // Term buttons and shop options run in opposite directions: in these cases option = 3 - term,
    // so term 3 (30 days) is option 0 and term 0 (365 days) is option 3. A change to the order of
    // either side has to keep this mapping.
    struct Case {
        int term;
        int option;
        const char* picture;
    } cases[] = {
        {3, 0, "ui/vip/ad_30day_sel.png"}, {0, 3, "ui/vip/ad_365day_sel.png"}, {2, 1, "ui/vip/ad_90day_sel.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        vip().clickChangeDay(h.find("dayButton" + std::to_string(c.term)));
        EXPECT_EQ(c.picture, h.find("dayChangeImg")->getFile());
        vip().clickUpgrade(nullptr);
        h.frame();
        EXPECT_EQ(901, priceAsked());
        EXPECT_EQ(c.option, vip().vip_tab.shopItemType);
        EXPECT_EQ(TSceneNewShop::MODE_LONE_BUY, TSceneNewShop::getInstance().m_addType);
        EXPECT_EQ(&vip(), TSceneNewShop::getInstance().m_Sender);
        // The buy window is closed before the next term is tried, so that each pass opens its own
        // window and sends its own price request.
        TSceneNewShop::getInstance().onCloseShowBuy(nullptr);
        h.frame();
    }
}

TEST_F(Membership, TabsAskForTheirDataEachTimeAndTheLevelTableHoldsOneSetOfRows) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The first tab is already showing and open() has matched its request, so choosing it again,
    // even twice, must send nothing.
    tab(0);
    tab(0);
    EXPECT_TRUE(server.expectNothing());
    tab(2);
    EXPECT_TRUE(visible("classRightContainer"));
    EXPECT_FALSE(visible("privilegeContainer"));
    ASSERT_TRUE(asked(TProtocol::VIP_GetVipInfo));
    // Built by a lambda because the same reply is pushed twice, to show that the second one
    // replaces the rows instead of adding to them.
    auto info = [&] {
        // Each of the eight rows the same, one entry per level 0 to 9.
        const XoVectorString v = {"N", "Y", "Y", "Y", "Y", "Y", "Y", "Y", "Y", "10%"};
        return TMessage::VIP_GetVipInfoOk{.name = {"金色身份", "经验加成"},
                                          .goldenIdentity = v,
                                          .expAddition = v,
                                          .goldAddition = v,
                                          .shopDiscount = v,
                                          .vipImage = v,
                                          .vipLottery = v,
                                          .freeLottery = v,
                                          .propAddition = v,
                                          .curVipLevel = 3};
    };
    push(info());
    auto* table = h.findAs<XoUITableContainer>("tableContainer");
    ASSERT_EQ(10, table->getCellCount());
    // Column n + 1 holds level n, so img1 is level 0 and txt10 is level 9. "N" shows the cross
    // picture, "Y" shows a picture and hides the text, and other text such as "10%" shows the
    // label and hides the picture.
    XoUIElement* row0 = table->getCellElement(0);
    EXPECT_EQ("金色身份", XoUIElement::castTo<XoUILabelTTF>(findChildElement(row0, "cellNameTitle"))->getText());
    EXPECT_EQ("ui/vip/ico_x.png", findChildElement(row0, "img1")->getFile());
    EXPECT_TRUE(findChildElement(row0, "img2")->isVisible());
    EXPECT_FALSE(findChildElement(row0, "txt2")->isVisible());
    EXPECT_EQ("10%", XoUIElement::castTo<XoUILabelTTF>(findChildElement(row0, "txt10"))->getText());
    EXPECT_FALSE(findChildElement(row0, "img10")->isVisible());
    EXPECT_DOUBLE_EQ(TSceneVIP::levelColumnX(3), h.find("nowvipBG")->getRelativePosition().x);
    tab(1);
    EXPECT_TRUE(asked(TProtocol::VIP_GetVipPrivilege));
    tab(2);
    ASSERT_TRUE(asked(TProtocol::VIP_GetVipInfo));
    push(info());
    // Appending the second reply would give 20 cells here. The table pointer taken before the tab
    // change is used again, so the widget has to survive switching tabs.
    EXPECT_EQ(10, table->getCellCount()) << "one set of rows";
    // An empty reply leaves the table as it was.
    push(TMessage::VIP_GetVipInfoOk{});
    EXPECT_EQ(10, table->getCellCount());
}

TEST_F(Membership, APrivilegeStillToComeNeverShowsLarge) {
    ASSERT_NO_FATAL_FAILURE(open());
    tab(1);
    ASSERT_TRUE(asked(TProtocol::VIP_GetVipPrivilege));
    push(TMessage::VIP_GetVipPrivilegeOk{.name = {"折扣", "敬请期待"},
                                         .desc = {"购物八折", "即将开放"},
                                         .icon = {"vip/vip_ico_zk.png", "vip/vip_ico_jqqd.png"},
                                         .shopItemId = 902,
                                         .shopItemIcon = "vip/right.png",
                                         .shopItemName = "特权卡"});
    EXPECT_EQ("ui/vip/vip_ico_zk.png", h.find("changeRightImg")->getFile());
    EXPECT_EQ("购物八折", label("decriptTxt"));
    EXPECT_EQ("ui/vip/vip_ico_jqqd.png", h.find("checkNormalImg2")->getFile());
    // This calls the handler directly, without going through touch input, so the handler itself
    // has to refuse the second entry. The disabled touch checked below is a separate guard.
    vip().selectChangeRight(h.find("checkBox2"));
    EXPECT_EQ("ui/vip/vip_ico_zk.png", h.find("changeRightImg")->getFile());
    EXPECT_FALSE(h.find("checkBox2")->isTouchEnabled());
    EXPECT_FALSE(visible("checklImgBG2"));
    vip().clickRightUpgrade(nullptr);
    h.frame();
    EXPECT_EQ(902, priceAsked());
    EXPECT_EQ(0, vip().vip_tab.shopItemType);
}

TEST_F(Membership, TheGrowthTabAnimatesTheBarAndItsBuyAsksForTheGrowthAgain) {
    ASSERT_NO_FATAL_FAILURE(open());
    tab(3);
    // The bar stays hidden until the reply arrives, as there is nothing to draw before that.
    EXPECT_FALSE(visible("growProgress"));
    ASSERT_TRUE(asked(TProtocol::VIP_GetVipGroupInfo));
    push(groupInfo(4, 3550, {2550, 4550}));
    EXPECT_EQ("2550", label("startNumTxt"));
    EXPECT_EQ("4550", label("stopNumTxt"));
    EXPECT_EQ("会员等级：4", label("classTxt"));
    EXPECT_EQ("会员排名：12", label("rankingTxt"));
    EXPECT_EQ("ui/vip/vip-ico4.png", h.find("rankImg")->getFile());
    EXPECT_EQ("ui/vip/vip-ico5_not.png", h.find("stopRankImg")->getFile());
    auto* bar = h.findAs<XoUIProgress>("growProgress");
    EXPECT_TRUE(bar->isVisible());
    // The animation for this reply lasts 3550 / 2550, about 1.392 s; the extra 0.05 s carries the
    // clock past its end, so the bar can be compared with exactly 50.
    h.advance(3550.0 / 2550 + 0.05);
    EXPECT_DOUBLE_EQ(50, bar->getPercentage());
    EXPECT_NEAR(0.3965, h.find("actionCon")->getRelativePosition().x, 1e-9);
    // Level 0: nothing animates, no level picture.
    push(groupInfo(0, 0, {0, 150}));
    EXPECT_FALSE(visible("rankImg"));
    EXPECT_FALSE(visible("ImageVipLevelAction"));
    EXPECT_EQ("ui/vip/vip-ico1_not.png", h.find("stopRankImg")->getFile());
    EXPECT_TRUE(visible("actionCon"));
    // Level 9: the end label shows the growth value and no next level.
    push(groupInfo(9, 30000, {22300, 22300}));
    // The label shows the growth value 30000 and not the second threshold, 22300.
    EXPECT_EQ("30000", label("stopNumTxt"));
    EXPECT_FALSE(visible("stopRankImg"));
    // The growth tab's buy: its window's close asks for the growth again.
    vip().clickGorwUpgrade(nullptr);
    h.frame();
    EXPECT_EQ(951, priceAsked());
    TSceneNewShop::getInstance().onCloseShowBuy(nullptr);
    h.frame();
    // The tab's first request was matched before the replies were pushed, so this one comes from
    // closing the buy window.
    EXPECT_TRUE(asked(TProtocol::VIP_GetVipGroupInfo));
}

TEST_F(Membership, TheOverlayTakesTheKeysTheArrowsMoveOverTheTabsAndIntoTheirContentOkPressesAndBackCloses) {
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // A focus table of its own is set before opening, so that the end of the test can tell whether
    // closing the overlay puts back what was there.
    stb.setFocusTable({{"below"}});
    stb.focusName("below");
    ASSERT_NO_FATAL_FAILURE(open());
    expectRingOn(h, "vipTab0", 1);
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ(0, stb.m_SelectIndex);
    // Entry 0 only fills the place of the first tab, which asks for its data on opening; the loop
    // starts at 1 and does not read it.
    const int asks[] = {0, TProtocol::VIP_GetVipPrivilege, TProtocol::VIP_GetVipInfo, TProtocol::VIP_GetVipGroupInfo};
    for (int i = 1; i <= 3; ++i) {
        h.keyArrow(KEY_DOWN);
        h.frame();
        EXPECT_TRUE(asked(asks[i])) << "tab " << i << " asks for its data";
        EXPECT_EQ(i, stb.m_SelectIndex);
        EXPECT_EQ(TSceneVIP::kTabKeys[i], stb.m_ElementFlag);
        EXPECT_EQ(i, h.findAs<XoUICheckBoxGroup>("CheckBoxGroup")->getCheckIndex());
        expectRingOn(h, "vipTab" + std::to_string(i), 1);
    }
    // DOWN on the last tab neither wraps round to the first nor enters the content.
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ(3, stb.m_SelectIndex);
    EXPECT_TRUE(visible("vipGrowContainer"));
    push(groupInfo(2, 500, {150, 400}));
    // OK takes the ring onto the shown tab's buy button, LEFT back to the tab,
    // OK onto the buy button again; OK there buys.
    h.keyOk();
    h.frame();
    expectRingOn(h, "growUpgradeBtn", 1);
    EXPECT_FALSE(priceAsked()) << "the ring shows the buy button before it is pressed";
    h.keyArrow(KEY_LEFT);
    expectRingOn(h, "vipTab3", 1);
    h.keyOk();
    expectRingOn(h, "growUpgradeBtn", 1);
    h.keyOk();
    h.frame();
    EXPECT_EQ(951, priceAsked());
    h.keyBack();
    h.frame();
    EXPECT_NE(nullptr, h.find(TSceneVIP::kLayoutName)) << "back closed the buy window first";
    h.keyBack();
    // The overlay does not vanish with the key press: it is still there after 0.1 s and gone by
    // 0.25 s. Its root pointer and the restored focus are therefore checked only after the second
    // wait.
    h.advance(0.1);
    EXPECT_NE(nullptr, h.find(TSceneVIP::kLayoutName));
    h.advance(0.15);
    EXPECT_EQ(nullptr, h.find(TSceneVIP::kLayoutName));
    EXPECT_EQ(nullptr, vip().m_Root);
    EXPECT_EQ(-1, vip().m_isContinueSend);
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"below"}}), stb.m_FocusTable) << "the focus under it again";
    EXPECT_EQ("below", stb.m_ElementFlag);
}

TEST_F(Membership, TheRemoteChoosesATermOnTheOffersTabAndReachesTheCloseButton) {
    ASSERT_NO_FATAL_FAILURE(open());
    // RIGHT from the tab: the nearest control beside it, then along the terms.
    h.keyArrow(KEY_RIGHT);
    expectRingOn(h, "dayButton0", 1);
    h.keyArrow(KEY_RIGHT);
    expectRingOn(h, "dayButton1", 1);
    // The first LEFT goes back to dayButton0, the second leaves the terms for the tab.
    h.keyArrow(KEY_LEFT);
    h.keyArrow(KEY_LEFT);
    expectRingOn(h, "vipTab0", 1);
    h.keyOk();
    expectRingOn(h, "firstUpgradeBtn", 1);
    h.keyArrow(KEY_UP);
    expectRingOn(h, "dayButton3", 1);
    h.keyOk();
    h.frame();
    // Term 3 is the one that the offers test pairs with option 0 and the 30 day picture.
    EXPECT_EQ(3, vip().m_dayType) << "OK pressed the 30 days' term";
    h.keyArrow(KEY_UP);
    expectRingOn(h, "vipCloseBtn", 1);
    h.keyOk();
    // 0.3 s is longer than the 0.25 s within which the keys test sees the overlay gone.
    h.advance(0.3);
    EXPECT_EQ(nullptr, h.find(TSceneVIP::kLayoutName));
}
