// Every screen that shows data, opened after a login against the local server
// the way the client opens it and filled with what the server sends, looked at
// as the player sees it: no text outside the screen or its safe area, none
// over another, none covered by a picture drawn after it, no button without a
// picture or a text. The whole screen is looked at together, so a pop-up drawn
// under the screen it opens over shows as its texts covered by that screen.
// A screen that cannot pass yet stands in the table of known gaps with the
// reason; a gap that is mended must leave the table.
#include <gtest/gtest.h>

#include <map>

#include "core/SceneFunctions.h"
#include "economy/TSceneNewShop.h"
#include "economy/TSceneVIP.h"
#include "hub/TUIIslandPanel.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoUIButton.h"
#include "progress/TSceneAchievement.h"
#include "progress/TScenePersonalInfo.h"
#include "testkit/LayoutFaults.h"
#include "tests/e2e/LocalPlay.h"

namespace {
// Screens with their data that do not pass yet, and why.
const std::map<std::string, std::string>& knownGaps() {
    static const std::map<std::string, std::string> gaps = {
#include "tests/e2e/LocalScreensReadGaps.inc"
    };
    return gaps;
}

class LocalScreensRead : public ::testing::Test {
protected:
    LocalScreensRead() : play(h) {}
    // Frames until no loading box shows and two seconds more, as a player looks.
    void settle() {
        play.until([&] { return !h.find("MsgBoxLoading"); }, 10);
        h.advance(2);
    }
    // The faults of what the player looks at now (the running screen, or the
    // pop-up open over it), under `name` in the report.
    void look(const std::string& name, const XoUIElement* popUp = nullptr) {
        const XoUIElement* part = popUp ? popUp : getRunningFrame();
        // The safe area is the layout check's: with their data, rows and bars
        // placed by the code stand in the edge bands that check lists.
        auto faults = LayoutFaults::of(XoDirector::getInstance().getRunningScene(), part, true, false);
        const bool gap = knownGaps().count(name) > 0;
        if (gap && faults.empty()) mended += name + "\n";
        if (gap || faults.empty()) return;
        report += name + ":\n" + LayoutFaults::lines(faults);
    }
    ClientHarness h;
    LocalPlay play;
    std::string report, mended;
};
}  // namespace

TEST_F(LocalScreensRead, EveryScreenWithItsDataAndItsPopUpsReads) {
    ASSERT_TRUE(play.started()) << play.why();
    ASSERT_TRUE(play.toHub()) << play.why();
    settle();
    look("SceneIsland");
    const char* screens[] = {"SceneActivityMode", "SceneHallZhanShen", "ScenePointAnswer", "SceneShop",
                             "SceneGift",         "SceneLottery",      "SceneMission",     "SceneLiveness",
                             "SceneRanking",      "SceneFriend",       "SceneEmail",       "ScenePersonalPack",
                             "SceneSetting"};
    for (const char* name : screens) {
        replaceScene(name);
        if (!play.untilScreen(name, 10)) {
            report += std::string(name) + ": not opened\n";
            continue;
        }
        settle();
        look(name);
    }
    // Pop-ups over their screens: the shop over the hub with the buy window of
    // its first good; the titles over the personal centre, as the profile card
    // opens them.
    replaceScene("SceneIsland");
    ASSERT_TRUE(play.untilScreen("SceneIsland", 10));
    settle();
    TSceneNewShop::getInstance().createNewShopContainer(&TUIIslandPanel::getInstance());
    settle();
    look("SceneNewShop over SceneIsland", h.find(TSceneNewShop::kLayoutName));
    TSceneNewShop::getInstance().onBuyItem(nullptr);
    settle();
    XoUIElement* buy = h.find(TSceneNewShop::kBuyLayoutName);
    ASSERT_TRUE(buy && buy->isVisible() && h.find("sceneNewShop_showBuyItem0")) << "the first good's options";
    look("SceneShop_ShowBuy over SceneNewShop", buy);
    replaceScene("ScenePersonalPack");
    ASSERT_TRUE(play.untilScreen("ScenePersonalPack", 10));
    settle();
    XoUIElement* titles = TSceneAchievement::getInstance().createAchievement(nullptr, nullptr);
    ASSERT_NE(nullptr, titles);
    titles->setZOrder(20);
    settle();
    ASSERT_NE(nullptr, h.find("SceneAchieveItem")) << "the titles of the first category";
    look("SceneAchievement over ScenePersonalPack", titles);

    // The profile card: another player's over the friends screen (its first
    // friend's head), the player's own over the rankings.
    replaceScene("ScenePallowFriend");
    ASSERT_TRUE(play.untilScreen("ScenePallowFriend", 10));
    settle();
    auto* head = XoUIElement::castTo<XoUIButton>(h.find("UIButtonHead"));
    ASSERT_NE(nullptr, head);
    head->press();
    settle();
    XoUIElement* card = TScenePersonalInfo::getInstance().m_Root;
    ASSERT_TRUE(card && card->isVisible());
    look("ScenePersonalInfo over ScenePallowFriend", card);
    replaceScene("SceneRanking");
    ASSERT_TRUE(play.untilScreen("SceneRanking", 10));
    settle();
    const int own = TGlobal::getInstance().m_tPlayer.playerId.value_or(0);
    card = TScenePersonalInfo::getInstance().createPersonalInfo(own, h.find("SceneRanking"), 3);
    ASSERT_NE(nullptr, card);
    settle();
    look("own ScenePersonalInfo over SceneRanking", card);
    // The membership over the hub, each of its four tabs with its data.
    replaceScene("SceneIsland");
    ASSERT_TRUE(play.untilScreen("SceneIsland", 10));
    settle();
    XoUIElementPtr vip = createRootElement(TSceneVIP::kLayoutName);
    ASSERT_TRUE(vip);
    getRunningFrame()->addChild(vip);
    settle();
    for (int tab = 0; tab < 4; ++tab) {
        TSceneVIP::getInstance().selectTitle(nullptr, tab);
        settle();
        look("SceneVIP tab " + std::to_string(tab) + " over SceneIsland", vip.get());
    }

    EXPECT_EQ("", report) << "screens with faults (mend them, or list them as known gaps with the reason)";
    EXPECT_EQ("", mended) << "known gaps that pass now: take them out of the table";
}
