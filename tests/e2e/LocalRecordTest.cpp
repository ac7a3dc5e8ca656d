// The top bar against the local server's record, in one process: after a
// duel, a purchase in the shop opened from the personal centre, a stage
// unlocked and a task claimed, the amounts the topmost bar shows (gold,
// diamonds, level, experience) are the server's within one refresh of the
// bar (a second), with no visit to the personal centre in between; the hub's
// task badge counts the claim.
#include <gtest/gtest.h>

#include "core/ClientConstants.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/topbar/TLayerTopInfoStyle2.h"
#include "economy/TSceneNewShop.h"
#include "hub/TUIIslandPanel.h"
#include "modes/TScenePointAnswer.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TRewardList.h"
#include "progress/TSceneMission.h"
#include "progress/TScenePersonalPack.h"
#include "tests/e2e/LocalPlay.h"

namespace {
// A label's text under the element, or "(none)".
std::string textOf(XoUIElement* root, const std::string& name) {
    XoUIElement* e = root ? root->getChildElement(name) : nullptr;
    if (auto* atlas = XoUIElement::castTo<XoUILabelAtlasFont>(e)) return atlas->getText();
    if (auto* ttf = XoUIElement::castTo<XoUILabelTTF>(e)) return ttf->getText();
    return "(none)";
}

struct Amounts {
    std::string gold, diamonds, level, exp;
    bool operator==(const Amounts&) const = default;
};
void PrintTo(const Amounts& a, std::ostream* os) {
    *os << "gold " << a.gold << ", diamonds " << a.diamonds << ", " << a.level << ", " << a.exp;
}

class LocalRecord : public ::testing::Test {
protected:
    LocalRecord() : play(h) {}
    void SetUp() override {
        ASSERT_TRUE(play.started()) << play.why();
        ASSERT_TRUE(play.toHub()) << play.why();
        me = *TGlobal::getInstance().m_tPlayer.playerId;
    }
    // What the topmost top bar shows.
    static Amounts shown() {
        XoUIElement* bar = TLayerTopInfoStyle2::getInstance().m_Root;
        return {textOf(bar, "labelAtlasGold"), textOf(bar, "labelAtlasDiamond"), textOf(bar, "UILabelLevel"),
                textOf(bar, "UILabelExp")};
    }
    // The server's record of the role, as the bar writes it.
    Amounts record() {
        const LocalRole& r = *play.server.world().role(me);
        return {std::to_string(r.playerGold), std::to_string(r.playerTickets), "Lv." + std::to_string(r.playerLevel),
                std::to_string(r.exp) + "/" + std::to_string(r.upgraDeexp)};
    }
    // The bar shows the record within one refresh once the server has made its change.
    testing::AssertionResult barShowsTheRecord(const std::function<bool()>& changed) {
        if (!play.until(changed, 10)) return testing::AssertionFailure() << "the server made no change";
        play.until([] { return false; }, 1);
        if (shown() == record()) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the bar shows " << testing::PrintToString(shown()) << ", the server has "
                                           << testing::PrintToString(record());
    }
    const LocalRole& role() { return *play.server.world().role(me); }

    ClientHarness h;
    LocalPlay play;
    int me = 0;
};

TEST_F(LocalRecord, AfterADuelTheBarShowsTheRewards) {
    const Amounts before = record();
    ASSERT_TRUE(play.toDuelMode()) << play.why();
    play.quickStart();
    ASSERT_TRUE(play.playToSettlement()) << play.why();
    ASSERT_TRUE(h.touch("leave"));
    ASSERT_TRUE(play.untilScreen("SceneActivityMode", 10)) << LocalPlay::running();
    EXPECT_TRUE(barShowsTheRecord([&] { return role().playCount == 1; }));
    EXPECT_NE(before, record()) << "gold and experience won";
}

TEST_F(LocalRecord, APurchaseInThePersonalCentresShopShowsInItsBar) {
    replaceScene(TScenePersonalPack::kLayoutName);
    ASSERT_TRUE(play.untilScreen(TScenePersonalPack::kLayoutName, 5));
    ASSERT_TRUE(play.until([&] { return !h.find("MsgBoxLoading"); }, 5));
    ASSERT_TRUE(h.touch("XoUICheckBox_ScenePersonalPack_Shop"));
    ASSERT_TRUE(play.until([&] { return h.find("SceneNewShopTableItemCheckbox1") && !h.find("MsgBoxLoading"); }, 5))
        << "the shop over the personal centre";
    TSceneNewShop& shop = TSceneNewShop::getInstance();
    // The fifth good, ten horns for five diamonds.
    shop.chooseItemByIndex(4);
    shop.onBuyItem(nullptr);
    ASSERT_TRUE(play.until([&] { return shop.m_tBuyItemInformation.has_value() && !h.find("MsgBoxLoading"); }, 5));
    ASSERT_EQ(305, shop.m_tBuyItemInformation->m_shopItemId);
    auto* options = h.findAs<XoUICheckBoxGroup>("SceneShop_BuyItemInformation");
    ASSERT_NE(nullptr, options);
    options->setCheckIndex(0);
    const int tickets = role().playerTickets;
    shop.onBuyItemSure(nullptr);
    EXPECT_TRUE(barShowsTheRecord([&] { return role().playerTickets != tickets; }));
    EXPECT_EQ(tickets - 5, role().playerTickets);
}

TEST_F(LocalRecord, AnUnlockedStageShowsItsPriceInTheBar) {
    replaceScene(TScenePointAnswer::kLayoutName);
    ASSERT_TRUE(play.until([&] { return h.find("pointRecordCell1") != nullptr && !h.find("MsgBoxLoading"); }, 10));
    const int tickets = role().playerTickets;
    TScenePointAnswer::getInstance().clickUnlockPointBtn(nullptr);
    ASSERT_TRUE(play.until([&] { return h.find("btnConfirm") != nullptr; }, 5)) << "the server's question";
    h.keyOk();
    EXPECT_TRUE(barShowsTheRecord([&] { return role().playerTickets != tickets; }));
}

TEST_F(LocalRecord, AClaimedTaskShowsItsGoldAndTheHubsBadgeCountsIt) {
    ASSERT_TRUE(play.until([&] { return textOf(TUIIslandPanel::getInstance().m_Root, "QmLabelAtlasTask") == "3"; }, 5));
    replaceScene(TSceneMission::kLayoutName);
    ASSERT_TRUE(play.untilScreen(TSceneMission::kLayoutName, 5));
    ASSERT_TRUE(
        play.until([&] { return TSceneMission::getInstance().taskCount() > 0 && !h.find("MsgBoxLoading"); }, 5));
    const int gold = role().playerGold;
    TSceneMission::getInstance().claim(0);
    EXPECT_TRUE(barShowsTheRecord([&] { return role().playerGold != gold; }));
    h.advance(3);
    replaceScene("SceneIsland");
    ASSERT_TRUE(play.untilScreen("SceneIsland", 5));
    EXPECT_TRUE(play.until([&] { return textOf(TUIIslandPanel::getInstance().m_Root, "QmLabelAtlasTask") == "2"; }, 5))
        << textOf(TUIIslandPanel::getInstance().m_Root, "QmLabelAtlasTask");
}
// The same road by the remote's keys alone, as a player on the set-top box
// takes it: from the hub's ring to the task button, OK; the ring on the first
// card, OK claims it, OK closes the reward overlay, back to the hub, whose
// badge counts the claim.
TEST_F(LocalRecord, ATaskClaimedByTheKeysAloneClosesItsOverlayAndTheHubsBadgeCountsIt) {
    XoUIElement* panel = TUIIslandPanel::getInstance().m_Root;
    ASSERT_TRUE(play.until([&] { return textOf(panel, "QmLabelAtlasTask") == "3"; }, 5));
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    auto step = [&](int key) {
        h.keyArrow(key);
        play.until([] { return false; }, 0.2);
    };
    // RIGHT twice reaches the column of buttons on the right; DOWN walks it to the task button (tag 21).
    step(KEY_RIGHT);
    step(KEY_RIGHT);
    auto onTasks = [&] {
        XoUIElement* e = stb.m_ElementFlag ? h.find(*stb.m_ElementFlag) : nullptr;
        return e && e->getTag() == 21;
    };
    for (int i = 0; i < 6 && !onTasks(); ++i) step(KEY_DOWN);
    ASSERT_TRUE(onTasks()) << stb.m_ElementFlag.value_or("(none)");
    h.keyOk();
    ASSERT_TRUE(play.untilScreen(TSceneMission::kLayoutName, 5));
    ASSERT_TRUE(
        play.until([&] { return TSceneMission::getInstance().taskCount() > 0 && !h.find("MsgBoxLoading"); }, 5));
    h.advance(0.3);
    EXPECT_EQ("item0", stb.m_ElementFlag.value_or("")) << "the ring on the first card";
    ASSERT_NE(nullptr, stb.getCheckBox());
    const int gold = role().playerGold;
    h.keyOk();
    ASSERT_TRUE(play.until([&] { return h.find(TRewardOverlay::kName) != nullptr; }, 5)) << "the reward overlay";
    EXPECT_TRUE(barShowsTheRecord([&] { return role().playerGold != gold; }));
    h.advance(1.1);
    h.keyOk();
    h.frame();
    EXPECT_EQ(nullptr, h.find(TRewardOverlay::kName)) << "OK closes the overlay";
    EXPECT_EQ(TSceneMission::kLayoutName, LocalPlay::running());
    h.keyBack();
    ASSERT_TRUE(play.untilScreen("SceneIsland", 5));
    EXPECT_TRUE(play.until([&] { return textOf(TUIIslandPanel::getInstance().m_Root, "QmLabelAtlasTask") == "2"; }, 5))
        << textOf(TUIIslandPanel::getInstance().m_Root, "QmLabelAtlasTask");
}
}  // namespace
