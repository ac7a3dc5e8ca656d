// The client and the local server in one process: the personal centre's
// backpack and titles played by the remote's keys alone. From the hub to the
// backpack; the head card used (its chooser's request names the head card), a
// fragment composed, an item sold, and a title chosen on the titles overlay,
// whose back closes it at once.
#include <gtest/gtest.h>

#include "core/TGlobal.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "hub/TUIIslandPanel.h"
#include "progress/TSceneAchievement.h"
#include "progress/TScenePersonalPack.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/e2e/LocalPlay.h"

namespace {
class LocalBackpackRoad : public ::testing::Test {
protected:
    LocalBackpackRoad() : play(h, true) {}
    void keys(const std::string& seq) { pressKeys(h, seq, false); }
    static std::string focused() { return TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag.value_or(""); }
    static TScenePersonalPack& pack() { return TScenePersonalPack::getInstance(); }
    bool shown(const char* name) const {
        XoUIElement* e = h.find(name);
        return e && e->isVisible();
    }
    // The backpack's list held and no loading box over it.
    bool packReady() const { return pack().m_tPackTab && !h.find("MsgBoxLoading"); }
    // The index of the item in the list held, or -1.
    static int indexOf(int itemId) {
        const auto& t = pack().m_tPackTab;
        for (int i = 0; t && i < t->name.size(); ++i)
            if (t->itemId[(size_t)i] == itemId) return i;
        return -1;
    }
    // From the first cell (where a drawn grid puts the ring) to the item, by RIGHT.
    void toItem(int itemId) {
        const int i = indexOf(itemId);
        ASSERT_GE(i, 0) << itemId;
        ASSERT_EQ(0, pack().m_currentItemIdx);
        keys(std::string((size_t)i, 'R'));
        ASSERT_EQ(i, pack().m_currentItemIdx);
    }
    ClientHarness h;
    LocalPlay play;
};
}  // namespace

TEST_F(LocalBackpackRoad, AHeadCardAFragmentASaleAndATitleByTheKeysAlone) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHubWithPanel()) << play.why();
    // The hub panel's personal centre button, then the menu row's backpack entry.
    keys("D");
    for (int i = 0; i < 12 && focused() != "XoUIButton_UIIslandPanel_Bottom2"; ++i) keys("R");
    ASSERT_EQ("XoUIButton_UIIslandPanel_Bottom2", focused());
    keys("O");
    ASSERT_TRUE(play.untilScreen("ScenePersonalPack", 5)) << LocalPlay::running();
    h.advance(1);
    keys("URO");
    ASSERT_TRUE(play.until([&] { return packReady(); }, 5));

    // The head card: OK for its use and sale, OK to use, a head, OK and yes.
    ASSERT_NO_FATAL_FAILURE(toItem(105));
    keys("OO");
    ASSERT_TRUE(play.until([&] { return shown("ScenePersonalPack_ShowHead"); }, 5));
    keys("RO");
    ASSERT_NE(nullptr, h.find("MsgBoxConfirmCancel"));
    keys("O");
    ASSERT_TRUE(play.until([&] { return play.logged("PLAYER_SelectHeadIconOk") > 0; }, 5));
    EXPECT_EQ(1u, play.logged("PLAYER_SelectHeadIcon 14/19 [105, 2]")) << "the head card and the second head";
    ASSERT_TRUE(play.until([&] { return !shown("ScenePersonalPack_ShowHead") && packReady(); }, 5));
    EXPECT_EQ(-1, indexOf(105)) << "the only head card is spent";
    EXPECT_EQ("ScenePersonalPack", LocalPlay::running());

    // The fragment: use opens its window, OK composes; the celebration ends in a reload.
    h.advance(1);
    ASSERT_NO_FATAL_FAILURE(toItem(106));
    keys("OO");
    ASSERT_TRUE(play.until([&] { return shown("ScenePersonalPack_ShowFragment"); }, 5));
    const int gold = TGlobal::getInstance().m_tPlayer.playerGold;
    keys("O");
    ASSERT_TRUE(play.until([&] { return play.logged("PLAYER_SplinterComposeOk") > 0; }, 5));
    h.advance(0.2);  // the reply read
    EXPECT_EQ(1u, play.logged("PLAYER_SplinterCompose 14/")) << "one compose";
    EXPECT_LT(TGlobal::getInstance().m_tPlayer.playerGold, gold) << "the compose cost gold";
    keys("O");  // the celebration holds the keys: no second compose
    h.advance(4);
    ASSERT_TRUE(play.until([&] { return !shown("ScenePersonalPack_ShowFragment") && packReady(); }, 5));
    EXPECT_EQ(1u, play.logged("PLAYER_SplinterComposeOk"));

    // A sale: the first item's sale window, minus twice to one, OK on confirm.
    h.advance(1);
    ASSERT_NO_FATAL_FAILURE(toItem(101));
    const int cards = pack().m_tPackTab->itemNum[(size_t)indexOf(101)];
    ASSERT_GT(cards, 1);
    keys("ORO");
    ASSERT_TRUE(shown("ScenePersonalPack_ShowSale"));
    keys("U" + std::string((size_t)cards - 1, 'O') + "D");
    ASSERT_EQ("ScenePersonalPack_SaleSure", focused());
    const int before = TGlobal::getInstance().m_tPlayer.playerGold;
    keys("O");
    ASSERT_TRUE(play.until([&] { return !shown("ScenePersonalPack_ShowSale"); }, 5));
    EXPECT_EQ(1u, play.logged("PLAYER_SaleItem 14/")) << "one sale";
    EXPECT_EQ(before + 50, TGlobal::getInstance().m_tPlayer.playerGold) << "one card sold back";
    EXPECT_EQ(cards - 1, pack().m_tPackTab->itemNum[(size_t)indexOf(101)]);

    // A title: UP to the menu row, LEFT to the profile entry, OK for the titles; the second row's title.
    keys("ULO");
    ASSERT_TRUE(play.until([&] { return h.find(TSceneAchievement::kLayoutName) && !h.find("MsgBoxLoading"); }, 5));
    h.advance(1);
    keys("DD");
    ASSERT_EQ(1, pack().m_ScenePersonalInfo_Achievement_Item_Select);
    keys("O");
    ASSERT_TRUE(play.until([&] { return play.logged("TITLE_SetTitleOk") > 0; }, 5));
    EXPECT_EQ(1u, play.logged("TITLE_SetTitle 25/4 [1002]")) << "the second title";

    // Back closes the titles at once; the centre stays.
    keys("B");
    h.advance(1);
    EXPECT_EQ(nullptr, h.find(TSceneAchievement::kLayoutName));
    EXPECT_EQ("ScenePersonalPack", LocalPlay::running());
}
