// The client and the local server in one process: the hub's gift button opens
// the gift-pack shop, whose packs, preview and purchases come from the local
// server (two bought in a quick row, each marked by its own result); the
// earlier shop screen reads the local server's lists and prices in its own
// layout and buys with its own result, while the server's other layout passes
// it by; the shop opened from the personal centre is bought from and left by
// the remote's keys alone, back to the centre.
#include <gtest/gtest.h>

#include "core/SceneFunctions.h"
#include "core/TGlobal.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "economy/TSceneGift.h"
#include "economy/TSceneNewShop.h"
#include "economy/TSceneShop.h"
#include "hub/TUIIslandPanel.h"
#include "net/TNetManager.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUILabelTTF.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/e2e/LocalPlay.h"

namespace {
// The element of that tag under the root, depth first.
XoUIElement* withTag(XoUIElement* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag && XoUIElement::castTo<XoUIButton>(root)) return root;
    for (const auto& c : root->getChildren())
        if (XoUIElement* e = withTag(c.get(), tag)) return e;
    return nullptr;
}

class LocalShops : public ::testing::Test {
protected:
    LocalShops() : play(h) {}
    int tickets() { return TGlobal::getInstance().m_tPlayer.playerTickets; }
    ClientHarness h;
    LocalPlay play;
};
}  // namespace

TEST_F(LocalShops, TheGiftButtonOpensTheGiftPacksAndTwoBoughtInARowAreEachMarked) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHubWithPanel()) << play.why();
    XoUIElement* button = withTag(TUIIslandPanel::getInstance().m_Root, 11);
    ASSERT_NE(nullptr, button);
    XoSize s = button->getContentSize();
    ASSERT_TRUE(h.touchAt(button->convertToWorldSpace({s.width / 2, s.height / 2})));
    ASSERT_TRUE(play.untilScreen("SceneGift", 5)) << LocalPlay::running();
    TSceneGift& gift = TSceneGift::getInstance();
    ASSERT_TRUE(play.until([&] { return h.find("SceneGift_GiftCeil4") && !h.find("MsgBoxLoading"); }, 5))
        << "five diamond packs, on two pages";
    // The preview of the first pack.
    gift.onShowPreview(nullptr, 0);
    ASSERT_TRUE(play.until([&] { return gift.showPreview_flag; }, 5));
    EXPECT_EQ(2, gift.m_tGiftPreview.itemName.size());
    gift.onClosePreview();
    // Two packs in a quick row: the once-ever pack (10) and the once-a-day one (5).
    const int before = tickets();
    gift.onBuyGift(nullptr, 0);
    gift.onBuyGift(nullptr, 1);
    EXPECT_EQ(1, gift.m_buyGiftIndex);
    ASSERT_TRUE(play.until([&] { return gift.m_buyInFlight.empty(); }, 5));
    EXPECT_EQ(before - 15, tickets());
    EXPECT_FALSE(gift.m_tGift[1].canBuy.get(0));
    EXPECT_FALSE(gift.m_tGift[1].canBuy.get(1));
    EXPECT_TRUE(gift.m_tGift[1].canBuy.get(2)) << "unlimited";
    EXPECT_FALSE(h.find("SceneGift_GiftBuy0")->isVisible());
    EXPECT_FALSE(h.find("SceneGift_GiftBuy1")->isVisible());
    // The pack above the role's level says so.
    EXPECT_EQ("10级可购买", static_cast<XoUILabelTTF*>(h.find("SceneGift_GiftTip4"))->getText());
    // Back goes to the hub (once the tips have gone).
    h.advance(5);
    h.keyBack();
    ASSERT_TRUE(play.untilScreen("SceneIsland", 5)) << LocalPlay::running();
}

TEST_F(LocalShops, TheEarlierShopReadsItsOwnLayoutAndBuysWithItsOwnResult) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub());
    replaceScene("SceneShop");
    ASSERT_TRUE(play.untilScreen("SceneShop", 5));
    TSceneShop& shop = TSceneShop::getInstance();
    ASSERT_TRUE(play.until([&] { return shop.shownList() != nullptr; }, 5)) << "the props in the earlier layout";
    EXPECT_EQ(8, shop.shownList()->m_count);
    EXPECT_EQ("钻石购买", shop.shownList()->m_desc2[2]) << "the second description line";
    EXPECT_TRUE(TNetManager::getInstance().isConnected()) << "the server's layout passed it by";
    // The figures menu's member figures.
    shop.onSecondaryMenu(h.find("SceneShop_ImageGroup1"));
    ASSERT_TRUE(play.until([&] { return shop.shownList() && !h.find("MsgBoxLoading"); }, 5));
    EXPECT_EQ(1, shop.shownList()->m_count);
    EXPECT_EQ(402, shop.shownList()->m_itemId[0]);
    // Back to the props: the answer card for 200 gold.
    shop.onSecondaryMenu(h.find("SceneShop_ItemGroup0"));
    ASSERT_EQ(0, shop.m_currentItemIdx);
    shop.onBuyItem(nullptr);
    ASSERT_TRUE(play.until([&] { return shop.m_tBuyItemInformation.has_value(); }, 5));
    EXPECT_EQ(2, shop.m_tBuyItemInformation->m_count);
    EXPECT_EQ("花费200金币", shop.m_tBuyItemInformation->m_costUseMsg[0]);
    const int gold = TGlobal::getInstance().m_tPlayer.playerGold;
    shop.onBuyItemSure(nullptr);
    ASSERT_TRUE(play.until([&] { return TGlobal::getInstance().m_tPlayer.playerGold != gold; }, 5));
    EXPECT_EQ(gold - 200, TGlobal::getInstance().m_tPlayer.playerGold);
    EXPECT_TRUE(h.find("SceneShop_ShowBuy")->isVisible()) << "the buy window stays open";
    shop.onBack();
    ASSERT_TRUE(play.untilScreen("SceneIsland", 5));
}

TEST_F(LocalShops, TheCentresShopIsBoughtFromAndLeftBackToTheCentreByTheKeysAlone) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHubWithPanel()) << play.why();
    auto focused = [] { return TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag.value_or(""); };
    // Down to the panel's row and along it to the personal centre's button.
    pressKeys(h, "D", false);
    for (int i = 0; i < 12 && focused() != "XoUIButton_UIIslandPanel_Bottom2"; ++i) pressKeys(h, "R", false);
    ASSERT_EQ("XoUIButton_UIIslandPanel_Bottom2", focused());
    pressKeys(h, "O", false);
    ASSERT_TRUE(play.untilScreen("ScenePersonalPack", 5)) << LocalPlay::running();
    h.advance(1);
    // Its tab row's shop tab, OK: the shop over the centre, its goods from the server.
    pressKeys(h, "UULO", false);
    TSceneNewShop& shop = TSceneNewShop::getInstance();
    ASSERT_TRUE(play.until([&] { return shop.shownList() && !h.find("MsgBoxLoading"); }, 5));
    // The second good (400 gold), OK for its price window, OK on its first option buys it.
    pressKeys(h, "RO", false);
    ASSERT_TRUE(play.until([&] { return h.find(TSceneNewShop::kBuyLayoutName)->isVisible(); }, 5));
    const int gold = TGlobal::getInstance().m_tPlayer.playerGold;
    pressKeys(h, "O", false);
    ASSERT_TRUE(play.until([&] { return TGlobal::getInstance().m_tPlayer.playerGold != gold; }, 5));
    EXPECT_EQ(gold - 400, TGlobal::getInstance().m_tPlayer.playerGold);
    ASSERT_TRUE(play.until([&] { return !h.find(TSceneNewShop::kBuyLayoutName)->isVisible(); }, 5));
    // Back: the centre again, not the hub.
    h.advance(3);
    pressKeys(h, "B", false);
    h.advance(1);
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_EQ("ScenePersonalPack", LocalPlay::running());
}
