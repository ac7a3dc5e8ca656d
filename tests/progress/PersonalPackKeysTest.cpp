// The personal centre driven by key sequences, on the remote and on the
// desktop keyboard: the focus state set up at each way in and reset at the
// exit, the backpack grid, the menu row, titles mode over the titles overlay,
// open boxes and the promotion pop-up taking OK and back first, and the
// shop's replies meeting the personal centre's focus.
#include "core/TClientText.h"
#include "core/msgbox/TMsgManager.h"
#include "economy/TPayContainer.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TPersonalSkill.h"
#include "progress/TSceneAchievement.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/progress/PersonalPackTestSupport.h"

using namespace packtest;

namespace {
// The focus state is a singleton shared by the screens and the tests, so what one case leaves in
// it is still there for the next until an entry or an exit resets it.
TGlobal_Frame_Setting_STB& stb() { return TGlobal_Frame_Setting_STB::getInstance(); }
// These names serve twice: to look the widget up in the scene, and to compare with the focus names
// that the focus state remembers as strings.
constexpr const char* kProfileEntry = "XoUICheckBox_ScenePersonalPack_MyInfomation";
constexpr const char* kPackEntry = "XoUICheckBox_ScenePersonalPack_Package";
constexpr const char* kSkillEntry = "XoUICheckBox_ScenePersonalPack_Skill";
// The first two tabs of the titles overlay. Their place in the row is also the category asked for:
// moving to the second one requests category 2.
constexpr const char* kTab1 = "XoUICheckBox_SceneAchievement_ZongHeChengJiu";
constexpr const char* kTab2 = "XoUICheckBox_SceneAchievement_ShiJiChengJiu";

// n titles, all earned.
TMessage::TITLE_GetTitleListOk titleList(int n) {
    // Parallel arrays: index i in each of them describes title i, so the loop must push exactly
    // one value into every vector per title.
    XoVectorInt id, status, target, reached;
    XoVectorString name, icon, desc, share;
    XoVectorBool reward, shares;
    for (int i = 0; i < n; ++i) {
        // The id is 100 plus the row, which lets a test tell from a request which row was chosen:
        // row 5 sends id 105.
        id.push(100 + i), status.push(2), target.push(10), reached.push(3);
        // The name carries the row as well, so the reply to choosing id 105 has to name the title
        // ending in 5.
        name.push("称号" + std::to_string(i)), icon.push("ui/title/a.png"), desc.push("说明"), share.push("");
        reward.push(false), shares.push(false);
    }
    // Designated initializers must follow the order in which the message declares its fields; a
    // field moved here without moving it there does not compile.
    return TMessage::TITLE_GetTitleListOk{.titleId = id,
                                          .titleName = name,
                                          .titleIcon = icon,
                                          .titleDesc = desc,
                                          .status = status,
                                          .target = target,
                                          .targetNum = reached,
                                          .isReward = reward,
                                          .isShare = shares,
                                          .shareContent = share};
}

// The bool parameter chooses the keyboard, so each test body runs once with the remote's keys and
// once with the desktop's and has to hold for both.
class PackKeys : public PackFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool desktop() const { return GetParam(); }
    // Presses the letters one after another: U, D, L and R are the arrows, O is OK and B is back.
    // The mapping to real key codes depends on the mode, so tests stay free of it.
    void keys(const std::string& seq) { pressKeys(h, seq, desktop()); }
    // An empty focus reads as "none", so a failed comparison prints a word and an expected name
    // can't match by accident.
    std::string focused() const { return stb().m_ElementFlag.value_or("none"); }
    // The leading :: is needed: inside the class the two-argument member hides the free function,
    // and the three-argument call would not be found without it.
    void expectRingOn(const std::string& name, double scale) { ::expectRingOn(h, name, scale); }
    // The ring is seen on the backpack cell's background.
    void expectRingOnCell(int i, double scale) {
        // A fatal assertion in a helper returns from the helper only. Here that is enough to keep
        // the next line from using a null cell.
        ASSERT_NE(nullptr, cell(i));
        expectRingOnElement(cell(i)->getChildElement("ScenePersonalPack_ItemBg"), scale, "cell " + std::to_string(i));
    }
    // A missing check box gives -1, so a test expecting 0 for "not checked" fails instead of
    // passing on a box that isn't there.
    int checked(const char* box) const {
        auto* b = h.findAs<XoUICheckBox>(box);
        return b ? b->getCheckIndex() : -1;
    }
    // The root is held only while the screen is up, which makes it the test for whether a back key
    // left the personal centre.
    bool onScreen() const { return pack().m_Root != nullptr; }
    // A yes/no box over the screen, as a touch would raise it.
    void raiseQuestion() {
        // The callback captures the fixture and adds the code of the button taken to its answers,
        // so it must not run once the test has ended.
        TMsgManager::getInstance().showAlertWithYesAndNo(
            "问题", TCallback{nullptr, [this](XoObject*, int code) { answers.push_back(code); }});
        frames();
        ASSERT_NE(nullptr, h.find("MsgBoxConfirmCancel"));
    }
    // Raises the pop-up straight from table data, without a server message. The interface id names
    // the target of a jump; the picture type is used with the default 0.
    void promotion(int tipType, int interfaceId = 0) {
        auto& pay = TPayContainer::getInstance();
        // A fresh table entry drops whatever an earlier promotion in the same test left in the
        // other fields. It has to be filled before the container is created from it.
        pay.m_tTableInfo = TPayContainer::TableInfo{};
        pay.m_tTableInfo->m_nTipType = tipType;
        pay.m_tTableInfo->m_nInterfaceId = interfaceId;
        pay.CreatePayContainer();
        frames();
        ASSERT_NE(nullptr, h.find("payCont"));
    }
    // The titles overlay opened from the menu row's profile entry; its first list answered.
    void openTitles(int rows) {
        // Title list requests are taken off the ignored ones here, so that the expectation below
        // can see the overlay's first request.
        server.ignore(P::MAIN_TITLE, P::TITLE_GetTitleList, false);
        // The wrapper is needed because an ASSERT inside open() ends open() only; without it this
        // helper would go on with no screen.
        ASSERT_NO_FATAL_FAILURE(open());
        // UP leaves the profile card for the menu row, landing on the profile entry, and OK there
        // opens the titles.
        keys("UO");
        ASSERT_NE(nullptr, h.find(TSceneAchievement::kLayoutName));
        // The reply is pushed only after the request was seen, which keeps the order a real server
        // would give.
        ASSERT_TRUE(server.expect(P::MAIN_TITLE, P::TITLE_GetTitleList)) << server.lastError();
        server.push(titleList(rows));
        frames();
    }
    // The highlighted row of the shown titles (cells in order), -1 for none.
    int highlighted() const {
        // The result counts cells on the page shown, not titles in the whole list: with five to a
        // page, row 5 of seven is cell 0 of the second page.
        auto* table = h.findAs<XoUITableContainer>("achieveInfoTable");
        // The null check sits in the loop condition, so without a table the loop is skipped and
        // the result is -1.
        for (int i = 0; table && i < table->getCellCount(); ++i)
            if (auto* b = XoUIElement::castTo<XoUICheckBox>(table->getCellElement(i)->getChildElement("achieveItemBg")))
                if (b->getCheckIndex() == 1) return i;
        return -1;
    }
    // The ring is seen on the title picture of the shown row.
    void expectRingOnTick(int shownRow) {
        // Takes the place on the shown page, as highlighted() returns it. The assertions come
        // first because the cell is used directly afterwards.
        auto* table = h.findAs<XoUITableContainer>("achieveInfoTable");
        ASSERT_NE(nullptr, table);
        ASSERT_NE(nullptr, table->getCellElement(shownRow));
        expectRingOnElement(table->getCellElement(shownRow)->getChildElement("goodsBgPic"), 1.0,
                            "title row " + std::to_string(shownRow));
    }
    // Codes of the questions answered so far, in order. They add up over a test, so a second
    // question is checked against both answers.
    std::vector<int> answers;
};

// Bool() gives false and true. The lambda turns them into the suffixes Remote and Desktop, which
// show in a failing test's name.
INSTANTIATE_TEST_SUITE_P(BothKeyModes, PackKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Desktop" : "Remote"; });
}  // namespace

// Each round enters by one way, checks the state set up, tears it down by hand, sets it up again
// and leaves by back, so the next round starts from outside the screen.
TEST_P(PackKeys, EachWayInSetsUpTheFocusAndTheExitResetsIt) {
    // The third and fourth ways make the same call and differ only in the direct mark. Without it
    // even the skill book remembers the backpack entry and grid mode; with it the skill entry and
    // skillItem0 are remembered.
    struct Case {
        const char* way;
        bool direct;
        const char* remembered;
        bool gridMode;
        const char* content;
    } cases[] = {
        {"by name", false, kPackEntry, true, "none"},
        {"backpack", false, kPackEntry, true, "none"},
        {"skill book", false, kPackEntry, true, "none"},
        {"skill book, sent straight to it", true, kSkillEntry, false, "skillItem0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // What an earlier visit or the shop left behind.
        pack().m_ScenePersonalPack_Select_Shop_Buy_Flag = true;
        // Both flags start as true so that the false expected further down shows the entry
        // clearing them, not merely their default value.
        pack().m_ScenePersonalInfo_Select_Bottom_Flag = true;
        // The mark is set or cleared before the scene is replaced, because the entry reads it.
        // Clearing it explicitly keeps the rounds independent of each other.
        if (c.direct)
            stb().openSkillPageDirectly();
        else
            stb().endSkillPageDirectly();
        // The way is a plain character pointer; wrapping it in a string compares the text instead
        // of the addresses.
        if (std::string(c.way) == "by name")
            replaceScene(TScenePersonalPack::kLayoutName);
        else if (std::string(c.way) == "backpack")
            pack().replacePackWithPack();
        else
            pack().replacePackWithSkill();
        frames();
        ASSERT_TRUE(onScreen());
        EXPECT_TRUE(pack().m_Root->isKeypadEnabled());
        // The three lists are the levels of the screen from top to bottom: tabs, menu row,
        // content. The content list stays empty until a page with a grid fills it.
        const std::vector<std::vector<std::string>> lists = {
            {"XoUICheckBox_ScenePersonalPack_Shop", "XoUICheckBox_ScenePersonalPack_Personal"},
            {kProfileEntry, kPackEntry, kSkillEntry},
            {}};
        EXPECT_EQ(lists, stb().m_FocusTable);
        EXPECT_EQ(TScenePersonalPack::kLayoutName, stb().m_Select_Scene_Name);
        EXPECT_TRUE(stb().m_Save_Bottom_Select_flag);
        EXPECT_FALSE(stb().m_Save_Top_Select_flag);
        // The lock means the arrows belong to the page's content. While it is off they move along
        // the menu row or the tabs.
        EXPECT_TRUE(stb().m_LockSelectState);
        EXPECT_EQ(c.remembered, stb().m_Save_Bottom_Select_Index);
        EXPECT_EQ(c.content, stb().m_Save_Select_Index_Get_From_Server.value_or("none"));
        EXPECT_EQ(c.gridMode, pack().m_Package_ItemsTab_Select_Flag);
        EXPECT_FALSE(pack().m_ScenePersonalPack_Select_Shop_Buy_Flag);
        EXPECT_FALSE(pack().m_ScenePersonalInfo_Select_Bottom_Flag);
        EXPECT_FALSE(pack().m_ScenePersonalInfo_Select_Achievement_Flag);
        EXPECT_EQ(nullptr, stb().getCheckBox()) << "no ring before a grid is drawn";

        // The reset at the exit: the shared tear-down (the next screen sets its own up right after).
        stb().focusIndex(4);
        // Called directly while the screen is still up, so the bare tear-down can be looked at
        // before another screen writes its own state. The index was moved to 4 first, so the 0
        // expected below is a real reset.
        pack().exitSTB();
        EXPECT_FALSE(stb().m_Save_Bottom_Select_flag);
        EXPECT_FALSE(stb().m_LockSelectState);
        EXPECT_FALSE(stb().m_ElementFlag);
        EXPECT_FALSE(stb().m_Save_Top_Select_Index);
        EXPECT_FALSE(stb().m_Save_Bottom_Select_Index);
        EXPECT_FALSE(stb().m_Save_Select_Index_Get_From_Server);
        EXPECT_TRUE(stb().m_FocusTable.empty());
        EXPECT_FALSE(stb().m_Direct_Enter_Skill_Page);
        EXPECT_EQ(0, stb().m_SelectIndex) << "no index after a tear-down";
        // The tear-down moves the scene's name from current to previous; the current one is left
        // empty for the next screen to fill.
        EXPECT_EQ(TScenePersonalPack::kLayoutName, stb().m_Pre_Select_Scene_Name);
        EXPECT_FALSE(stb().m_Select_Scene_Name);
        EXPECT_EQ(c.gridMode, pack().m_Package_ItemsTab_Select_Flag) << "the next entry sets it";
        // The screen is still showing but its focus has just been torn down, so it is set up again
        // before a key is sent to it.
        pack().initSTB();

        keys("B");
        frames();
        EXPECT_FALSE(onScreen()) << "back with nothing open leaves";
        // Leaving has to drop the direct mark too, or a later plain visit to the backpack would be
        // taken for one to the skill book.
        EXPECT_FALSE(stb().m_Direct_Enter_Skill_Page);
    }
}

// The grid has five cells to a row. DOWN adds five, so RD goes 0, 1, 6; RRD would need cell 7,
// which seven items (0 to 6) don't have, and stays on 2. RIGHT runs on over the row's end: five
// presses reach 5, and L gives 4.
TEST_P(PackKeys, TheBackpackGridOfSevenItems) {
    struct Case {
        const char* keys;
        int cell;
    } cases[] = {
        {"", 0},   {"RRRRRR", 6}, {"L", 0},    {"D", 5},  {"DD", 5},     {"RRD", 2},
        {"DU", 0}, {"RD", 6},     {"RRDL", 1}, {"DR", 6}, {"RRRRRL", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys ") + c.keys);
        // The pack is opened anew for each case, so every key sequence starts from cell 0 with
        // nothing selected by the case before.
        ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
        keys(c.keys);
        // The focus index counts from 1 while the item index counts from 0; hence the added 1 here
        // and none on the next line.
        EXPECT_EQ(c.cell + 1, stb().m_SelectIndex);
        EXPECT_EQ(c.cell, pack().m_currentItemIdx) << "the cell is selected";
        EXPECT_EQ("物品" + std::to_string(c.cell + 1), label("ScenePersonalPack_NowItemName"));
        expectRingOnCell(c.cell, 0.56);
        EXPECT_TRUE(onScreen());
        // Moving the selection is purely local; a request per arrow key would show up here.
        EXPECT_TRUE(server.expectNothing());
    }
}

// One continuous walk: grid, use and sale choice, sale window, sale request and back out. Every
// step starts from the ring position the last one left, so a key added in the middle shifts all
// that follows.
TEST_P(PackKeys, OkOnAnItemOpensItsUseAndSaleAndTheSaleWindowSellsByTheKeys) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    keys("RO");
    EXPECT_EQ(1, pack().m_currentItemIdx);
    expectRingOn("ScenePersonalPack_UseAndSale_Use", 0.6);
    EXPECT_TRUE(server.expectNothing()) << "OK only opens the choice";
    // The arrows choose between use and sale; the grid behind stays.
    keys("R");
    expectRingOn("ScenePersonalPack_UseAndSale_Sale", 0.6);
    keys("RD");
    // The choice takes RIGHT and DOWN even where it has nowhere to move them; if they fell
    // through, the selection would leave cell 1 and the sale would be for another item.
    EXPECT_EQ(1, pack().m_currentItemIdx) << "the grid takes no arrows while the choice is open";
    keys("O");
    ASSERT_TRUE(visible("ScenePersonalPack_ShowSale"));
    // The window opens with the count at 3. The presses below start from this number.
    EXPECT_EQ("3", label("ScenePersonalPack_SaleSum"));
    expectRingOn("ScenePersonalPack_SaleSure", 1.0);
    // The arrows walk the window's buttons: OK on minus and plus steps the
    // count within 1 and the number held; the grid behind stays.
    keys("U");
    expectRingOn("ScenePersonalPack_SaleDownButton", 1.0);
    // Three presses on minus from 3 give 2, 1 and again 1: the last one tests the lower bound.
    keys("OOO");
    EXPECT_EQ("1", label("ScenePersonalPack_SaleSum"));
    keys("R");
    expectRingOn("ScenePersonalPack_SaleUpButton", 1.0);
    keys("O");
    // One press on plus takes the count from 1 to 2, the number the sale request must carry later.
    EXPECT_EQ("2", label("ScenePersonalPack_SaleSum"));
    keys("U");
    expectRingOn("ScenePersonalPack_SaleClose", 1.0);
    // Two steps down from the close button: the first reaches the row of minus and plus, the
    // second the confirm button.
    keys("DD");
    expectRingOn("ScenePersonalPack_SaleSure", 1.0);
    EXPECT_EQ(1, pack().m_currentItemIdx) << "the selection stays under the sale window";
    EXPECT_TRUE(server.expectNothing());
    keys("O");
    auto sale = server.expect(P::MAIN_PLAYER, P::PLAYER_SaleItem);
    ASSERT_TRUE(sale) << server.lastError();
    const auto saleItem = read<TMessage::PLAYER_SaleItem>(*sale);
    // Cell 1 holds the item with id 2, as the ids count from 1. It equals the count by chance, so
    // the two fields are checked separately.
    EXPECT_EQ(2, saleItem.itemId) << "the item whose sale window was opened";
    EXPECT_EQ(2, saleItem.saleNum) << "the count chosen";
    // Back closes the sale window and only it, then leaves the screen.
    keys("B");
    // No reply to the sale was pushed, so the window was still open and back had it to close
    // before anything else.
    EXPECT_FALSE(visible("ScenePersonalPack_ShowSale"));
    EXPECT_TRUE(onScreen());
    expectRingOnCell(1, 0.56);
    keys("R");
    // The moved selection is the real proof that the window let go of the keys; a ring on the cell
    // alone would not show it.
    EXPECT_EQ(2, pack().m_currentItemIdx) << "the grid has its keys again";
    keys("B");
    frames();
    EXPECT_FALSE(onScreen());
}

TEST_P(PackKeys, BackOnTheUseAndSaleChoiceReturnsToTheGrid) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    // RIGHT selects cell 1, OK opens the choice and back closes it, without a sale window or a
    // request on the way.
    keys("ROB");
    EXPECT_TRUE(onScreen());
    EXPECT_FALSE(visible("ScenePersonalPack_ShowSale"));
    expectRingOnCell(1, 0.56);
    keys("R");
    EXPECT_EQ(2, pack().m_currentItemIdx);
    EXPECT_TRUE(server.expectNothing());
}

TEST_P(PackKeys, UpFromTheFirstRowReachesTheMenuRowAndOkOnTheBackpackReturnsToTheGrid) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    // DOWN goes from 0 to 5, the first UP back to 0, and only the second, now in the first row,
    // leaves the grid for the menu row.
    keys("DUU");
    EXPECT_EQ(kPackEntry, focused());
    expectRingOn(kPackEntry, 0.7);
    keys("L");
    EXPECT_EQ(kProfileEntry, focused());
    // RIGHT returns from the profile entry to the backpack entry; OK there starts over at the
    // first cell.
    keys("RO");
    EXPECT_EQ(1, stb().m_SelectIndex);
    // Coming in by OK on the entry gives the ring a scale of 0.58, where moving within the grid
    // gives 0.56.
    expectRingOnCell(0, 0.58);
    keys("R");
    EXPECT_EQ(1, pack().m_currentItemIdx);
    // From the menu row the tabs above are reached too.
    keys("LUU");
    // LEFT went back to cell 0, the first UP to the menu row and the second to the tabs, where the
    // ring lands on the personal tab.
    EXPECT_EQ("XoUICheckBox_ScenePersonalPack_Personal", focused());
    EXPECT_TRUE(onScreen());
}

// A single visit to the screen from start to end. The steps build on one another, so each table
// row below states the focus after all keys so far, not after its own keys alone.
TEST_P(PackKeys, OnTheProfileCardTheArrowsWalkItsButtonsAndUpOrLeftReachesTheMenuRow) {
    constexpr const char* titles = "XoUIButton_ScenePersonalInfo_Achievement";
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(stb().m_LockSelectState);
    // The first arrow but UP puts the ring on the card's titles button; RIGHT goes along the card's bottom row.
    keys("R");
    EXPECT_EQ(titles, focused());
    expectRingOn(titles, 1.0);
    struct Step {
        const char* keys;
        // The last step walks back over all three buttons passed before, ending on the titles
        // button where the row began.
        const char* focus;
    } row[] = {{"R", "XoUIButton_ScenePersonalInfo_WeiboShare"},
               {"R", "XoUIButton_ScenePersonalInfo_Upload"},
               {"R", "XoUIButton_ScenePersonalInfo_Information"},
               {"LLL", titles}};
    for (const Step& s : row) {
        SCOPED_TRACE(s.keys);
        keys(s.keys);
        EXPECT_EQ(s.focus, focused());
        expectRingOn(s.focus, 1.0);
    }
    EXPECT_TRUE(server.expectNothing());

    // LEFT where the card has nothing that way (the top bar is reached by UP alone): the menu row, on the
    // page's entry.
    keys("L");
    // Dropping the lock hands the arrows from the card to the menu row; ring and lock have to
    // change together or the next key would go to the wrong level.
    EXPECT_FALSE(stb().m_LockSelectState);
    EXPECT_EQ(kProfileEntry, focused());
    expectRingOn(kProfileEntry, 0.7);
    // DOWN on the profile entry goes back into the card.
    keys("D");
    EXPECT_TRUE(stb().m_LockSelectState);
    EXPECT_EQ(titles, focused());
    keys("L");
    ASSERT_EQ(kProfileEntry, focused());
    // LEFT at the first entry and RIGHT at the last stay put. UP then DOWN passes through the tabs
    // and must come back to the entry it left, which is what the remembered entry is for.
    Step steps[] = {{"L", kProfileEntry}, {"UD", kProfileEntry}, {"R", kPackEntry},
                    {"R", kSkillEntry},   {"R", kSkillEntry},    {"L", kPackEntry}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        keys(s.keys);
        EXPECT_EQ(s.focus, focused());
        // The remembered entry follows the ring at each step, so a return from the tabs finds the
        // current entry and not the one of the page shown.
        EXPECT_EQ(s.focus, stb().m_Save_Bottom_Select_Index);
        expectRingOn(s.focus, 0.7);
    }
    // The check mark moves with the ring although the page doesn't change: the backpack entry is
    // checked while the profile page, index 0, is still showing.
    EXPECT_EQ(1, checked(kPackEntry));
    EXPECT_EQ(0, checked(kProfileEntry));
    EXPECT_EQ(0, pack().m_chooseMenuIndex) << "the page shows at OK";
    EXPECT_TRUE(visible("ScenePersonalInfo"));
    // Leaving the backpack entry with no list held asked for it, without the loading box.
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList));
    // The list is fetched in the background as the ring passes by, so no loading box may block the
    // row.
    EXPECT_FALSE(loadingShown());
    // DOWN goes into the page shown, whichever entry the ring is on; the page's entry is marked again.
    keys("D");
    EXPECT_EQ(titles, focused());
    EXPECT_EQ(1, checked(kProfileEntry));
    EXPECT_EQ(0, checked(kPackEntry));
    // LEFT leaves the card for the profile entry and RIGHT moves on to the backpack entry, where
    // the next OK is pressed.
    keys("LR");
    ASSERT_EQ(kPackEntry, focused());

    // OK on the backpack entry shows it and locks into its grid; the list asked for is not asked again.
    keys("O");
    EXPECT_EQ(1, pack().m_chooseMenuIndex);
    EXPECT_TRUE(stb().m_LockSelectState);
    EXPECT_TRUE(pack().m_Package_ItemsTab_Select_Flag);
    // The earlier request is still unanswered at this moment. OK must wait for that reply instead
    // of sending a second request.
    EXPECT_TRUE(server.expectNothing());
    // The reply arrives after the grid was already locked, so drawing the cells has to put the
    // ring on the first one without another key.
    answerList(items(3));
    expectRingOnCell(0, 0.56);
    keys("RR");
    EXPECT_EQ(2, pack().m_currentItemIdx);
    EXPECT_TRUE(server.expectNothing()) << "the list was asked for once";
}

// UP as the very first key differs from the other arrows: it goes straight to the menu row instead
// of first placing the ring on the card.
TEST_P(PackKeys, UpOnTheCardFirstReachesTheMenuRowAsOnThePagesWithoutAGrid) {
    ASSERT_NO_FATAL_FAILURE(open());
    keys("U");
    EXPECT_FALSE(stb().m_LockSelectState);
    EXPECT_EQ(kProfileEntry, focused());
}

TEST_P(PackKeys, TheCardsPenOpensTheRenameWhoseBackGivesTheRingBackAndTheReturnButtonLeaves) {
    constexpr const char* pen = "UIButtonSignbroadPen";
    ASSERT_NO_FATAL_FAILURE(open());
    keys("RRRU");
    ASSERT_EQ(pen, focused()) << "UP from the information button reaches the pen";
    keys("O");
    XoUIElement* rename = h.find("SceneModifyPen");
    ASSERT_TRUE(rename && rename->isVisible()) << "OK on the pen opens the rename";
    // Holds the window alive after the screen removes it. Without this reference the raw pointer
    // could dangle, and asking for its parent below would not be allowed.
    XoUIElementPtr keep = rename->getSharedPtr();
    keys("B");
    frames();
    EXPECT_FALSE(keep->getParent()) << "back closes the rename";
    EXPECT_TRUE(onScreen()) << "and only it";
    EXPECT_EQ(pen, focused()) << "the ring goes back to the pen";
    // The return button lies right of the pen: RIGHT finds it.
    std::string path;
    // The number of stops between the pen and the return button isn't fixed here, so RIGHT is
    // pressed up to four times. The path collects the stops passed and is printed if the button
    // isn't reached.
    for (int i = 0; i < 4 && focused() != "ScenePersonalPack_BackButton"; ++i) keys("R"), path += " " + focused();
    ASSERT_EQ("ScenePersonalPack_BackButton", focused()) << path;
    keys("O");
    // The button's action needs some time to run, so the clock is moved on before looking whether
    // the screen is gone.
    h.advance(0.5);
    EXPECT_FALSE(onScreen()) << "OK on the return button leaves";
}

// UP from the menu row lands on the personal tab whichever entry it came from, and DOWN goes back
// to that entry: URUD passes profile, backpack, tab and ends on the backpack. Moving to the shop
// tab in between, as in URULD, doesn't change that.
TEST_P(PackKeys, AboveTheMenuRowTheShopAndPersonalTabs) {
    constexpr const char* shop = "XoUICheckBox_ScenePersonalPack_Shop";
    constexpr const char* personal = "XoUICheckBox_ScenePersonalPack_Personal";
    struct Case {
        const char* keys;
        const char* focus;
        bool tabs;
    } cases[] = {
        {"UU", personal, true},      {"UUU", personal, true},      {"UUL", shop, true},
        {"UULL", shop, true},        {"UULR", personal, true},     {"UUD", kProfileEntry, false},
        {"URUD", kPackEntry, false}, {"URULD", kPackEntry, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_NO_FATAL_FAILURE(open());
        keys(c.keys);
        EXPECT_EQ(c.focus, focused());
        // Exactly one of the two flags may be set: they tell which row the next arrow moves in.
        EXPECT_EQ(c.tabs, stb().m_Save_Top_Select_flag);
        EXPECT_EQ(!c.tabs, stb().m_Save_Bottom_Select_flag);
        expectRingOn(c.focus, 0.7);
        // Cases that cross the backpack entry make it ask for its list. Such requests are let out
        // and dropped here so they can't disturb the next case.
        frames();
        while (server.pendingCount() > 0) server.next();
    }
    // OK on Personal does nothing; on Shop it opens the shop overlay; back on the tabs leaves.
    ASSERT_NO_FATAL_FAILURE(open());
    keys("UUO");
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    // Continues from the personal tab, where OK left the ring: LEFT reaches the shop tab, and the
    // same key now opens something.
    keys("LO");
    EXPECT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_TRUE(server.expect(P::MAIN_TRATE, P::TRATE_GetShopList)) << server.lastError();
    // The screen is opened again so that no shop overlay is in front; back then meets the tabs
    // themselves.
    ASSERT_NO_FATAL_FAILURE(open());
    keys("UUB");
    frames();
    EXPECT_FALSE(onScreen());
}

TEST_P(PackKeys, TheSkillBookWithoutTheDirectMarkTakesNoArrowsUntilItsEntrysOk) {
    pack().replacePackWithSkill();
    frames();
    ASSERT_TRUE(onScreen());
    // With no direct mark the entry is set up as for the backpack, so the book's page has no
    // content to move in and these arrows may not even create a ring.
    keys("RDL");
    EXPECT_EQ(nullptr, stb().getCheckBox());
    keys("U");
    EXPECT_EQ(kSkillEntry, focused());
    keys("O");
    EXPECT_TRUE(stb().m_LockSelectState);
    EXPECT_FALSE(pack().m_Package_ItemsTab_Select_Flag);
    EXPECT_TRUE(pack().m_ScenePersonalInfo_Select_Bottom_Flag) << "the first DOWN only shows the ring";
    // OK on the entry does what the direct mark does on the way in: it names the first skill as
    // the content to return to.
    EXPECT_EQ("skillItem0", stb().m_Save_Select_Index_Get_From_Server);
    // The names run from skillItem0 to skillItem11 in reading order of the list. This test pushes
    // no skill list itself, yet the third focus list must already hold all twelve.
    std::vector<std::string> skills;
    for (int k = 0; k < 12; ++k) skills.push_back("skillItem" + std::to_string(k));
    ASSERT_EQ(3u, stb().m_FocusTable.size());
    EXPECT_EQ(skills, stb().m_FocusTable[2]);
}

// Walks the overlay in one visit: tabs, list over two pages, return button, second category, back.
// Seven titles are used because with five to a page they need a second, partly filled one.
TEST_P(PackKeys, TheTitlesOverlayByTheKeys) {
    ASSERT_NO_FATAL_FAILURE(openTitles(7));
    EXPECT_TRUE(pack().m_ScenePersonalInfo_Select_Achievement_Flag);
    EXPECT_EQ(1, pack().m_ScenePersonalInfo_Achievement_Select);
    // The ring has a scale of 0.58 on a tab just opened or switched to, and 0.5 on one returned to
    // from the list or from the return button.
    expectRingOn(kTab1, 0.58);
    EXPECT_EQ(0, highlighted()) << "the first row shows highlighted";

    // Into the list and down to the second page and back.
    keys("D");
    EXPECT_TRUE(stb().m_LockSelectState);
    EXPECT_EQ(0, highlighted());
    expectRingOnTick(0);
    // Row counts over all titles, shown only within the page: row = page * 5 + shown. Row 5 is
    // therefore page 1, cell 0, and UP from it goes to page 0, cell 4.
    struct Step {
        char key;
        int row, page, shown;
    } steps[] = {{'D', 1, 0, 1}, {'D', 2, 0, 2}, {'D', 3, 0, 3}, {'D', 4, 0, 4}, {'D', 5, 1, 0}, {'D', 6, 1, 1},
                 {'D', 6, 1, 1}, {'L', 6, 1, 1}, {'U', 5, 1, 0}, {'U', 4, 0, 4}, {'U', 3, 0, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(1, s.key) + " to row " + std::to_string(s.row));
        keys(std::string(1, s.key));
        EXPECT_EQ(s.row, pack().m_ScenePersonalInfo_Achievement_Item_Select);
        EXPECT_EQ(s.page, pack().m_ScenePersonalInfo_Select_Achievement_Page);
        EXPECT_EQ(s.shown, highlighted());
        expectRingOnTick(s.shown);
    }
    // UP on row 0 returns to the tabs, UP from the tabs reaches the return button.
    keys("UUUU");
    // The walk ended on row 3, so three presses reach row 0 and the fourth leaves the list for the
    // tabs.
    EXPECT_FALSE(stb().m_LockSelectState);
    expectRingOn(kTab1, 0.5);
    keys("U");
    expectRingOn("XoUIButton_SceneAshievement_ReturnButton", 1.0);
    keys("D");
    expectRingOn(kTab1, 0.5);
    keys("DU");
    // DOWN entered the list and UP left it at once from its first row, so the lock is off again.
    EXPECT_FALSE(stb().m_LockSelectState);
    expectRingOn(kTab1, 0.5);
    EXPECT_NE(nullptr, h.find(TSceneAchievement::kLayoutName));

    // The tabs: LEFT stops at the first; RIGHT asks for the second category.
    keys("L");
    EXPECT_EQ(1, pack().m_ScenePersonalInfo_Achievement_Select);
    // LEFT on the first tab must not select it again, as that would ask for the same list once
    // more.
    EXPECT_TRUE(server.expectNothing());
    keys("R");
    EXPECT_EQ(2, pack().m_ScenePersonalInfo_Achievement_Select);
    expectRingOn(kTab2, 0.58);
    EXPECT_EQ(1, checked(kTab2));
    EXPECT_EQ(0, checked(kTab1));
    auto m = server.expect(P::MAIN_TITLE, P::TITLE_GetTitleList);
    ASSERT_TRUE(m) << server.lastError();
    // The category sent is the number of the tab, so both have to change together.
    EXPECT_EQ(2, read<TMessage::TITLE_GetTitleList>(*m).category);
    server.push(titleList(2));
    frames();
    keys("DDD");
    // The first DOWN enters the list at row 0, the second goes to row 1 and the third has nowhere
    // to go in a list of two.
    EXPECT_EQ(1, pack().m_ScenePersonalInfo_Achievement_Item_Select) << "two rows";

    // Back closes the overlay from the list at once, and the focus is on the profile entry.
    keys("B");
    // The mode ends with the key itself, while the layout is looked for only after half a second.
    // Keys pressed in between already belong to the personal centre.
    EXPECT_FALSE(pack().m_ScenePersonalInfo_Select_Achievement_Flag);
    h.advance(0.5);
    EXPECT_EQ(nullptr, h.find(TSceneAchievement::kLayoutName));
    EXPECT_TRUE(onScreen());
    expectRingOn(kProfileEntry, 0.7);
    EXPECT_EQ(kProfileEntry, focused());
    keys("R");
    EXPECT_EQ(kPackEntry, focused()) << "the menu row again";
}

TEST_P(PackKeys, OkInTheTitlesListChoosesTheMarkedTitle) {
    ASSERT_NO_FATAL_FAILURE(openTitles(7));
    keys("O");
    // The ring is still on the tabs although the first row is highlighted, so the highlight alone
    // must not count as a choice.
    EXPECT_TRUE(server.expectNothing()) << "OK on the tabs chooses nothing";
    keys("DDDDDDO");  // the second page's first row
    auto m = server.expect(P::MAIN_TITLE, P::TITLE_SetTitle);
    ASSERT_TRUE(m) << server.lastError();
    // Six presses of DOWN: one to enter at row 0 and five to move, giving row 5. Its id is 100 +
    // 5; sending the title at the same place on the first page would give 100.
    EXPECT_EQ(105, read<TMessage::TITLE_SetTitle>(*m).titleId) << "the sixth title";
    // The reply names the title by its text, not its id, so the text must equal that of row 5 in
    // the list.
    server.push(TMessage::TITLE_SetTitleOk{.titleName = "称号5"});
    frames();
    auto* table = h.findAs<XoUITableContainer>("achieveInfoTable");
    ASSERT_NE(nullptr, table);
    // Cell 0 is row 5 only while the second page is showing, so this also checks that the reply
    // didn't turn the list back to the first page.
    auto* tick = XoUIElement::castTo<XoUICheckBox>(table->getCellElement(0)->getChildElement("itemCheckBox"));
    ASSERT_NE(nullptr, tick);
    EXPECT_EQ(1, tick->getCheckIndex()) << "the chosen title is ticked";
    EXPECT_TRUE(onScreen());
    EXPECT_NE(nullptr, h.find(TSceneAchievement::kLayoutName));
}

// A touch closes the overlay without passing through the key handling, so titles mode has to be
// ended when the next key finds the overlay gone.
TEST_P(PackKeys, TheTitlesOverlayClosedByATouchEndsTitlesMode) {
    ASSERT_NO_FATAL_FAILURE(openTitles(3));
    h.touch("XoUIButton_SceneAshievement_ReturnButton");
    h.advance(0.5);
    ASSERT_EQ(nullptr, h.find(TSceneAchievement::kLayoutName));
    keys("R");
    EXPECT_FALSE(pack().m_ScenePersonalInfo_Select_Achievement_Flag);
    // That key isn't used up by ending the mode: it moves from the profile entry to the backpack
    // entry as well.
    EXPECT_EQ(kPackEntry, focused());
}

TEST_P(PackKeys, BackOnATouchRaisedQuestionCancelsItAndTheScreenStays) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    ASSERT_NO_FATAL_FAILURE(raiseQuestion());
    // Unlike the sale choice, a question box lets the arrows through to the grid. Only OK and back
    // are taken by it.
    keys("R");
    EXPECT_EQ(1, pack().m_currentItemIdx) << "the box does not take the arrows";
    keys("B");
    EXPECT_EQ(std::vector<int>{RET_CANCEL}, answers);
    EXPECT_TRUE(onScreen());
    ASSERT_NO_FATAL_FAILURE(raiseQuestion());
    keys("O");
    // Both answers are there because the list keeps growing. The extra parentheses stop the macro
    // from splitting its argument at the comma inside the braces.
    EXPECT_EQ((std::vector<int>{RET_CANCEL, RET_CONFIRM}), answers);
    EXPECT_TRUE(onScreen());
}

TEST_P(PackKeys, TheOneButtonBoxTakesOkAndBackButNotTheArrows) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    for (const char* key : {"O", "B"}) {
        SCOPED_TRACE(key);
        TMsgManager::getInstance().showAlertWithYes("提示");
        frames();
        ASSERT_NE(nullptr, h.find("MsgBoxConfirm"));
        // This arrow goes to the grid behind the box, once per round; the two rounds together
        // explain the index 2 at the end.
        keys("R");
        keys(key);
        // Time for the box to be removed; the next round then starts without an old box to be
        // found under the same name.
        h.advance(1);
        EXPECT_EQ(nullptr, h.find("MsgBoxConfirm"));
        EXPECT_TRUE(onScreen());
    }
    EXPECT_EQ(2, pack().m_currentItemIdx);
}

// The pop-up differs from the message boxes in holding back the arrows too. It is shown first as a
// picture, closed by back, and then as a jump, followed by OK.
TEST_P(PackKeys, ThePromotionPopUpHoldsTheArrowsBackClosesItAndOkFollowsItsJump) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    ASSERT_NO_FATAL_FAILURE(promotion(TPayContainer::TIP_PICTURE));
    keys("R");
    EXPECT_EQ(0, pack().m_currentItemIdx) << "the backpack behind it moves nothing";
    keys("B");
    EXPECT_EQ(nullptr, h.find("payCont"));
    EXPECT_TRUE(onScreen());
    keys("R");
    EXPECT_EQ(1, pack().m_currentItemIdx) << "the backpack has the keys again";

    // A jump to the shop: OK (the desktop's A as the remote's) follows it.
    ASSERT_NO_FATAL_FAILURE(promotion(TPayContainer::TIP_JUMP, Chat_Channel_Shop));
    keys("O");
    EXPECT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_EQ(nullptr, h.find("payCont"));
    // The shop opens as an overlay on the personal centre, so following the jump must not replace
    // the screen.
    EXPECT_TRUE(onScreen());
}

TEST_P(PackKeys, WhileTheBuyWindowHoldsTheKeysLeftAndRightDoNothingInTheGrid) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    // The flag is set by hand, with no window open, to look at its effect on the grid alone. The
    // two RIGHTs and the LEFT are ignored and only DOWN counts: 0 to 5.
    pack().m_ScenePersonalPack_Select_Shop_Buy_Flag = true;
    keys("RRLD");
    EXPECT_EQ(5, pack().m_currentItemIdx);
    pack().m_ScenePersonalPack_Select_Shop_Buy_Flag = false;
    keys("R");
    EXPECT_EQ(6, pack().m_currentItemIdx);
}

// The shop overlay shares the focus state with the backpack and changes parts of it. The test
// follows its replies one by one and then closes everything in order, to see that the backpack's
// part survives.
TEST_P(PackKeys, TheShopsRepliesOverTheBackpackLeaveItsFocusAndItsGridLive) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    keys("R");
    // A copy, not a reference: the live table is compared with it after the shop's replies have
    // come in.
    const auto lists = stb().m_FocusTable;
    h.touch("XoUICheckBox_ScenePersonalPack_Shop");
    frames();
    auto asked = server.expect(P::MAIN_TRATE, P::TRATE_GetShopList);
    ASSERT_TRUE(asked) << server.lastError();
    // The reply repeats the shop type of the request, so it answers the list that was asked for.
    server.push(shopGoods(read<TMessage::TRATE_GetShopList>(*asked).shopType, 4));
    frames();
    EXPECT_TRUE(pack().m_ScenePersonalInfo_Select_Bottom_Flag) << "the goods list marks it";
    // The shop writes its own tab over the remembered menu entry. The personal centre must cope
    // with a remembered name that isn't in its lists.
    EXPECT_EQ("SceneNewShop_groupItem2", stb().m_Save_Bottom_Select_Index) << "the shop's own tab";
    h.touch("SceneShop_BuyButton");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_TRATE, P::TRATE_GetItemPrice)) << server.lastError();
    server.push(priceOptions(2));
    frames();
    EXPECT_TRUE(h.find(TSceneNewShop::kBuyLayoutName)->isVisible());
    EXPECT_EQ(lists, stb().m_FocusTable) << "the rebuild found no entry of its own remembered";
    EXPECT_TRUE(stb().m_LockSelectState);

    // The overlay came by a touch and takes the keys all the same: the backpack behind it moves nothing.
    keys("D");
    EXPECT_EQ(1, pack().m_currentItemIdx);
    // Back closes the buy window first, then the shop, and the personal centre stays.
    keys("B");
    EXPECT_FALSE(h.find(TSceneNewShop::kBuyLayoutName)->isVisible());
    // Flag and window have to go together: a flag left on would keep LEFT and RIGHT dead in the
    // grid after the shop is closed.
    EXPECT_FALSE(pack().m_ScenePersonalPack_Select_Shop_Buy_Flag);
    EXPECT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_EQ(1, pack().m_currentItemIdx);
    keys("B");
    h.advance(1);
    // A fatal check, because the rest reads the grid of a screen that must still exist.
    ASSERT_TRUE(onScreen());
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    keys("L");
    EXPECT_EQ(0, pack().m_currentItemIdx) << "the backpack has the keys again";
    keys("B");
    h.advance(1);
    EXPECT_FALSE(onScreen());
}

// ---- the skill grid ----

namespace {
// The skill list reply: twelve skills in four columns, the first `learnt` learnt.
TMessage::SKILL_GetSkillListOk twelveSkills(int learnt) {
    // Parallel arrays again, one value per skill in each; skill k is shown as the element
    // skillItem with the number k.
    XoVectorInt id, level, type, status, limit;
    XoVectorString name, icon, desc, tip;
    XoVectorBool up;
    for (int k = 0; k < 12; ++k) {
        // Ids start at 31, so skill 3 has id 34. The type is k / 3 + 1: skills 0 to 2 get type 1,
        // 3 to 5 type 2, up to 4, which gives four columns of three.
        id.push(31 + k), level.push(1), type.push(k / 3 + 1), limit.push(1), up.push(false);
        // With learnt = 4 the skills 0 to 3 are learnt. The default of 0 in openDirect leaves all
        // of them open to the study question.
        status.push(k < learnt ? TPersonalSkill::LEARNT : TPersonalSkill::NOT_LEARNT);
        name.push("技能" + std::to_string(k)), icon.push("ui/skill/s.png"), desc.push("说明");
        // The question contains the number of the skill, so its text shows which cell OK was
        // pressed on.
        tip.push("学习技能" + std::to_string(k) + "吗？");
    }
    return TMessage::SKILL_GetSkillListOk{.skillId = id,
                                          .skillName = name,
                                          .skillLevel = level,
                                          .skillIcon = icon,
                                          .skillNameIcon = icon,
                                          .skillDesc = desc,
                                          .skillType = type,
                                          .skillStatus = status,
                                          .levelLimit = limit,
                                          .isUpgrade = up,
                                          .studyTip = tip};
}

// Inherits the helpers and the keyboard parameter. The tests written for the base fixture are not
// run again for this one; only those naming it are.
class SkillKeys : public PackKeys {
protected:
    // Sent straight to the skill book, as the island panel's skill button does; its list answered.
    // popIn: wait until the cells have popped in.
    void openDirect(int learnt = 0, bool popIn = true) {
        // In a table of cases the screen is still up from the one before. It is left for another
        // scene first, so that each entry is a fresh one.
        if (onScreen()) {
            replaceScene("SceneSample");
            frames();
        }
        // The mark has to be set before the scene is replaced; set later, the entry would already
        // have prepared the backpack.
        stb().openSkillPageDirectly();
        pack().replacePackWithSkill();
        frames();
        ASSERT_TRUE(onScreen());
        ASSERT_TRUE(server.expect(P::MAIN_SKILL, P::SKILL_GetSkillList)) << server.lastError();
        server.push(twelveSkills(learnt));
        frames();
        // The cells grow from scale 0 after the reply. Tests that check the ring's scale wait for
        // this; one needs the state before it and passes false.
        if (popIn) h.advance(1);
    }
    // Returns a fixed text when there is no box or no label, so a comparison fails readably
    // instead of using a null pointer.
    std::string question() const {
        XoUIElement* box = h.find("MsgBoxConfirmCancel");
        auto* l = box ? XoUIElement::castTo<XoUILabelTTF>(box->getChildElement("TextField")) : nullptr;
        return l ? l->getText() : "(none)";
    }
};

// A derived fixture needs its own instantiation; the one for the base class doesn't cover it.
INSTANTIATE_TEST_SUITE_P(BothKeyModes, SkillKeys, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Desktop" : "Remote"; });
}  // namespace

// Skills are numbered down the columns: DOWN adds 1 and runs on into the next column (DDD gives
// 3), RIGHT adds 3 and stops in the last (RRRR stays at 9). DRRRLL goes 1, 4, 7, 10, 7, 4.
TEST_P(SkillKeys, ADirectEntryMovesOverTheFourColumnsOfThree) {
    struct Case {
        const char* keys;
        int skill;
    } cases[] = {
        {"D", 1},      {"DD", 2},      {"DDD", 3},    {"RU", 2},  {"RRR", 9},    {"RRRR", 9},
        {"RRRDD", 11}, {"RRRDDD", 11}, {"RRRDDL", 8}, {"RRL", 3}, {"DRRRLL", 4}, {"RRRDDU", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("keys ") + c.keys);
        ASSERT_NO_FATAL_FAILURE(openDirect());
        const std::string first = "skillItem0";
        EXPECT_EQ(first, focused());
        ASSERT_NE(nullptr, stb().getCheckBox()) << "the book put the ring on its first skill";
        // The ring placed by the entry has scale 1, while one placed by a key has 0.7. The
        // difference shows which of the two drew it.
        EXPECT_DOUBLE_EQ(1, stb().getCheckBox()->getScale());
        keys(c.keys);
        const std::string skill = "skillItem" + std::to_string(c.skill);
        EXPECT_EQ(skill, focused());
        // The remembered content name follows each move, so a return to the page knows the current
        // skill.
        EXPECT_EQ(skill, stb().m_Save_Select_Index_Get_From_Server);
        expectRingOn(skill, 0.7);
        EXPECT_TRUE(onScreen());
    }
}

TEST_P(SkillKeys, LeftFromTheFirstColumnReachesTheSkillsButtonsAndUpFromTheFirstSkillTheMenuRow) {
    ASSERT_NO_FATAL_FAILURE(openDirect(4));
    // The first skill is selected and learnt: its equip and level-up buttons show on the left.
    keys("L");
    expectRingOn("equipButton", 1.0);
    keys("O");
    auto equip = server.expect(P::MAIN_SKILL, P::SKILL_EquipSkill);
    ASSERT_TRUE(equip) << server.lastError();
    // Id 31 is skill 0: the equip button acts on the selected skill, though the ring has left its
    // cell.
    EXPECT_EQ(31, read<TMessage::SKILL_EquipSkill>(*equip).skillId);
    // RIGHT goes back into the grid; LEFT past the buttons reaches the menu row.
    keys("R");
    EXPECT_TRUE(stb().m_LockSelectState);
    // Searching backwards from position 0 finds the text only at the very start, so this checks
    // for a name beginning with skillItem and leaves open which cell RIGHT chose.
    EXPECT_EQ(0u, focused().rfind("skillItem", 0)) << focused();
    keys("LL");
    EXPECT_EQ(kSkillEntry, focused());
    expectRingOn(kSkillEntry, 0.7);
    // DOWN goes into the skill book again, UP from its first skill back to the menu row.
    keys("D");
    EXPECT_TRUE(stb().m_LockSelectState);
    const std::string skill = focused();
    ASSERT_EQ(0u, skill.rfind("skillItem", 0)) << skill;
    // The prefix is nine characters long, so the rest is the skill's number. One UP per number
    // leads to skill 0, and for 0 itself the key sequence is empty.
    keys(std::string(std::stoi(skill.substr(9)), 'U'));
    EXPECT_EQ("skillItem0", focused());
    keys("U");
    EXPECT_EQ(kSkillEntry, focused());
    EXPECT_TRUE(onScreen());
}

TEST_P(SkillKeys, OkAsksTheStudyQuestionWhichOkConfirmsAndBackCancels) {
    ASSERT_NO_FATAL_FAILURE(openDirect());
    // RIGHT moves from skill 0 to skill 3 in the second column, and OK asks about that one.
    keys("RO");
    EXPECT_EQ("学习技能3吗？", question());
    EXPECT_TRUE(stb().m_bPopUpMsgBox);
    keys("L");
    // The selection went back to skill 0 while the question about skill 3 was open, so the same
    // keys RO below reach skill 3 again.
    EXPECT_EQ("skillItem0", focused()) << "the box does not take the arrows: the grid behind it does";
    keys("B");
    EXPECT_EQ(nullptr, h.find("MsgBoxConfirmCancel"));
    EXPECT_TRUE(server.expectNothing()) << "a cancel sends nothing";
    EXPECT_TRUE(onScreen());

    keys("RO");
    EXPECT_EQ("学习技能3吗？", question());
    keys("O");
    EXPECT_EQ(nullptr, h.find("MsgBoxConfirmCancel"));
    auto study = server.expect(P::MAIN_SKILL, P::SKILL_StudySkill);
    ASSERT_TRUE(study) << server.lastError();
    // 31 + 3: the id of the skill the question named.
    EXPECT_EQ(34, read<TMessage::SKILL_StudySkill>(*study).skillId);
    EXPECT_TRUE(onScreen());
    keys("R");
    // The flag is looked at after one more key press, since it is by handling a key that the
    // closed box is noticed.
    EXPECT_FALSE(stb().m_bPopUpMsgBox) << "it counts only while its box is open";
}

TEST_P(SkillKeys, AfterAShopGoodsListTheNextDownStaysAndTheOneAfterMoves) {
    // The pop-in is not waited for, because the touch has to come while the cells are still at
    // scale 0.
    ASSERT_NO_FATAL_FAILURE(openDirect(0, false));
    // A touch on the Shop tab while the book's skills still pop in from scale 0 reaches the tab.
    ASSERT_DOUBLE_EQ(0, h.find("skillItem11")->getScale());
    EXPECT_TRUE(h.touch("XoUICheckBox_ScenePersonalPack_Shop"));
    frames();
    auto asked = server.expect(P::MAIN_TRATE, P::TRATE_GetShopList);
    ASSERT_TRUE(asked) << server.lastError();
    server.push(shopGoods(read<TMessage::TRATE_GetShopList>(*asked).shopType, 4));
    frames();
    // A fatal check of the precondition: without this mark the extra DOWN further below would have
    // nothing to show.
    ASSERT_TRUE(pack().m_ScenePersonalInfo_Select_Bottom_Flag);
    // The shop a touch opened takes the keys: the book behind it moves nothing.
    keys("D");
    // The ring is on a check box of the shop's own list, so the overlay really received the key
    // and did not merely block it.
    EXPECT_EQ("SceneNewShopTableItemCheckbox3", focused());
    // Back closes it; the book's grid has the keys again.
    keys("B");
    h.advance(1);
    ASSERT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    keys("D");
    EXPECT_EQ("skillItem0", focused()) << "the goods list's mark costs one DOWN";
    EXPECT_FALSE(pack().m_ScenePersonalInfo_Select_Bottom_Flag);
    keys("D");
    // The first DOWN only cleared the mark and the second moves from skill 0 to 1. Both are needed
    // to tell a delayed key from a dead one.
    EXPECT_EQ("skillItem1", focused());
}

TEST_P(SkillKeys, TheMenuRowsSkillEntryLocksIntoTheGridWhoseFirstDownShowsTheRing) {
    ASSERT_NO_FATAL_FAILURE(open());
    // UP reaches the profile entry, two RIGHTs pass the backpack and stop at the skill book, and
    // OK shows it.
    keys("URRO");
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList)) << "passing the backpack entry";
    ASSERT_TRUE(server.expect(P::MAIN_SKILL, P::SKILL_GetSkillList)) << server.lastError();
    server.push(twelveSkills(0));
    frames();
    h.advance(1);  // the cells have popped in
    // In contrast to the direct entry, the reply draws the cells without placing a ring; the first
    // DOWN does that and stays on skill 0.
    EXPECT_EQ(nullptr, stb().getCheckBox());
    keys("D");
    expectRingOn("skillItem0", 0.7);
    keys("DR");
    // DOWN to skill 1 and RIGHT to skill 4, which is 1 + 3.
    expectRingOn("skillItem4", 0.7);
    keys("O");
    EXPECT_EQ("学习技能4吗？", question());
}

// The membership screen lies over the backpack and puts its own focus list in place of the three
// of the personal centre. Closing it has to bring those back, or the grid would have no keys.
TEST_P(PackKeys, TheMembershipOverlayTakesTheKeysAndBackGivesThemToTheBackpackAgain) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    ASSERT_NO_FATAL_FAILURE(promotion(TPayContainer::TIP_JUMP, Chat_Channel_VIP));
    keys("O");
    ASSERT_NE(nullptr, h.find("SceneVIP")) << "OK (the desktop's A as the remote's) follows the jump";
    EXPECT_EQ(1u, stb().m_FocusTable.size()) << "the overlay's own list";
    expectRingOn("vipTab0", 1);
    keys("DD");
    EXPECT_EQ(0, pack().m_currentItemIdx) << "the grid behind takes no keys";
    // The tabs here count from 0, so index 2 is vipTab2; in the backpack grid the index is one
    // more than the cell.
    EXPECT_EQ(2, stb().m_SelectIndex) << "the overlay's tabs move";
    expectRingOn("vipTab2", 1);
    EXPECT_TRUE(visible("classRightContainer"));
    // Back closes the overlay; the backpack has its lists and keys again.
    keys("B");
    h.advance(0.5);
    EXPECT_EQ(nullptr, h.find("SceneVIP"));
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(3u, stb().m_FocusTable.size());
    // The selection was left on cell 0 while the overlay was up, so one RIGHT has to give exactly
    // 1.
    keys("R");
    EXPECT_EQ(1, pack().m_currentItemIdx);
}

namespace {
// Three heads, ids 1..3.
TMessage::PLAYER_GetHeadIconListOk threeHeads() {
    // Ids start at 1 while the chooser's cells start at 0, so the head in cell 1 is sent as id 2.
    XoVectorInt ids;
    XoVectorString names, icons;
    for (int i = 1; i <= 3; ++i)
        ids.push(i), names.push("头像" + std::to_string(i)), icons.push("headIcon/head" + std::to_string(i) + ".png");
    return TMessage::PLAYER_GetHeadIconListOk{.shopItemId = ids, .shopItemName = names, .shopItemIcon = icons};
}
// Seven items: a head card (id 105) in the second cell, a fragment (id 106) in the third.
std::vector<packtest::Item> windowItems() {
    // The ids 105 and 106 lie outside those of the plain items, so a request carrying one can't be
    // mistaken for a neighbour's. The use type decides the window: 5 leads to the head chooser, 6
    // to the fragment window.
    auto list = items(7);
    list[1].itemId = 105, list[1].useType = 5;
    list[2].itemId = 106, list[2].useType = 6;
    return list;
}
}  // namespace

// Three layers take the keys in turn: the use choice, the chooser and the question over it. The
// card's id has to survive all of them to reach the final request.
TEST_P(PackKeys, TheHeadChooserTakesTheKeysAndItsRequestNamesTheHeadCard) {
    ASSERT_NO_FATAL_FAILURE(openPack(windowItems()));
    keys("R");
    ASSERT_EQ(1, pack().m_currentItemIdx);
    keys("OO");  // the item's use and sale, then use
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetHeadIconList)) << server.lastError();
    server.push(threeHeads());
    frames();
    ASSERT_TRUE(h.find("ScenePersonalPack_ShowHead")->isVisible());
    expectRingOn("ScenePersonalPack_ShowHeadCell0", 0.5);
    // The arrows move over the heads, not the backpack behind.
    keys("RRRD");
    EXPECT_EQ(1, pack().m_currentItemIdx) << "the backpack's selection stays on the head card";
    // Three heads, so the third RIGHT and the DOWN change nothing after cell 2 is reached.
    expectRingOn("ScenePersonalPack_ShowHeadCell2", 0.5);
    keys("L");
    keys("O");  // the head
    frames();
    EXPECT_EQ(TClientText::personalPack_SureChooseShow, question());
    keys("O");  // yes
    frames();
    // The request goes out only after the question is confirmed. LEFT had moved the ring from cell
    // 2 to cell 1 before, hence head id 2.
    auto choice = server.expect(P::MAIN_PLAYER, P::PLAYER_SelectHeadIcon);
    ASSERT_TRUE(choice) << server.lastError();
    const auto selectHeadIcon = read<TMessage::PLAYER_SelectHeadIcon>(*choice);
    EXPECT_EQ(105, selectHeadIcon.itemId) << "the head card whose chooser was opened";
    EXPECT_EQ(2, selectHeadIcon.headIconId) << "the head the ring marked";
    // Back closes the chooser and only it; the backpack has its keys and ring again.
    keys("B");
    EXPECT_FALSE(h.find("ScenePersonalPack_ShowHead")->isVisible());
    EXPECT_TRUE(onScreen()) << "the personal centre stays";
    // The chooser stays open after the request, as no reply is pushed; back returns the ring to
    // the head card's cell.
    expectRingOnCell(1, 0.56);
    keys("R");
    EXPECT_EQ(2, pack().m_currentItemIdx);
}

TEST_P(PackKeys, TheFragmentWindowTakesTheKeysAndComposesTheFragmentItWasOpenedFor) {
    ASSERT_NO_FATAL_FAILURE(openPack(windowItems()));
    keys("RR");
    ASSERT_EQ(2, pack().m_currentItemIdx);
    keys("OO");  // the item's use and sale, then use
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetSplinterInfo)) << server.lastError();
    // The selection moves on before the reply: the window is still the fragment's.
    keys("R");
    EXPECT_EQ(3, pack().m_currentItemIdx);
    // Sent with the selection already on cell 3. The reply carries no item id, so the window has
    // to keep the id from the moment its information was asked for.
    server.push(TMessage::PLAYER_GetSplinterInfoOk{
        .itemName = "银色卡片", .costNum = 50, .costType = 1, .composeBase = 4, .itemIcon = "ui/item/silver.png"});
    frames();
    ASSERT_TRUE(h.find("ScenePersonalPack_ShowFragment")->isVisible());
    expectRingOn("ScenePersonalPack_FragmentSure", 1.0);
    // The arrows walk the window's compose and back buttons, not the backpack behind it.
    keys("U");
    expectRingOn("ScenePersonalPack_FragmentBack", 1.0);
    keys("LLD");
    // The two LEFTs have nothing to reach from the back button and must not leak to the grid; DOWN
    // returns to the compose button.
    expectRingOn("ScenePersonalPack_FragmentSure", 1.0);
    EXPECT_EQ(3, pack().m_currentItemIdx) << "the arrows do not reach the backpack behind the window";
    keys("O");
    auto compose = server.expect(P::MAIN_PLAYER, P::PLAYER_SplinterCompose);
    ASSERT_TRUE(compose) << server.lastError();
    // Reading the current selection here would send the item in cell 3 instead of the fragment
    // with id 106.
    EXPECT_EQ(106, read<TMessage::PLAYER_SplinterCompose>(*compose).itemId) << "the fragment whose window was opened";
    keys("B");
    EXPECT_FALSE(h.find("ScenePersonalPack_ShowFragment")->isVisible());
    EXPECT_TRUE(onScreen()) << "back closed the window, and only it";
    // The ring goes to cell 3, where the selection was moved while waiting, and not to the
    // fragment's cell 2.
    expectRingOnCell(3, 0.56);
}

// The same two buttons can be reached without OK, by walking out of the grid at its end. The ring
// then has scale 1.0, not the 0.6 of the opened choice.
TEST_P(PackKeys, PastTheLastItemTheArrowsReachItsUseAndSaleAndTheReturnButton) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(7)));
    keys("RRRRRR");
    ASSERT_EQ(6, pack().m_currentItemIdx);
    keys("R");
    // Six presses led to cell 6, the last of seven; the next RIGHT leaves the grid because there
    // is no further cell.
    expectRingOn("ScenePersonalPack_UseAndSale_Use", 1.0);
    keys("R");
    expectRingOn("ScenePersonalPack_UseAndSale_Sale", 1.0);
    EXPECT_EQ(6, pack().m_currentItemIdx) << "the selection stays on the item whose buttons they are";
    keys("U");
    expectRingOn("ScenePersonalPack_BackButton", 1.0);
    keys("DL");
    // DOWN came back from the return button and LEFT reached the use button, so these stops form
    // one connected walk.
    expectRingOn("ScenePersonalPack_UseAndSale_Use", 1.0);
    // OK presses the marked button: the sale window for the item, back returns to it in the grid.
    keys("RO");
    ASSERT_TRUE(visible("ScenePersonalPack_ShowSale"));
    // Cell 6 holds item 7. The window has to be for the selected item, although the ring was on a
    // button and not on its cell.
    EXPECT_EQ("物品7", label("ScenePersonalPack_SaleItemName"));
    keys("B");
    EXPECT_FALSE(visible("ScenePersonalPack_ShowSale"));
    expectRingOnCell(6, 0.56);
    keys("L");
    // After the window was closed the ring is in the grid again, not on the button it was opened
    // from, so LEFT goes from 6 to 5.
    EXPECT_EQ(5, pack().m_currentItemIdx);
    EXPECT_TRUE(server.expectNothing());
}
