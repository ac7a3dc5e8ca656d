// The gift-pack shop against the scripted server: the strip and its pages,
// each pack's look, the preview, buying several packs in a quick row (each
// result marks the pack of its own request), the tabs kept for the visit, and
// the remote's keys over the tab row and the pack row.
#include <gtest/gtest.h>

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TSceneGift.h"
#include "platform/ui/XoUIPageContainer.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/core/RingFrameSupport.h"
#include "tests/net/LoginTestSupport.h"

using namespace logintest;

namespace {
constexpr int kMain = TProtocol::MAIN_GIFT;

struct Pack {
    int id;
    int level = 1;
    int buyType = TSceneGift::BUY_NO_LIMIT;
    bool canBuy = true;
    int showType = 0;
    int price = 10, original = 20;
};

TMessage::GIFT_GetGiftListOk giftList(const std::vector<Pack>& packs) {
    TMessage::GIFT_GetGiftListOk l;
    for (const Pack& p : packs) {
        l.giftId.push(p.id), l.giftName.push("礼包" + std::to_string(p.id));
        l.icon.push("gift/" + std::to_string(p.id) + ".png"), l.originalCost.push(p.original);
        l.costTickets.push(p.price), l.spare1.push(0), l.costType.push(0), l.desc.push("说明" + std::to_string(p.id));
        l.level.push(p.level), l.showType.push(p.showType), l.canBuy.push(p.canBuy), l.buyType.push(p.buyType);
        l.spare2.push(0);
    }
    return l;
}
std::vector<Pack> plain(int n, int from = 1) {
    std::vector<Pack> v;
    for (int i = 0; i < n; ++i) v.push_back(Pack{from + i});
    return v;
}
TMessage::GIFT_BuyGiftOk buyReply(bool ok, const std::string& text, int tickets) {
    return TMessage::GIFT_BuyGiftOk{.buyResult = ok, .content = text, .costTicks = tickets};
}

class GiftShop : public LoginFixture {
protected:
    void SetUp() override {
        loginToRole(RoleLogin());
        replaceScene("SceneGift");
        h.frame();
        h.frame();
        ASSERT_EQ("SceneGift", running());
        ASSERT_EQ(1, askedTab()) << "the first tab is asked at entry";
    }
    TSceneGift& gift() { return TSceneGift::getInstance(); }
    TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
    // The tab a list request asks for, or 0.
    int askedTab() {
        h.frame();
        auto m = server.expect(kMain, TProtocol::GIFT_GetGiftList);
        if (!m) return 0;
        const auto giftList = read<TMessage::GIFT_GetGiftList>(*m);
        EXPECT_EQ(1, giftList.page);
        return giftList.giftType;
    }
    void list(const std::vector<Pack>& packs) { push(giftList(packs)); }
    // The pack a purchase asks for, or 0.
    int bought() {
        h.frame();
        auto m = server.expect(kMain, TProtocol::GIFT_BuyGift);
        return m ? read<TMessage::GIFT_BuyGift>(*m).giftId : 0;
    }
    XoUIElement* cell(int i) { return h.find("SceneGift_GiftCeil" + std::to_string(i)); }
    bool shown(const std::string& name) {
        XoUIElement* e = h.find(name);
        if (!e) return false;
        for (; e; e = e->getParent())
            if (!e->isVisible()) return false;
        return true;
    }
    bool greyed(int i) { return findChildElement(cell(i), "SceneGift_GiftBg")->getColor() == XoColor{128, 128, 128}; }
    bool markedBought(int i) {
        return !shown("SceneGift_GiftBuy" + std::to_string(i)) && shown("SceneGift_GiftTip" + std::to_string(i)) &&
               label("SceneGift_GiftTip" + std::to_string(i)) == TClientText::gift_BuyAlready && greyed(i);
    }
    std::string ringOn() { return stb().getCheckBox() ? stb().m_Save_Middle_Select_Index.value_or("") : ""; }
    int page() { return gift().m_currentPageIndex; }
};
}  // namespace

TEST_F(GiftShop, PagesDotsAndArrowsByTheNumberOfPacks) {
    struct Case {
        int packs, pages;
        bool down0, up0;
    } cases[] = {{0, 0, false, false}, {4, 1, false, false}, {5, 2, false, true}, {9, 3, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packs);
        list(plain(c.packs));
        auto* pager = h.findAs<XoUIPageContainer>("SceneGift_GiftTab");
        ASSERT_NE(nullptr, pager);
        EXPECT_EQ(c.pages, pager->getPageCount());
        EXPECT_EQ((size_t)c.pages, h.find("SceneGift_GiftTabPos")->getChildrenCount());
        EXPECT_EQ(c.down0, shown("SceneGift_PageDownPng"));
        EXPECT_EQ(c.up0, shown("SceneGift_PageUpPng"));
        // Pages are built as they come near the view: the first and the one beside it.
        for (int i = 0; i < c.packs; ++i) {
            if (i / 4 > XoUIPageContainer::kSparePages) {
                EXPECT_EQ(nullptr, cell(i)) << i;
                continue;
            }
            ASSERT_NE(nullptr, cell(i)) << i;
            EXPECT_EQ(h.find("SceneGift_GiftContainer" + std::to_string(i / 4)), cell(i)->getParent()) << i;
            EXPECT_EQ(i, cell(i)->getTag());
        }
        EXPECT_EQ(nullptr, cell(c.packs));
        if (c.pages > 0) {
            EXPECT_EQ("ui/common/ico_page_sel.png", h.find("SceneGift_GiftTabPos0")->getFile());
            EXPECT_NEAR(0.5 - 0.02 * (c.pages - 1), h.find("SceneGift_GiftTabPos0")->getRelativePosition().x, 1e-9);
        }
    }
    // On the last page of two only the previous-page arrow blinks.
    list(plain(5));
    gift().OnRightArrow(nullptr);
    EXPECT_EQ(1, page());
    EXPECT_TRUE(shown("SceneGift_PageDownPng"));
    EXPECT_FALSE(shown("SceneGift_PageUpPng"));
    EXPECT_EQ("ui/common/ico_page_sel.png", h.find("SceneGift_GiftTabPos1")->getFile());
    EXPECT_EQ("ui/common/ico_page.png", h.find("SceneGift_GiftTabPos0")->getFile());
    h.advance(1);
    EXPECT_LT(h.find("SceneGift_PageDownPng")->getOpacity(), 255) << "it blinks";
    gift().OnRightArrow(nullptr);
    EXPECT_EQ(1, page()) << "no page after the last";
}

TEST_F(GiftShop, EachPackShowsItsLimitBadgeAndWhyItCannotBeBought) {
    struct Case {
        const char* what;
        Pack pack;
        const char* limit;
        const char* badge;  // none: hidden with its background
        bool buy, grey;
        std::string tip;  // "" hidden
    } cases[] = {
        {"unlimited and new", {1, 1, -1, true, 1}, "不限购", "ui/shop/shop_label_new.png", true, false, ""},
        {"once a day, recommended",
         {2, 1, 1, true, 2},
         "每天限购一次",
         "ui/shop/shop_label_groom.png",
         true,
         false,
         ""},
        {"once, hot", {3, 1, 2, true, 3}, "限购一次", "ui/shop/shop_label_hot.png", true, false, ""},
        {"used up", {4, 1, 2, false, 0}, "限购一次", nullptr, false, true, "已购买"},
        {"above the player's level", {5, 10, 1, true, 4}, "每天限购一次", nullptr, false, false, "10级可购买"},
        {"used up and above the level", {6, 10, 2, false, 0}, "限购一次", nullptr, false, true, "已购买"},
        {"another limit keeps the template's text", {7, 1, 0, true, 0}, "限购", nullptr, true, false, ""},
    };
    std::vector<Pack> packs;
    for (const auto& c : cases) packs.push_back(c.pack);
    list(packs);
    for (int i = 0; i < (int)std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        XoUIElement* e = cell(i);
        ASSERT_NE(nullptr, e);
        EXPECT_EQ("礼包" + std::to_string(c.pack.id),
                  static_cast<XoUILabelTTF*>(findChildElement(e, "SceneGift_GiftName"))->getText());
        EXPECT_EQ(c.limit, static_cast<XoUILabelTTF*>(findChildElement(e, "SceneGift_GiftLimit"))->getText());
        EXPECT_EQ(c.badge != nullptr, findChildElement(e, "SceneGift_GiftZhe")->isVisible());
        EXPECT_EQ(c.badge != nullptr, findChildElement(e, "SceneGift_GiftZheBg")->isVisible());
        if (c.badge) {
            EXPECT_EQ(c.badge, findChildElement(e, "SceneGift_GiftZhe")->getFile());
        }
        const std::string n = std::to_string(i);
        EXPECT_EQ(c.buy, h.find("SceneGift_GiftBuy" + n)->isVisible());
        EXPECT_EQ(c.buy, h.find("SceneGift_GiftButtonEffect" + n)->isVisible());
        EXPECT_EQ(!c.grey, h.find("SceneGift_GiftPreviewEffect" + n)->isVisible());
        EXPECT_EQ(c.grey, greyed(i));
        if (c.grey) {
            EXPECT_EQ((XoColor{100, 100, 100}), h.find("SceneGift_GiftTip" + n)->getColor()) << "outlined";
        }
        EXPECT_EQ(!c.tip.empty(), h.find("SceneGift_GiftTip" + n)->isVisible());
        if (!c.tip.empty()) {
            EXPECT_EQ(c.tip, label("SceneGift_GiftTip" + n));
        }
        EXPECT_EQ("10", static_cast<XoUILabelTTF*>(findChildElement(e, "SceneGift_GiftPrice"))->getText());
        EXPECT_EQ("20", static_cast<XoUILabelTTF*>(findChildElement(e, "SceneGift_GiftPrice1"))->getText());
    }
}

// Purchases go out without the loading box and several may be in flight:
// each result belongs to the oldest purchase unanswered, so it marks the pack
// of its own request, whichever pack was pressed last.
TEST_F(GiftShop, PacksBoughtInAQuickRowAreMarkedByTheirOwnResults) {
    std::vector<Pack> packs = plain(6);
    packs[0].buyType = TSceneGift::BUY_ONCE_A_DAY;
    packs[2].buyType = TSceneGift::BUY_ONCE;
    packs[5].buyType = TSceneGift::BUY_ONCE;  // on the second page
    list(packs);
    // Pack 0 by its cell, 1 (unlimited) by its cell, 2 by its cell, then 5 on page 2 by the remote.
    for (int i : {0, 1, 2}) gift().onBuyGift(h.find("SceneGift_GiftBuy" + std::to_string(i)));
    gift().OnRightArrow(nullptr);
    h.advance(0.6);
    gift().onBuyGift(h.find("SceneGift_GiftBuy5"));
    for (int id : {1, 2, 3, 6}) EXPECT_EQ(id, bought());
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(4u, gift().m_buyInFlight.size());
    EXPECT_EQ(5, gift().m_buyGiftIndex) << "the last press";

    struct Step {
        bool ok;
        int sent, tickets;        // the total the result carries, and the total after it
        std::vector<int> marked;  // every pack marked after this result
    } steps[] = {
        {true, 40, 40, {0}},     // pack 0, once a day: marked
        {true, 30, 30, {0}},     // pack 1, unlimited: only the total changes
        {false, 999, 30, {0}},   // pack 2 refused in its result: nothing changes
        {true, 20, 20, {0, 5}},  // pack 5, once: marked, on its own page
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        push(buyReply(steps[k].ok, steps[k].ok ? "购买成功" : "钻石不足", steps[k].sent));
        EXPECT_EQ(steps[k].tickets, player().playerTickets);
        EXPECT_EQ(steps[k].ok ? "购买成功" : "钻石不足", boxText("MsgBoxAutoDisappear").value_or(""));
        for (int i = 0; i < 6; ++i) {
            const bool marked = std::find(steps[k].marked.begin(), steps[k].marked.end(), i) != steps[k].marked.end();
            EXPECT_EQ(marked, markedBought(i)) << i;
            EXPECT_EQ(!marked && packs[(size_t)i].canBuy, gift().m_tGift[1].canBuy.get(i)) << i;
        }
        h.advance(5);  // the tip goes
    }
    EXPECT_TRUE(gift().m_buyInFlight.empty());
    // A result nobody waits for changes the total and marks nothing.
    push(buyReply(true, "购买成功", 5));
    EXPECT_EQ(5, player().playerTickets);
    EXPECT_FALSE(markedBought(1));
    EXPECT_FALSE(markedBought(2));
}

TEST_F(GiftShop, ARefusedPurchaseIsAnsweredSoTheNextResultMarksItsOwnPack) {
    std::vector<Pack> packs = plain(3);
    for (auto& p : packs) p.buyType = TSceneGift::BUY_ONCE;
    list(packs);
    gift().onBuyGift(nullptr, 0);
    gift().onBuyGift(nullptr, 1);
    ASSERT_EQ(1, bought());
    ASSERT_EQ(2, bought());
    server.refuse(kMain, TProtocol::GIFT_BuyGift, "礼包已下架");
    h.frame();
    h.frame();
    EXPECT_EQ(1u, gift().m_buyInFlight.size());
    push(buyReply(true, "购买成功", 40));
    EXPECT_FALSE(markedBought(0));
    EXPECT_TRUE(markedBought(1));
}

TEST_F(GiftShop, AListThatCameAgainIsMarkedWhereItsPackNowIs) {
    std::vector<Pack> packs = plain(3);
    packs[2].buyType = TSceneGift::BUY_ONCE;
    list(packs);
    gift().onBuyGift(nullptr, 2);
    ASSERT_EQ(3, bought());
    // The tab is shown again in a new order before the result.
    std::vector<Pack> again = {packs[2], packs[0], packs[1]};
    list(again);
    push(buyReply(true, "购买成功", 40));
    EXPECT_TRUE(markedBought(0)) << "pack 3 now stands first";
    EXPECT_FALSE(markedBought(2));
}

TEST_F(GiftShop, TabsAreAskedOnceAVisitAndKeepTheirMarks) {
    std::vector<Pack> packs = plain(2);
    packs[0].buyType = TSceneGift::BUY_ONCE;
    list(packs);
    gift().onChooseMenu(h.find("zslb"));
    EXPECT_TRUE(server.expectNothing()) << "the tab on screen";
    gift().onBuyGift(nullptr, 0);
    ASSERT_EQ(1, bought());
    push(buyReply(true, "购买成功", 40));
    gift().onChooseMenu(h.find("djlb"));
    EXPECT_EQ(2, askedTab());
    list(plain(1, 20));
    EXPECT_EQ("礼包20", label("SceneGift_GiftName"));
    gift().onChooseMenu(h.find("zslb"));
    EXPECT_TRUE(server.expectNothing()) << "loaded this visit";
    EXPECT_TRUE(markedBought(0));
    EXPECT_FALSE(markedBought(1));
    // The next visit asks again and the server's list decides.
    replaceScene("SceneGift");
    h.frame();
    h.frame();
    EXPECT_EQ(1, askedTab());
    list(plain(2));
    EXPECT_FALSE(markedBought(0));
}

TEST_F(GiftShop, ThePreviewShowsTheItemsAndBuysOnlyWhatMayBeBought) {
    std::vector<Pack> packs = plain(3);
    packs[1].canBuy = false;
    packs[2].level = 10;
    packs[0].buyType = TSceneGift::BUY_ONCE;
    list(packs);
    struct Case {
        int index;
        bool buyShown;
    } cases[] = {{1, false}, {2, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        gift().onShowPreview(nullptr, c.index);
        h.frame();
        auto m = server.expect(kMain, TProtocol::GIFT_GetGiftContent);
        ASSERT_TRUE(m);
        EXPECT_EQ(c.index + 1, read<TMessage::GIFT_GetGiftContent>(*m).giftId);
        EXPECT_TRUE(loadingShown());
        push(TMessage::GIFT_GetGiftContentOk{
            .itemName = {"金币", "换题卡"}, .itemIcon = {"i/gold.png", "i/card.png"}, .itemNum = {100, 3}});
        EXPECT_FALSE(loadingShown());
        EXPECT_TRUE(gift().showPreview_flag);
        EXPECT_TRUE(shown("SceneGift_Preview"));
        EXPECT_EQ(2u, h.find("SceneGift_PreviewTab")->getChildrenCount());
        XoUIElement* row = h.find("SceneGift_PreviewCeil1");
        ASSERT_NE(nullptr, row);
        EXPECT_EQ("x3", static_cast<XoUILabelTTF*>(findChildElement(row, "SceneGift_PreviewNum"))->getText());
        EXPECT_EQ("换题卡", static_cast<XoUILabelTTF*>(findChildElement(row, "SceneGift_PreviewName"))->getText());
        EXPECT_EQ(c.buyShown, shown("SceneGift_PreviewBuy"));
        // OK in the preview acts as its buy button.
        stb().focusIndex(1);
        h.keyOk();
        h.frame();
        if (!c.buyShown) {
            EXPECT_TRUE(server.expectNothing());
            gift().onClosePreview();
            EXPECT_FALSE(shown("SceneGift_Preview"));
        }
    }
    EXPECT_EQ(1, bought());
    push(buyReply(true, "购买成功", 40));
    EXPECT_FALSE(gift().showPreview_flag) << "a purchase closes the preview";
    EXPECT_FALSE(shown("SceneGift_Preview"));
    EXPECT_TRUE(markedBought(0));
}

TEST_F(GiftShop, TheRemoteOverTheTabRowAndThePackRow) {
    list(plain(6));
    EXPECT_EQ("zslb", stb().m_ElementFlag.value_or(""));
    EXPECT_TRUE(stb().m_Save_Top_Select_flag);
    struct Step {
        int key;
        int page, position;  // position -1: the tab row
        const char* ring;    // the focused cell, "" none
    } steps[] = {
        {KEY_DOWN, 0, 0, "SceneGift_GiftCeil0"},
        {KEY_RIGHT, 0, 1, "SceneGift_GiftCeil1"},
        {KEY_RIGHT, 0, 2, "SceneGift_GiftCeil2"},
        {KEY_RIGHT, 0, 3, "SceneGift_GiftCeil3"},
        {KEY_RIGHT, 1, 0, "SceneGift_GiftCeil4"},
        {KEY_RIGHT, 1, 1, "SceneGift_GiftCeil5"},
        {KEY_LEFT, 1, 0, "SceneGift_GiftCeil4"},
        {KEY_LEFT, 0, 3, "SceneGift_GiftCeil3"},
        {KEY_UP, 0, -1, ""},
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(k);
        h.keyArrow(steps[k].key);
        h.advance(0.6);
        EXPECT_EQ(steps[k].page, page());
        EXPECT_EQ(steps[k].page, h.findAs<XoUIPageContainer>("SceneGift_GiftTab")->getCurrentPage())
            << "the strip slid";
        EXPECT_EQ(steps[k].position, gift().m_curGiftIndex);
        EXPECT_EQ(steps[k].ring, ringOn());
        if (*steps[k].ring) {
            EXPECT_EQ(h.find(steps[k].ring), stb().getCheckBox()->getParent()) << "the ring marks the pack";
            // On the drawn picture: around the pack, a little larger at most, above the packs beside it.
            expectRingAboveNeighbours(h, steps[k].ring, TSceneGift::kRingScale);
            // Its frame around the card, not over the pack's name, its texts or its buttons.
            EXPECT_EQ(std::vector<std::string>{}, ringFrameHides(h.find(steps[k].ring)));
        }
    }
    // Past the first pack of the first page LEFT reaches the page arrow, and
    // RIGHT comes back to the pack; past the last page's last pack RIGHT
    // reaches the other arrow; UP from an arrow reaches the tab row.
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ(-1, gift().m_curGiftIndex);
    EXPECT_EQ("SceneGift_PageDown", stb().m_ElementFlag.value_or(""));
    expectRingOn(h, "SceneGift_PageDown", 1);
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(0, gift().m_curGiftIndex);
    EXPECT_EQ("SceneGift_GiftCeil0", ringOn());
    for (int i = 0; i < 6; ++i) h.keyArrow(KEY_RIGHT), h.advance(0.6);
    EXPECT_EQ("SceneGift_PageUp", stb().m_ElementFlag.value_or(""));
    EXPECT_EQ(1, page());
    h.keyOk();
    EXPECT_EQ(1, page()) << "no page after the last";
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ(1, gift().m_curGiftIndex);
    gift().OnLeftArrow(nullptr);
    h.advance(0.6);
    h.keyArrow(KEY_UP);
    EXPECT_EQ(-1, gift().m_curGiftIndex);
    // Down from the tab row on a later page focuses that page's first pack.
    gift().OnRightArrow(nullptr);
    h.advance(0.6);
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ("SceneGift_GiftCeil4", ringOn());
    h.keyArrow(KEY_UP);
    // Below the packs lies the return button; up from it comes back to the packs.
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ(-1, gift().m_curGiftIndex);
    EXPECT_EQ("SceneGift_Return", stb().m_ElementFlag.value_or(""));
    expectRingOn(h, "SceneGift_Return", 1);
    h.keyArrow(KEY_UP);
    EXPECT_EQ("SceneGift_PageDown", stb().m_ElementFlag.value_or("")) << "the page arrow above it";
    h.keyArrow(KEY_UP);
    EXPECT_EQ(1, gift().m_curMenuIndex) << "the tab above the arrow";
    EXPECT_EQ("zslb", stb().m_ElementFlag.value_or(""));
    // Right in the tab row chooses the next tab; down on a tab with no packs
    // marks no pack: the walk goes on down to the page arrow and the return button.
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(2, gift().m_curMenuIndex);
    EXPECT_EQ("djlb", stb().m_ElementFlag.value_or(""));
    EXPECT_EQ(2, askedTab());
    list({});
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ(-1, gift().m_curGiftIndex);
    EXPECT_EQ("SceneGift_Return", stb().m_ElementFlag.value_or(""));
    h.keyArrow(KEY_UP);
    h.keyArrow(KEY_UP);
    EXPECT_EQ("zslb", stb().m_ElementFlag.value_or(""));
    for (int i = 0; i < 3; ++i) h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(3, gift().m_curMenuIndex) << "no tab after the third";
    EXPECT_EQ(3, askedTab());
    // Up from the tab row reaches the top bar; down comes back to the tab below, which it chooses.
    h.keyArrow(KEY_UP);
    EXPECT_EQ(TLayerTopInfoStyle2::kVipButton, stb().m_ElementFlag.value_or(""));
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ("djlb", stb().m_ElementFlag.value_or(""));
    EXPECT_EQ(2, gift().m_curMenuIndex);
}

// A pack bought by the keys is greyed, the ring on it is not.
TEST_F(GiftShop, APackBoughtByTheKeysIsGreyedUnderAnUngreyedRing) {
    std::vector<Pack> packs = plain(2);
    packs[0].buyType = TSceneGift::BUY_ONCE;
    list(packs);
    h.keyArrow(KEY_DOWN);
    h.keyOk();
    h.frame();
    ASSERT_TRUE(server.expect(kMain, TProtocol::GIFT_GetGiftContent));
    push(TMessage::GIFT_GetGiftContentOk{.itemName = {"金币"}, .itemIcon = {"i/gold.png"}, .itemNum = {100}});
    h.keyOk();
    EXPECT_EQ(1, bought());
    push(buyReply(true, "购买成功", 40));
    ASSERT_TRUE(markedBought(0));
    h.frame();
    XoUIElement* ring = stb().getCheckBox();
    ASSERT_TRUE(ring && ring->getParent() == cell(0)) << "the ring back on the pack";
    std::vector<XoUIElement*> pictures{ring};
    for (size_t k = 0; k < pictures.size(); ++k) {
        for (const auto& c : pictures[k]->getChildren()) pictures.push_back(c.get());
        EXPECT_EQ((XoColor{255, 255, 255}), pictures[k]->getColor()) << pictures[k]->getTypeName();
    }
}

TEST_F(GiftShop, OkOpensThePreviewAndBackClosesItThenLeaves) {
    list(plain(5));
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_RIGHT);
    h.keyOk();
    h.frame();
    auto m = server.expect(kMain, TProtocol::GIFT_GetGiftContent);
    ASSERT_TRUE(m);
    EXPECT_EQ(2, read<TMessage::GIFT_GetGiftContent>(*m).giftId);
    push(TMessage::GIFT_GetGiftContentOk{.itemName = {"金币"}, .itemIcon = {"i/gold.png"}, .itemNum = {100}});
    ASSERT_TRUE(gift().showPreview_flag);
    // The preview takes the keys: the arrows walk its buttons, the pack behind stays.
    EXPECT_EQ("SceneGift_PreviewBuy", stb().m_ElementFlag.value_or(""));
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(1, gift().m_curGiftIndex);
    EXPECT_EQ("SceneGift_PreviewClose", stb().m_ElementFlag.value_or(""));
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ("SceneGift_PreviewBuy", stb().m_ElementFlag.value_or(""));
    h.keyOk();
    h.frame();
    EXPECT_EQ(2, bought()) << "OK buys the previewed pack";
    h.keyBack();
    h.frame();
    EXPECT_FALSE(gift().showPreview_flag);
    EXPECT_EQ("SceneGift", running());
    h.keyBack();
    h.frame();
    h.frame();
    EXPECT_NE("SceneGift", running());
    EXPECT_EQ(nullptr, gift().m_Root);
    // A result after leaving changes nothing.
    push(buyReply(true, "购买成功", 1));
    EXPECT_EQ(50, player().playerTickets);
}
