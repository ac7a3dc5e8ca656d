// The duel-mode screen driven by key sequences on the remote and on the
// desktop keyboard: the card focus over the two-by-two grid of every page and
// quick start, OK opening the focused card, the ready tab's keys, back to the
// hub, and open boxes and the promotion pop-up taking their keys first.
#include "core/ClientConstants.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/WMType.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TPayContainer.h"
#include "platform/ui/XoUISystem.h"
#include "tests/hub/DuelModeTestSupport.h"

using namespace duel;

namespace {
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }

class DuelKeys : public DuelFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { enterDuel(); }
    bool desktop() const { return GetParam(); }
    void keys(const std::string& seq) { hubtest::pressKeys(h, seq, desktop()); }
    int focusedCard() {
        const std::string f = stb().m_ElementFlag.value_or("");
        const std::string prefix = TSceneActivityMode::kCardName;
        return f.rfind(prefix, 0) == 0 ? std::stoi(f.substr(prefix.size())) : -1;
    }
    void expectRingOnCard(int i) {
        XoUIElement* ring = stb().getCheckBox();
        ASSERT_NE(nullptr, ring);
        ASSERT_NE(nullptr, card(i));
        expectRingOn(h, card(i)->getName(), 0.9);
        EXPECT_EQ("ui/common/sel2.png", TGlobal_Frame_Setting_STB::ringPicture(FOUCE_TYPE2));
    }
};

INSTANTIATE_TEST_SUITE_P(BothKeyModes, DuelKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Desktop" : "Remote"; });
}  // namespace

// The cards and quick start first; where they lead nowhere an arrow goes on
// to what lies that way (the page arrow, the top bar, the island panel), and
// from there back onto the cards.
TEST_P(DuelKeys, TheArrowsMoveTheFrameOverEveryPagesGridAndQuickStart) {
    constexpr int Q = -2;    // quick start
    constexpr int OUT = -3;  // a control outside the cards: `at` names it
    struct Case {
        int entries;
        const char* keys;
        int card;
        int page;
        const char* at = "";
    } cases[] = {
        {4, "", 0, 0},
        {4, "L", OUT, 0, "SceneActivityMode_LeftArrow"},
        {4, "R", 1, 0},
        {4, "RR", 2, 0},
        {4, "RRR", 3, 0},
        {4, "RRRR", Q, 0},
        {4, "RRRRL", 3, 0},
        {4, "RRRRD", OUT, 0, "QmButtonShowPanel"},
        {4, "D", 2, 0},
        {4, "DD", OUT, 0, "XoUIButton_UIIslandPanel_Bottom7"},
        {4, "DU", 0, 0},
        {4, "U", OUT, 0, "XoUIButton_LayerTopInfoStyle2_PlayerHerd"},
        {4, "RD", 3, 0},
        {4, "RDL", 2, 0},
        {4, "RRU", 0, 0},
        {3, "RD", OUT, 0, "XoUIButton_UIIslandPanel_Bottom4"},
        {3, "D", 2, 0},
        {3, "RRR", Q, 0},
        {6, "RRRR", 4, 1},
        {6, "RRRRR", 5, 1},
        {6, "RRRRRR", Q, 1},
        {6, "RRRRL", 3, 0},
        {6, "RRRRD", OUT, 1, "XoUIButton_UIIslandPanel_Bottom7"},
        {6, "RDD", OUT, 0, "XoUIButton_UIIslandPanel_Bottom4"},
        {1, "RDLLLU", 0, 0},  // up from the panel's skills button, below the card
        {0, "", Q, 0},
        {0, "LRUD", Q, 0},
        // Back onto the cards: from the page arrow, from the bottom row.
        {4, "LR", 0, 0},
        {4, "DDU", 2, 0},
        {4, "UD", OUT, 0, "SceneActivityMode_LeftArrow"},
        {4, "RRRRU", OUT, 0, "SceneActivityMode_RightArrow"},
        {4, "RRRRUR", OUT, 0, "SceneActivityMode_Rule"},
        {4, "RRRRURU", OUT, 0, "SceneActivityMode_Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, keys " + c.keys);
        menu(Menu(c.entries));
        keys(c.keys);
        h.advance(1);  // a page turned by the keys slides into view
        if (c.card == Q) {
            EXPECT_EQ(TSceneActivityMode::kQuickStart, stb().m_ElementFlag.value_or(""));
            expectRingOn(h, TSceneActivityMode::kQuickStart, 0.9);
        } else if (c.card == OUT) {
            EXPECT_EQ(c.at, stb().m_ElementFlag.value_or(""));
            expectRingOn(h, c.at, 1);
        } else {
            EXPECT_EQ(c.card, focusedCard());
            expectRingOnCard(c.card);
        }
        EXPECT_EQ(c.page, duel().m_currentPageIndex) << "the page of the focused card is shown";
    }
}

TEST_P(DuelKeys, OkOnQuickStartStartsTheDefaultRoom) {
    menu(Menu(2));
    keys("RRO");
    h.advance(TSceneActivityMode::kQuickStartWait + 0.1);
    auto pair = server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePair);
    ASSERT_TRUE(pair) << server.lastError();
}

TEST_P(DuelKeys, TheReadyTabTakesTheKeysOkStartsTheRoomAndBackClosesIt) {
    menu(Menu(4, {3}));
    keys("RRRO");
    h.frame();
    auto top = server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_GetActivityTopList);
    ASSERT_TRUE(top) << server.lastError();
    push(Leaderboard().record());
    ASSERT_TRUE(h.find("SceneActivityMode_ReadyTab")->isVisible());
    // The arrows stay on the tab's room; OK starts it (not the card behind, not the tab again).
    keys("LO");
    h.frame();
    auto pair = server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePair);
    ASSERT_TRUE(pair) << server.lastError();
    EXPECT_EQ(104, pair->fields.getInt(2));
    EXPECT_EQ(3, focusedCard());
    EXPECT_TRUE(server.expectNothing());
    // Back closes the tab and only it.
    keys("B");
    h.frame();
    EXPECT_FALSE(h.find("SceneActivityMode_ReadyTab")->isVisible());
    EXPECT_EQ("SceneActivityMode", running());
    keys("L");
    EXPECT_EQ(2, focusedCard()) << "the cards take the keys again";
}

TEST_P(DuelKeys, OkOpensTheFocusedCardAndBackLeavesForTheHub) {
    menu(Menu(4, {3}));
    keys("RRRO");
    h.frame();
    auto top = server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_GetActivityTopList);
    ASSERT_TRUE(top) << server.lastError();
    EXPECT_EQ(104, top->fields.getInt(0));
    push(Leaderboard().record());
    // Back closes the ready tab; OK on the card left of it starts a normal room's pairing.
    keys("BLO");
    h.frame();
    auto pair = server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePair);
    ASSERT_TRUE(pair) << server.lastError();
    EXPECT_EQ(103, pair->fields.getInt(2));
    push(TMessage::ROOM_MakePairCheck{.isPass = false, .failType = 2, .tips = "", .itemId = 0});
    ASSERT_TRUE(boxText("MsgBoxConfirmCancel"));
    // The refusal's yes/no box: left and right switch its buttons, the cards stay; back cancels it.
    keys("R");
    EXPECT_EQ("btnCancel", stb().m_PopUpMsgBoxFocus);
    keys("L");
    EXPECT_EQ("btnConfirm", stb().m_PopUpMsgBoxFocus);
    EXPECT_EQ(2, focusedCard());
    keys("B");
    h.advance(1);
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
    EXPECT_EQ("SceneActivityMode", running());
    EXPECT_EQ(2, focusedCard());
    keys("B");
    h.frame();
    EXPECT_EQ("SceneIsland", running());
    EXPECT_EQ(TSceneIslandNew::kStageEntry, stb().m_ElementFlag) << "the hub sets its own focus up";
}

TEST_P(DuelKeys, BeforeTheMenuOnlyBackActs) {
    keys("RDO");
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ("SceneActivityMode", running());
    keys("B");
    h.frame();
    EXPECT_EQ("SceneIsland", running());
}

TEST_P(DuelKeys, AConfirmBoxTakesOkAndBackWhileTheArrowsMoveBehindIt) {
    menu(Menu(4));
    TMsgManager::getInstance().showAlertWithYes("提示");
    h.frame();
    keys("R");
    EXPECT_EQ(1, focusedCard()) << "the arrows still move the focus";
    keys("B");
    h.advance(1);
    EXPECT_FALSE(boxText("MsgBoxConfirm"));
    EXPECT_EQ("SceneActivityMode", running()) << "back confirmed the box";
    TMsgManager::getInstance().showAlertWithYes("提示");
    h.frame();
    keys("O");
    h.advance(1);
    EXPECT_FALSE(boxText("MsgBoxConfirm"));
    EXPECT_TRUE(server.expectNothing()) << "OK confirmed the box and opened no card";
}

TEST_P(DuelKeys, ThePromotionPopUpHoldsTheArrowsAndTakesOkAndBack) {
    menu(Menu(4));
    auto& pay = TPayContainer::getInstance();
    pay.m_tTableInfo = TPayContainer::TableInfo{};
    pay.m_tTableInfo->m_nTipType = TPayContainer::TIP_PICTURE;
    pay.m_tTableInfo->m_sMessage = "限时特惠";
    pay.CreatePayContainer();
    h.frame();
    ASSERT_NE(nullptr, h.find("payCont"));
    keys("RD");
    EXPECT_EQ(0, focusedCard()) << "the arrows stay behind the pop-up";
    keys("O");
    EXPECT_NE(nullptr, h.find("payCont")) << "a picture promotion has no jump: OK leaves it open";
    keys("B");
    h.frame();
    EXPECT_EQ(nullptr, h.find("payCont")) << "back closed it";
    EXPECT_EQ("SceneActivityMode", running());
    EXPECT_TRUE(server.expectNothing());
}
