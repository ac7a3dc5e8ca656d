// The hub and its shop overlay driven by key sequences, on the remote and on
// the desktop keyboard: the focused element after each sequence, the help
// pop-up's steps, open boxes and pop-ups taking the keys first, the exit
// question, shop mode's three phases, and the focus on a live element after a
// pop-up closes.
#include "core/ClientConstants.h"
#include "core/TClientText.h"
#include "core/focus/KEYType.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/focus/TKeyControlLearn.h"
#include "core/focus/WMType.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TPayContainer.h"
#include "economy/TSceneNewShop.h"
#include "economy/TUINewbieGift.h"
#include "platform/engine/XoDirector.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUISystem.h"
#include "progress/TScenePersonalPack.h"
#include "tests/hub/HubTestSupport.h"

using namespace hubtest;

namespace {
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }

// A small shop overlay with the shop's element names: two top buttons and "store"
// and "package", five tab boxes, eight goods cells on two pages of the goods
// pager, and the buy window with three price options.
std::string shopLayout() {
    std::string cells[2];
    for (int i = 0; i < 8; ++i)
        cells[i / 6] += "<Element Type=\"XoUICheckBox\" Name=\"SceneNewShopTableItemCheckbox" + std::to_string(i) +
                        "\" RelativePosition=\"" + std::to_string(0.2 + 0.3 * (i % 3)) + "," +
                        std::to_string(0.7 - 0.4 * ((i % 6) / 3)) + "\" RelativeSize=\"0.25,0.3\"/>";
    std::string tabs, options;
    for (int i = 1; i <= 5; ++i)
        tabs += "<Element Type=\"XoUICheckBox\" Name=\"SceneNewShop_groupItem" + std::to_string(i) +
                "\" RelativePosition=\"" + std::to_string(0.1 * i) + ",0.9\" RelativeSize=\"0.08,0.06\"/>";
    for (int i = 0; i < 3; ++i)
        options += "<Element Type=\"XoUICheckBox\" Name=\"sceneNewShop_showBuyCheckBox" + std::to_string(i) +
                   "\" RelativePosition=\"0.5," + std::to_string(0.8 - 0.3 * i) + "\" RelativeSize=\"0.8,0.2\"/>";
    return "<Element Type=\"XoUIContainer\" Name=\"SceneNewShop\" RelativeSize=\"1,1\" "
           "RelativePosition=\"0.5,0.5\" AnchorPoint=\"0.5,0.5\">"
           "<Element Type=\"XoUIButton\" Name=\"SceneNewShop_PersonalBtn\" RelativePosition=\"0.1,0.95\" "
           "RelativeSize=\"0.1,0.05\"/>"
           "<Element Type=\"XoUIButton\" Name=\"SceneNewShop_ShopBtn\" RelativePosition=\"0.2,0.95\" "
           "RelativeSize=\"0.1,0.05\"/>"
           "<Element Type=\"XoUIButton\" Name=\"store\" RelativePosition=\"0.3,0.95\" RelativeSize=\"0.1,0.05\"/>"
           "<Element Type=\"XoUIButton\" Name=\"package\" RelativePosition=\"0.4,0.95\" RelativeSize=\"0.1,0.05\"/>" +
           tabs +
           "<Element Type=\"XoUIPageContainer\" Name=\"SceneShop_ShowItemTab\" PageWidth=\"1\" "
           "RelativePosition=\"0.5,0.45\" RelativeSize=\"0.8,0.7\" AnchorPoint=\"0.5,0.5\">"
           "<Element Type=\"XoUIContainer\" Name=\"SceneShop_ShowItemPages\" RelativeSize=\"1,1\" "
           "RelativePosition=\"0.5,0.5\" AnchorPoint=\"0.5,0.5\">"
           "<Element Type=\"XoUIContainer\" Name=\"SceneShop_Page0\" Tag=\"0\" RelativeSize=\"1,1\">" +
           cells[0] +
           "</Element><Element Type=\"XoUIContainer\" Name=\"SceneShop_Page1\" Tag=\"1\" RelativeSize=\"1,1\">" +
           cells[1] +
           "</Element></Element></Element>"
           "<Element Type=\"XoUIContainer\" Name=\"SceneShop_ShowBuy\" Visible=\"False\" RelativeSize=\"0.5,0.5\" "
           "RelativePosition=\"0.5,0.5\" AnchorPoint=\"0.5,0.5\">"
           "<Element Type=\"XoUICheckBoxGroup\" Name=\"SceneShop_BuyItemInformation\" RelativeSize=\"1,1\" "
           "RelativePosition=\"0.5,0.5\" AnchorPoint=\"0.5,0.5\">" +
           options + "</Element></Element></Element>";
}

class HubKeys : public HubFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool desktop() const { return GetParam(); }
    // Keys by letter: L R U D arrows, O OK, B back.
    void keys(const std::string& seq) { pressKeys(h, seq, desktop()); }
    std::string focused() { return stb().m_ElementFlag.value_or("none"); }
    void backToHub() { reenterHub(); }
    void expectRingOn(const std::string& name, double scale) { ::expectRingOn(h, name, scale); }
    int status(const char* button) {
        auto* b = h.findAs<XoUIButton>(button);
        return b ? b->getButtonStatus() : -1;
    }
    // A pop-up element named `name` (with a child `child`) on the hub's frame, bound to `object`.
    void addPopUp(const std::string& name, const std::string& child = "", const std::string& object = "") {
        std::string xml = "<Element Type=\"XoUIContainer\" Name=\"" + name + "\"" +
                          (object.empty() ? "" : " ObjectName=\"" + object + "\"") + " RelativeSize=\"0.2,0.2\">" +
                          (child.empty() ? "" : "<Element Type=\"XoUIContainer\" Name=\"" + child + "\"/>") +
                          "</Element>";
        hub().m_Root->addChild(XoUISystem::getInstance().createUIElementFromXmlText(xml));
    }
};

INSTANTIATE_TEST_SUITE_P(BothKeyModes, HubKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Desktop" : "Remote"; });
}  // namespace

TEST_P(HubKeys, TheFocusReachesEveryEntryAndPanelButtonTheHubShows) {
    const char* const duel = TSceneIslandNew::kDuelEntry;
    const char* const stage = TSceneIslandNew::kStageEntry;
    const char* const programme = TSceneIslandNew::kProgrammeEntry;
    const char* const head = TSceneIslandNew::kTopEntries[0];
    const char* const membership = TSceneIslandNew::kTopEntries[1];
    const char* const sound = TSceneIslandNew::kSoundButton;
    const char* const toggle = TSceneIslandNew::kPanelToggle;
    const std::string b = "XoUIButton_UIIslandPanel_Bottom", r = "XoUIButton_UIIslandPanel_Right";
    struct Case {
        const char* keys;
        std::string focus;
        char row;         // T top, M middle, B bottom, R the right column
        int currentPage;  // the page playing the current-page animation, 3 for none
    } cases[] = {
        {"", stage, 'M', 1},
        {"R", programme, 'M', 2},
        {"L", duel, 'M', 0},
        {"LL", duel, 'M', 0},
        {"LR", stage, 'M', 1},
        {"U", head, 'T', 3},
        {"UU", head, 'T', 3},
        {"UR", membership, 'T', 3},
        {"URR", sound, 'T', 3},
        {"URRR", sound, 'T', 3},
        {"URRL", membership, 'T', 3},
        {"URL", head, 'T', 3},
        {"UD", stage, 'M', 1},
        {"LUD", duel, 'M', 0},
        {"RR", r + "5", 'R', 3},
        {"RRD", r + "4", 'R', 3},
        {"RRDDDDD", r + "0", 'R', 3},
        {"RRDDDDDD", toggle, 'B', 3},
        {"RRDDDDDDD", toggle, 'B', 3},
        {"RRDDDDDDL", b + "0", 'B', 3},
        {"RRDDDDDDU", r + "0", 'R', 3},
        {"RRU", r + "5", 'R', 3},
        {"RRDL", programme, 'M', 2},
        {"D", b + "2", 'B', 3},
        {"DD", b + "2", 'B', 3},
        {"DL", b + "3", 'B', 3},
        {"DLLLLL", b + "7", 'B', 3},
        {"DLLLLLL", "QmButtonTalk", 'B', 3},
        {"DLLLLLLLL", "QmButtonTalk", 'B', 3},
        {"DR", b + "1", 'B', 3},
        {"DRR", b + "0", 'B', 3},
        {"DRRR", toggle, 'B', 3},
        {"DRRRR", toggle, 'B', 3},
        {"DRRRU", r + "0", 'R', 3},
        {"DRRRUL", stage, 'M', 1},
        {"DRU", stage, 'M', 1},
        {"LDU", duel, 'M', 0},
    };
    enterHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys ") + c.keys);
        backToHub();
        keys(c.keys);
        EXPECT_EQ(c.focus, focused());
        EXPECT_EQ(c.row == 'B', stb().m_Save_Bottom_Select_flag);
        EXPECT_EQ(c.row == 'M', stb().m_Save_Middle_Select_flag);
        EXPECT_EQ(c.row == 'T', stb().m_Save_Top_Select_flag);
        EXPECT_EQ(c.row == 'R', hub().m_RightColumn);
        expectRingOn(c.focus, c.row == 'M' ? TSceneIslandNew::kMiddleScale : TSceneIslandNew::kBottomScale);
        EXPECT_EQ(c.currentPage, hub().m_LastPageIndexAnimation);
        // The focused bottom button shows its selected look, the others their normal one.
        for (const char* e : TSceneIslandNew::kBottomEntries)
            EXPECT_EQ(c.row == 'B' && std::string(e) == c.focus ? 1 : 0, status(e)) << e;
    }
}

// Leaving the middle row by any way grades the pages for index 3, as if a
// fourth page right of the last were current: pages 0, 1, 2 scale to 0.7,
// 0.765 and 0.81 in 0.1 s with grey 25, 51 and 127, and none plays the
// current-page animation; coming back makes the focused entry's page current.
TEST_P(HubKeys, LeavingTheMiddleRowGradesThePagesForIndexThree) {
    struct Case {
        const char* leave;
        const char* back;
        int current;  // the page current again after coming back
    } cases[] = {{"LD", "U", 0}, {"LU", "D", 0}, {"RR", "L", 2}, {"DRRRU", "L", 1}};
    enterHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        backToHub();
        keys(c.leave);
        h.advance(0.2);
        EXPECT_EQ(3, hub().m_LastPageIndexAnimation);
        const struct {
            double scale;
            uint8_t grey;
        } grades[] = {{0.7, 25}, {0.765, 51}, {0.81, 127}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            ASSERT_TRUE(page(i));
            EXPECT_EQ(-(3 - i), page(i)->getZOrder());
            EXPECT_NEAR(grades[i].scale, page(i)->getScaleX(), 1e-9);
            EXPECT_NEAR(grades[i].scale, page(i)->getScaleY(), 1e-9);
            for (const char* name : {"QmImageMode", "QmImageMode_sel"}) {
                XoArmature* a = armature(i, name);
                ASSERT_TRUE(a);
                EXPECT_EQ((XoColor{grades[i].grey, grades[i].grey, grades[i].grey}), a->getColor());
                EXPECT_EQ(TSceneIslandNew::ANI_NORMAL, a->getCurrentAnimationId()) << name;
            }
        }
        keys(c.back);
        EXPECT_EQ(c.current, hub().m_LastPageIndexAnimation);
        EXPECT_EQ(0, page(c.current)->getZOrder()) << "the focused entry's page is current again";
    }
}

TEST_P(HubKeys, OkOpensTheFocusedModeOrPressesTheFocusedPanelButton) {
    struct Case {
        const char* keys;
        const char* screen;
    } cases[] = {
        {"O", "ScenePointAnswer"},       {"LO", "SceneActivityMode"},  {"RO", "SceneHallZhanShen"},
        {"DO", "ScenePersonalPack"},     {"DRO", "ScenePersonalPack"}, {"DLO", "SceneGift"},
        {"DLLO", "SceneLottery"},        {"RRDO", "SceneRanking"},     {"RRDDO", "SceneEmail"},
        {"RRDDDO", "ScenePallowFriend"}, {"RRDDDDO", "SceneMission"},  {"UO", "ScenePersonalPack"},
        {"DLLLLLO", "SceneFree"},        {"DLLLLLOO", "SceneIsland"},  {"DLLLLLOB", "SceneIsland"},
    };
    enterHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        backToHub();
        keys(c.keys);
        h.frame();
        EXPECT_EQ(c.screen, running());
    }
}

// OK on the top bar's membership and sound buttons and on the panel's toggle
// does what a touch does; a closed panel opens again when the focus moves onto
// one of the buttons that slid away with it.
TEST_P(HubKeys, OkPressesTheMembershipAndSoundButtonsAndTogglesThePanel) {
    enterHub();
    TGlobal& global = TGlobal::getInstance();
    global.m_tPlayer.playerIsVip = true;
    keys("URO");
    h.frame();
    EXPECT_TRUE(h.find("SceneVIP")) << "the membership screen";
    backToHub();
    const bool mute = global.m_tSoundSet.m_bIsMute;
    keys("URRO");
    EXPECT_NE(mute, global.m_tSoundSet.m_bIsMute) << "the sound switched";
    keys("O");
    EXPECT_EQ(mute, global.m_tSoundSet.m_bIsMute) << "and back";
    EXPECT_EQ("SceneIsland", running());

    TUIIslandPanel& panel = TUIIslandPanel::getInstance();
    backToHub();
    ASSERT_TRUE(panel.m_isShowPanel);
    keys("DRRRO");
    EXPECT_FALSE(panel.m_isShowPanel) << "OK on the toggle closes the panel";
    keys("O");
    EXPECT_TRUE(panel.m_isShowPanel) << "and opens it again";
    keys("O");
    keys("L");
    EXPECT_EQ("XoUIButton_UIIslandPanel_Bottom0", focused());
    EXPECT_TRUE(panel.m_isShowPanel) << "a button that slid away brings the panel back";
    keys("O");
    EXPECT_EQ("SceneIsland", running()) << "the shop overlay opens over the hub";
    EXPECT_TRUE(h.find("SceneNewShop"));
}

TEST_P(HubKeys, TheHelpPopUpStepsThroughItsFourPicturesAndHoldsEveryOtherKey) {
    struct Case {
        const char* keys;
        const char* shown;  // the visible step, or "closed"
    } cases[] = {
        {"", "ArrowKey"},   {"O", "ArrowKey"},   {"B", "ArrowKey"},    {"L", "OkKey"},
        {"DR", "OkKey"},    {"LB", "OkKey"},     {"LO", "ExitKey"},    {"LOO", "ExitKey"},
        {"LOL", "ExitKey"}, {"LOB", "EnterKey"}, {"LOBB", "EnterKey"}, {"LOBO", "closed"},
    };
    enterHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        backToHub();
        ASSERT_TRUE(TKeyControlLearn::getInstance().createKeyControlLearn(&hub()));
        h.frame();
        keys(c.keys);
        if (std::string(c.shown) == "closed") {
            EXPECT_EQ(nullptr, h.find("KeyControlLearn"));
            // The last step stores every tutorial as done, by the remote and the keyboard alike.
            auto m = server.next();
            EXPECT_TRUE(m && m->subId == TProtocol::TASK_UpdateTeachingInfo);
            if (m) {
                EXPECT_EQ(1001, m->fields.getInt(0));
                EXPECT_EQ(TSceneIslandNew::kAllTutorials, m->fields.getString(1));
                EXPECT_TRUE(m->fields.getBool(2));
            }
            // The hub's own focus is live again.
            keys("L");
            EXPECT_EQ(TSceneIslandNew::kDuelEntry, focused());
        } else {
            for (const char* step : {"ArrowKey", "OkKey", "ExitKey", "EnterKey"})
                EXPECT_EQ(std::string(step) == c.shown, h.find(step)->isVisible()) << step;
            EXPECT_EQ(TSceneIslandNew::kStageEntry, focused()) << "the hub's focus does not move";
            EXPECT_EQ("SceneIsland", running());
            EXPECT_FALSE(boxText("MsgBoxConfirmCancel")) << "no exit question";
        }
    }
}

TEST_P(HubKeys, TheExitQuestionTakesTheKeysAndTheFocusStaysLiveAfterIt) {
    enterHub();
    h.frame();
    // Back asks the exit question, the keyboard's S as the remote's back; it opens on cancel.
    keys("B");
    ASSERT_TRUE(boxText("MsgBoxConfirmCancel"));
    EXPECT_EQ("btnCancel", stb().m_PopUpMsgBoxFocus);
    // Left and right move the box's focus (the hub's stays); right then OK cancels.
    keys("L");
    EXPECT_EQ(TSceneIslandNew::kStageEntry, focused());
    EXPECT_EQ("btnConfirm", stb().m_PopUpMsgBoxFocus);
    keys("R");
    EXPECT_EQ("btnCancel", stb().m_PopUpMsgBoxFocus);
    keys("O");
    h.advance(1);
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
    EXPECT_FALSE(XoDirector::getInstance().isEnded());
    expectRingOn(TSceneIslandNew::kStageEntry, TSceneIslandNew::kMiddleScale);
    keys("L");
    EXPECT_EQ(TSceneIslandNew::kDuelEntry, focused()) << "the focus is live again";
    // Asked again, back cancels it.
    h.keyBack();
    h.frame();
    keys("B");
    h.advance(1);
    EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
    EXPECT_EQ("SceneIsland", running());
}

TEST_P(HubKeys, OpenBoxesAndPopUpsTakeTheirKeysBeforeTheRows) {
    enterHub();
    h.frame();
    // A one-button box: the arrows do nothing, on the remote and the keyboard alike; OK confirms it.
    TMsgManager::getInstance().showAlertWithYes("提示");
    h.frame();
    keys("L");
    EXPECT_EQ(TSceneIslandNew::kStageEntry, focused());
    keys("D");
    EXPECT_FALSE(stb().m_Save_Bottom_Select_flag);
    keys("O");
    h.advance(1);
    EXPECT_FALSE(boxText("MsgBoxConfirm"));
    keys("UD");
    EXPECT_EQ(TSceneIslandNew::kStageEntry, focused());

    // The promotion pop-up: arrows do nothing; OK is its action; back closes it.
    auto& pay = TPayContainer::getInstance();
    pay.m_tTableInfo = TPayContainer::TableInfo{};
    pay.m_tTableInfo->m_nTipType = TPayContainer::TIP_PICTURE;
    pay.CreatePayContainer();
    h.frame();
    ASSERT_NE(nullptr, h.find("payCont"));
    keys("L");
    EXPECT_EQ(TSceneIslandNew::kStageEntry, focused());
    keys("O");
    EXPECT_NE(nullptr, h.find("payCont")) << "a picture promotion has no jump: OK leaves it open";
    keys("B");
    h.frame();
    EXPECT_EQ(nullptr, h.find("payCont")) << "back closed it";
    EXPECT_EQ("SceneIsland", running());

    // The newbie-gift window, shown or still hidden: OK claims the gift.
    addPopUp("UINewbieGift", "", "TUINewbieGift");
    h.find("UINewbieGift")->setVisible(false);
    TProtocolProcessorUINewbieGift::getInstance().m_bHasData = true;
    keys("O");
    EXPECT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroStatus)) << "the window asks its status";
    EXPECT_TRUE(server.expect(TProtocol::MAIN_TASK, TProtocol::TASK_TiroFinish)) << server.lastError();
    TProtocolProcessorUINewbieGift::getInstance().m_bHasData = false;
    EXPECT_EQ("SceneIsland", running()) << "OK did not open the focused mode";
    hub().m_Root->getChildElement("UINewbieGift")->removeFromParentAndCleanup(true);
    keys("O");
    h.frame();
    EXPECT_EQ("ScenePointAnswer", running()) << "with nothing open OK opens the focused mode";
}

TEST_P(HubKeys, AShopFlagWithoutItsOverlayIsClearedSoTheRemoteStaysLive) {
    enterHub();
    h.frame();
    // The panel of another screen set shop mode; no overlay came over the hub.
    stb().openShopPageDirectly();
    hub().initSTB();
    EXPECT_FALSE(stb().m_Direct_Enter_Shop_Page);
    EXPECT_FALSE(hub().shopMode());
    keys("LD");
    EXPECT_EQ("XoUIButton_UIIslandPanel_Bottom2", focused());
}

// ---- shop mode ----

class HubShopKeys : public HubKeys {
protected:
    void SetUp() override {
        XoLayoutStore::getInstance().addLayout(TSceneNewShop::kLayoutName, shopLayout());
        enterHub();
        h.advance(0.3);
        // The panel's shop button by the remote: the third bottom button.
        keys("DRRO");
        ASSERT_NE(nullptr, h.find("SceneNewShop"));
        ASSERT_TRUE(hub().shopMode());
        // This stand-in layout binds no object: the shop acts on it as on its own overlay.
        TSceneNewShop::getInstance().m_Root = h.find("SceneNewShop");
    }
    void TearDown() override { TSceneNewShop::getInstance().m_Root = nullptr; }
    // The shop's goods list of n goods arrives, as its reply does.
    void goodsList(int n) {
        stb().setItemCount(n);
        hub().ReInitShopBottomTable();
        stb().enterList();
        stb().rememberInRow(TGlobal_Frame_Setting_STB::Row::Bottom, "SceneNewShop_groupItem2");
    }
    std::string cell(int i) { return "SceneNewShopTableItemCheckbox" + std::to_string(i); }
    int checked(const std::string& box) {
        auto* b = h.findAs<XoUICheckBox>(box);
        return b ? b->getCheckIndex() : -1;
    }
    // The buy window asked for and opened with three options, as the shop's reply does.
    void buyWindow() {
        keys("O");
        EXPECT_TRUE(TScenePersonalPack::getInstance().m_ScenePersonalPack_Select_Shop_Buy_Flag);
        h.find("SceneShop_ShowBuy")->setVisible(true);
        TSceneNewShop::BuyItemInformation options;
        options.m_count = 3;
        TSceneNewShop::getInstance().m_tBuyItemInformation = options;
        hub().ReInitShopBottomTable();
    }
};

INSTANTIATE_TEST_SUITE_P(BothKeyModes, HubShopKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Desktop" : "Remote"; });

TEST_P(HubShopKeys, TheTabPhaseStepsOverTheTabBoxesAndOkEntersTheGoods) {
    EXPECT_EQ("SceneNewShop_groupItem2", focused());
    EXPECT_EQ((std::vector<std::string>{"SceneNewShop_PersonalBtn", "SceneNewShop_ShopBtn"}), stb().m_FocusTable[0]);
    EXPECT_EQ(5u, stb().m_FocusTable[1].size());
    struct Case {
        const char* keys;
        const char* box;
    } cases[] = {{"R", "SceneNewShop_groupItem3"},     {"RR", "SceneNewShop_groupItem4"},
                 {"L", "SceneNewShop_groupItem1"},     {"LL", "SceneNewShop_groupItem1"},
                 {"RRRRR", "SceneNewShop_groupItem5"}, {"U", "SceneNewShop_groupItem2"},
                 {"D", "SceneNewShop_groupItem2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        stb().rememberInRow(TGlobal_Frame_Setting_STB::Row::Bottom, "SceneNewShop_groupItem2");
        keys(c.keys);
        EXPECT_EQ(c.box, stb().m_Save_Bottom_Select_Index);
        expectRingOn(c.box, TSceneIslandNew::kShopScale);
        if (c.keys[0] == 'L' || c.keys[0] == 'R') {
            EXPECT_EQ(1, checked(c.box));
        }
    }
    // OK: the goods phase, the frame on the first good of the shown list.
    stb().setItemCount(8);
    keys("O");
    EXPECT_TRUE(stb().m_LockSelectState);
    EXPECT_EQ(cell(0), stb().m_Save_Select_Index_Get_From_Server);
    expectRingOn(cell(0), TSceneIslandNew::kShopScale);
    EXPECT_EQ((std::vector<std::string>{"store", "package"}), stb().m_FocusTable[0]);
}

TEST_P(HubShopKeys, TheGoodsPhaseMovesOverTheGridAndTurnsThePagerWithTheFocus) {
    struct Case {
        const char* keys;
        int cell;
        int page;
    } cases[] = {
        {"", 0, 0},       {"L", 0, 0},    {"RRRRR", 5, 0}, {"RRRRRR", 6, 1},    {"RRRRRRL", 5, 0}, {"RRRRD", 7, 1},
        {"RRRRRD", 5, 0}, {"RRRU", 0, 0}, {"RRU", 2, 0},   {"RRRRRRRRR", 7, 1}, {"DDD", 6, 1},
    };
    auto& shop = TSceneNewShop::getInstance();
    auto* pager = h.findAs<XoUIPageContainer>("SceneShop_ShowItemTab");
    ASSERT_NE(nullptr, pager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        pager->showPage(0);
        stb().leaveList();  // each list as the first one
        goodsList(8);
        EXPECT_EQ(8u, stb().m_FocusTable[2].size());
        expectRingOn(cell(0), TSceneIslandNew::kShopScale);
        shop.m_currentPageIndex = 0;
        keys(c.keys);
        EXPECT_EQ(cell(c.cell), stb().m_Save_Select_Index_Get_From_Server);
        expectRingOn(cell(c.cell), TSceneIslandNew::kShopScale);
        EXPECT_EQ(c.page, pager->getCurrentPage());
        EXPECT_EQ(c.page, shop.m_currentPageIndex) << "the shop turned its page with the focus";
    }
    // An empty list leaves the bottom row empty: the arrows move nothing.
    stb().leaveList();
    goodsList(0);
    EXPECT_TRUE(stb().m_FocusTable[2].empty());
    keys("RD");
    EXPECT_EQ("SceneIsland", running());
}

TEST_P(HubShopKeys, TheBuyWindowsOptionsBuyingAndClosingIt) {
    goodsList(8);
    keys("R");
    stb().focusIndex(4);  // what the goods phase left
    buyWindow();
    EXPECT_EQ(1, stb().m_SelectIndex);
    EXPECT_EQ(4, hub().m_save_selectIndex);
    EXPECT_EQ((std::vector<std::string>{"sceneNewShop_showBuyCheckBox0", "sceneNewShop_showBuyCheckBox1",
                                        "sceneNewShop_showBuyCheckBox2"}),
              stb().m_FocusTable[2]);
    auto* group = h.findAs<XoUICheckBoxGroup>("SceneShop_BuyItemInformation");
    struct Case {
        const char* keys;
        int option;
    } cases[] = {{"D", 2}, {"DD", 3}, {"DDD", 3}, {"U", 1}, {"DU", 1}, {"LR", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        stb().focusIndex(1);
        keys(c.keys);
        EXPECT_EQ(c.option, stb().m_SelectIndex);
        EXPECT_EQ(3, group->getCheckBoxCount()) << "the focus ring is none of the group's boxes";
        if (std::string(c.keys) != "LR") {
            EXPECT_EQ(c.option - 1, group->getCheckIndex());
        }
    }
    // OK buys the marked option and returns to the goods phase.
    keys("O");
    EXPECT_FALSE(TScenePersonalPack::getInstance().m_ScenePersonalPack_Select_Shop_Buy_Flag);
    keys("R");
    EXPECT_EQ(cell(2), stb().m_Save_Select_Index_Get_From_Server) << "the goods phase again";
    // Back closes the window instead and restores the index.
    stb().focusIndex(6);
    buyWindow();
    keys("B");
    EXPECT_FALSE(h.find("SceneShop_ShowBuy")->isVisible());
    EXPECT_EQ(6, stb().m_SelectIndex);
    EXPECT_NE(nullptr, h.find("SceneNewShop")) << "the overlay stays";
}

TEST_P(HubShopKeys, PriceOptionsArrivingOverTheHubLeaveItsGoodsRowAlone) {
    goodsList(8);
    // A tab whose goods were held: no list reply put the shop's second tab back.
    stb().rememberInRow(TGlobal_Frame_Setting_STB::Row::Bottom, "SceneNewShop_groupItem1");
    const auto goods = stb().m_FocusTable[2];
    keys("R");
    TSceneNewShop::BuyItemInformation options;
    options.m_count = 3;
    TSceneNewShop::getInstance().m_tBuyItemInformation = options;
    TSceneNewShop::getInstance().initBuyItem();
    EXPECT_EQ(goods, stb().m_FocusTable[2]) << "the personal centre's rebuild touches no other screen's rows";
    // The shown window takes the keys: back closes it, then the goods move again.
    keys("B");
    EXPECT_FALSE(h.find("SceneShop_ShowBuy")->isVisible());
    keys("R");
    EXPECT_EQ(cell(2), stb().m_Save_Select_Index_Get_From_Server);
}

TEST_P(HubShopKeys, BackInTheGoodsPhaseClosesTheOverlayAndTheHubStartsAgainOnItsMiddleRow) {
    goodsList(8);
    keys("RR");
    keys("B");
    h.frame();
    ASSERT_EQ("SceneIsland", running());
    takeEntryRequests();
    answerGift();
    EXPECT_EQ(nullptr, h.find("SceneNewShop"));
    EXPECT_FALSE(stb().m_Direct_Enter_Shop_Page);
    EXPECT_FALSE(stb().m_LockSelectState);
    EXPECT_EQ(TSceneIslandNew::kStageEntry, focused());
    expectRingOn(TSceneIslandNew::kStageEntry, TSceneIslandNew::kMiddleScale);
    keys("L");
    EXPECT_EQ(TSceneIslandNew::kDuelEntry, focused()) << "the hub's rows are live";
}

// The focused programme entry grows with its page to full size: it and its
// ring stay clear of the panel's right column beside it.
TEST_P(HubKeys, TheFocusedProgrammeEntryStaysClearOfTheRightColumn) {
    enterHub();
    keys("R");
    h.advance(0.2);
    ASSERT_EQ(TSceneIslandNew::kProgrammeEntry, focused());
    auto box = [](const XoUIElement* e) {
        const XoSize s = e->getContentSize();
        return XoDrawList::bounds(worldTransformOf(e), {0, 0, s.width, s.height});
    };
    const XoUIElement* entry = h.find(TSceneIslandNew::kProgrammeEntry);
    const XoUIElement* ring = stb().getCheckBox();
    ASSERT_TRUE(entry && ring);
    for (int i = 0; i < 6; ++i) {
        const std::string name = "XoUIButton_UIIslandPanel_Right" + std::to_string(i);
        const XoUIElement* b = h.find(name);
        ASSERT_TRUE(b) << name;
        for (const XoUIElement* e : {entry, ring}) {
            const XoRect both = box(e).intersect(box(b));
            EXPECT_FALSE(both.w > 1 && both.h > 1) << e->getName() << " runs under " << name;
        }
    }
}
