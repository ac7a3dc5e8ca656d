// The personal centre and its backpack: the ways in, the pages, the grid's
// paging and dots, selection, use and sale with their replies and refusals,
// the hold-repeat of the count buttons, spending, refreshPack and the keys.
#include "tests/progress/PersonalPackTestSupport.h"

using namespace packtest;

namespace {
class PersonalPack : public PackFixture {};
}  // namespace

// ---- the screen and its pages ----

TEST_F(PersonalPack, ByNameOpensOnTheProfileCardAndShowingItAgainReloadsIt) {
    server.ignore(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo, false);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(0, pack().m_chooseMenuIndex);
    EXPECT_EQ(0, h.findAs<XoUICheckBoxGroup>("ScenePersonalPack_MenuCheckBoxGroup")->getCheckIndex());
    EXPECT_TRUE(visible("ScenePersonalInfo"));
    EXPECT_FALSE(visible("ScenePersonalPack_PackContainer"));
    EXPECT_EQ(7, TScenePersonalInfo::getInstance().m_PlayerId);
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo)) << "the own card asks for the own record";

    h.touch("XoUICheckBox_ScenePersonalPack_Skill");
    EXPECT_EQ(2, pack().m_chooseMenuIndex);
    EXPECT_TRUE(visible("PersonalSkill"));
    EXPECT_FALSE(visible("ScenePersonalInfo"));
    frames();
    EXPECT_TRUE(server.expect(P::MAIN_SKILL, P::SKILL_GetSkillList)) << "the skill book asks for its list";
    XoFieldWriter none;
    none.writeInts({}).writeStrings({}).writeInts({}).writeStrings({}).writeStrings({}).writeStrings({});
    none.writeInts({}).writeInts({}).writeInts({}).writeBooleans({}).writeStrings({});
    server.push(P::MAIN_SKILL, P::SKILL_GetSkillListOk, none);
    frames();
    h.touch("XoUICheckBox_ScenePersonalPack_MyInfomation");
    frames();
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo)) << "shown again, asked again";
    EXPECT_TRUE(visible("ScenePersonalInfo"));
    EXPECT_TRUE(server.expectNothing()) << "no backpack asked for";
}

TEST_F(PersonalPack, TheBackpackIsAskedForOncePerVisitUnlessMarkedStale) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(3)));
    EXPECT_EQ(1, h.findAs<XoUICheckBoxGroup>("ScenePersonalPack_MenuCheckBoxGroup")->getCheckIndex());
    EXPECT_FALSE(loadingShown());
    h.touch("XoUICheckBox_ScenePersonalPack_MyInfomation");
    EXPECT_EQ(0, pack().m_chooseMenuIndex);
    h.touch("XoUICheckBox_ScenePersonalPack_Package");
    frames();
    EXPECT_TRUE(server.expectNothing());

    // Stale while hidden: asked for at the next showing.
    h.touch("XoUICheckBox_ScenePersonalPack_MyInfomation");
    pack().refreshPack();
    EXPECT_TRUE(pack().needRefreshPack);
    frames();
    EXPECT_TRUE(server.expectNothing());
    h.touch("XoUICheckBox_ScenePersonalPack_Package");
    frames();
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList));
    EXPECT_FALSE(pack().needRefreshPack);
}

TEST_F(PersonalPack, AnEntryPointsRequestOutlivesTheRunningScreen) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(1)));
    pack().replacePackWithSkill();
    frames();
    EXPECT_EQ(2, pack().m_chooseMenuIndex);
    EXPECT_TRUE(visible("PersonalSkill"));
    // Then by name: the profile card, whatever the last visit showed.
    replaceScene(TScenePersonalPack::kLayoutName);
    frames();
    EXPECT_EQ(0, pack().m_chooseMenuIndex);
    EXPECT_EQ(0, h.findAs<XoUICheckBoxGroup>("ScenePersonalPack_MenuCheckBoxGroup")->getCheckIndex());
}

TEST_F(PersonalPack, TheShopTabOpensTheShopAndThePersonalTabDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    h.touch("XoUICheckBox_ScenePersonalPack_Personal");
    h.frame();
    EXPECT_EQ(nullptr, h.find(TSceneNewShop::kLayoutName));
    h.touch("XoUICheckBox_ScenePersonalPack_Shop");
    h.frame();
    EXPECT_NE(nullptr, h.find(TSceneNewShop::kLayoutName));
    EXPECT_EQ(&pack(), TSceneNewShop::getInstance().m_Sender);
}

TEST_F(PersonalPack, ExitUnregistersTheBackpackReplies) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(2)));
    replaceScene("SceneSample", false);
    frames();
    EXPECT_EQ(nullptr, pack().m_Root);
    EXPECT_EQ(-1, pack().m_chooseMenuIndex);
    EXPECT_FALSE(isHandlerRegistered("TProtocolProcessorScenePersonalPack:Parse_PLAYER_GetPackageListOk",
                                     P::MAIN_PLAYER, P::PLAYER_GetPackageListOk));
    // Closed: refreshPack does nothing.
    pack().refreshPack();
    EXPECT_FALSE(pack().needRefreshPack);
    EXPECT_TRUE(server.expectNothing());
}

// ---- the grid ----

TEST_F(PersonalPack, PagesCellsAndDotsFollowTheItemCount) {
    struct Case {
        int items, pages, cells, dots;
    } cases[] = {{0, 1, 15, 0}, {15, 1, 15, 1}, {16, 2, 30, 2}, {31, 3, 45, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        ASSERT_NO_FATAL_FAILURE(openPack(items(c.items)));
        EXPECT_EQ(c.pages, (int)h.find("ScenePersonalPack_ItemTab")->getChildrenCount());
        EXPECT_NE(nullptr, cell(c.cells - 1));
        EXPECT_EQ(nullptr, cell(c.cells));
        EXPECT_EQ(c.dots, (int)h.find("ScenePersonalPack_ShowItemTabPos")->getChildrenCount());
        EXPECT_EQ(0, pack().shownPage());
        EXPECT_EQ(0, pack().m_currentItemIdx);
        EXPECT_TRUE(visible("ScenePersonalPack_ItemSel")) << "the selection frame on cell 0";
        EXPECT_EQ(c.items > 0, visible("ScenePersonalPack_NowItemContainer"));
        EXPECT_EQ(TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag, "ScenePersonalPack_ItemContainer0");
    }
    // Cells past the list take no touches.
    ASSERT_NO_FATAL_FAILURE(openPack(items(2)));
    select(5);
    EXPECT_EQ(0, pack().m_currentItemIdx);
}

TEST_F(PersonalPack, AmountsAsNumbersOrTimeTexts) {
    std::vector<Item> list = items(7);
    const int hours[] = {-1, 5, 23, 24, 47, 72};
    for (int i = 0; i < 6; ++i) list[i].showType = 0, list[i].itemNum = hours[i];
    list[6].itemNum = 12;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    const char* want[] = {"永久", "5小时", "23小时", "1天", "1天", "3天", "12"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(want[i], cellCount(i)) << i;
}

TEST_F(PersonalPack, TheDotsMarkThePageShown) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(16)));
    EXPECT_EQ("ui/common/ico_page_sel.png", file("ScenePersonalPack_ShowItemTabPos0"));
    EXPECT_EQ("ui/common/ico_page.png", file("ScenePersonalPack_ShowItemTabPos1"));
    pack().onPageContainerCallback(1);
    EXPECT_EQ("ui/common/ico_page.png", file("ScenePersonalPack_ShowItemTabPos0"));
    EXPECT_EQ("ui/common/ico_page_sel.png", file("ScenePersonalPack_ShowItemTabPos1"));
    EXPECT_EQ(1, pack().m_currentPageIndex);
}

TEST_F(PersonalPack, TheFocusTurnsThePageWithItAndARedrawPutsItOnTheFirstCell) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(17)));
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    for (int i = 0; i < 4; ++i) h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(4, pack().m_currentItemIdx);
    for (int i = 0; i < 2; ++i) h.keyArrow(KEY_DOWN);
    EXPECT_EQ(14, pack().m_currentItemIdx);
    EXPECT_EQ(0, pack().shownPage());
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(15, pack().m_currentItemIdx);
    EXPECT_EQ(1, pack().shownPage()) << "the page turns with the focus";
    EXPECT_EQ(1, pack().m_currentPageIndex);
    EXPECT_EQ("ui/common/ico_page_sel.png", file("ScenePersonalPack_ShowItemTabPos1"));
    EXPECT_EQ(16, stb.m_SelectIndex);
    EXPECT_EQ("ScenePersonalPack_ItemContainer15", stb.m_ElementFlag);
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ(15, pack().m_currentItemIdx) << "no item below";
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ(0, pack().shownPage());

    // A redraw keeps the page shown, selects its first cell and puts the focus on the first cell.
    h.keyArrow(KEY_RIGHT);
    h.keyArrow(KEY_RIGHT);
    ASSERT_EQ(1, pack().shownPage());
    pack().refreshPack();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList));
    answerList(items(17));
    EXPECT_EQ(1, pack().shownPage());
    EXPECT_EQ(15, pack().m_currentItemIdx);
    EXPECT_EQ(1, stb.m_SelectIndex);
    EXPECT_EQ("ScenePersonalPack_ItemContainer0", stb.m_ElementFlag);
}

// ---- selection and the detail panel ----

TEST_F(PersonalPack, SelectionFillsThePanelAndAnEmptyAmountHidesIt) {
    std::vector<Item> list = items(3);
    list[1].itemNum = 0;
    list[2].useType = 3;
    list[2].itemId = 35;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    EXPECT_EQ("物品1", label("ScenePersonalPack_NowItemName"));
    EXPECT_EQ("物品1说明", label("ScenePersonalPack_NowItemIntroduce"));
    EXPECT_FALSE(visible("ScenePersonalPack_NowItemTotal"));
    select(1);
    EXPECT_EQ(1, pack().m_currentItemIdx);
    EXPECT_FALSE(visible("ScenePersonalPack_NowItemContainer"));
    EXPECT_FALSE(findChildElement(cell(0), "ScenePersonalPack_ItemSel")->isVisible());
    EXPECT_TRUE(findChildElement(cell(1), "ScenePersonalPack_ItemSel")->isVisible());
    select(2);
    EXPECT_TRUE(visible("ScenePersonalPack_NowItemContainer"));
    EXPECT_EQ("headIcon/head35.png", file("ScenePersonalPack_NowItemPng")) << "an image card's full figure";
}

TEST_F(PersonalPack, OnlyAnItemUsableByHandAndSellableShowsAButton) {
    struct Case {
        int autoUse;
        bool hasSale;
        bool pair;
    } cases[] = {{0, true, true}, {0, false, false}, {1, true, false}, {2, true, false}};
    std::vector<Item> list = items(4);
    for (int i = 0; i < 4; ++i) list[i].autoUse = cases[i].autoUse, list[i].hasSale = cases[i].hasSale;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        select(i);
        EXPECT_EQ(cases[i].pair, visible("ScenePersonalPack_UseAndSale"));
        EXPECT_FALSE(visible("ScenePersonalPack_UseButton"));
        EXPECT_FALSE(visible("ScenePersonalPack_SaleButton"));
    }
}

// ---- use ----

TEST_F(PersonalPack, UseAndStopAlternateOnTheSameButton) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(1)));
    EXPECT_EQ("ui/player/text_butt_use.png", file("ScenePersonalPack_UseButtonPng2"));
    pressUse();
    frames();
    auto m = server.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItem);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(1, m->fields.getInt(0));
    EXPECT_EQ(1, m->fields.getInt(1));
    EXPECT_TRUE(loadingShown());
    server.push(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk, XoFieldWriter().writeBoolean(true).writeString("使用成功"));
    frames();
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("使用成功", tip());
    EXPECT_TRUE(pack().m_tPackTab->isInused[0]);
    EXPECT_EQ("ui/player/text_butt_stop.png", file("ScenePersonalPack_UseButtonPng2"));
    h.advance(2);
    pressUse();
    frames();
    m = server.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItem);
    ASSERT_TRUE(m);
    EXPECT_EQ(2, m->fields.getInt(1)) << "stop";
}

TEST_F(PersonalPack, ARefusedUseChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(1)));
    pressUse();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItem));
    server.push(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk,
                XoFieldWriter().writeBoolean(false).writeString("不能使用"));
    frames();
    EXPECT_EQ("不能使用", tip());
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(pack().m_tPackTab->isInused[0]);
    EXPECT_EQ("ui/player/text_butt_use.png", file("ScenePersonalPack_UseButtonPng2"));
}

TEST_F(PersonalPack, AnImageCardSetsTheHeadIconAndKeepsItsLabel) {
    std::vector<Item> list = items(1);
    list[0].useType = 3;
    list[0].itemId = 36;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    pressUse();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItem));
    server.push(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk, XoFieldWriter().writeBoolean(true).writeString("ok"));
    frames();
    EXPECT_EQ(36, TGlobal::getInstance().m_tPlayer.playerHeadIcon);
    EXPECT_FALSE(pack().m_tPackTab->isInused[0]);
    EXPECT_EQ("ui/player/text_butt_use.png", file("ScenePersonalPack_UseButtonPng2"));
}

TEST_F(PersonalPack, TheLastConsumableUsedLeavesTheGridOnTheLastPage) {
    std::vector<Item> list = items(16);
    for (auto& i : list) i.useType = 4, i.itemNum = 1;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    h.keyArrow(KEY_DOWN), h.keyArrow(KEY_DOWN), h.keyArrow(KEY_DOWN);  // 0 -> 5 -> 10 -> 15
    ASSERT_EQ(15, pack().m_currentItemIdx);
    ASSERT_EQ(1, pack().shownPage());
    pressUse();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItem));
    server.push(P::MAIN_PLAYER, P::PLAYER_UsePackageItemOk, XoFieldWriter().writeBoolean(true).writeString("ok"));
    frames();
    EXPECT_EQ(15, pack().m_tPackTab->m_count);
    EXPECT_EQ(1, (int)h.find("ScenePersonalPack_ItemTab")->getChildrenCount());
    EXPECT_EQ(0, pack().shownPage()) << "page 1 is gone: the new last page";
    EXPECT_EQ(0, pack().m_currentItemIdx);
    EXPECT_EQ(0, pack().m_currentPageIndex);
}

TEST_F(PersonalPack, RenamePenHeadCardAndFragmentSendNoUse) {
    std::vector<Item> list = items(3);
    list[0].useType = 2, list[1].useType = 5, list[2].useType = 6;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    pressUse();
    ASSERT_NE(nullptr, TSceneModifyPen::getInstance().m_Root);
    EXPECT_EQ(pack().m_Root, TSceneModifyPen::getInstance().m_Root->getParent()) << "the pen opens over the pack";
    EXPECT_FALSE(TSceneModifyPen::getInstance().m_ChooseFunction) << "no callback from the backpack";
    TSceneModifyPen::getInstance().OnCancelBtnClick(nullptr);
    h.frame();
    select(1);
    pressUse();
    EXPECT_EQ("headCard 2", pack().m_calls.last());
    select(2);
    EXPECT_EQ("ui/player/text_butt_hecheng.png", file("ScenePersonalPack_UseButtonPng2"));
    pressUse();
    EXPECT_EQ("fragment 3", pack().m_calls.last());
    frames();
    EXPECT_TRUE(server.expectNothing());
}

// ---- sale ----

TEST_F(PersonalPack, TheSaleCountStartsAtTheWholeAmountAndStaysInRangeWhileHeld) {
    std::vector<Item> list = items(1);
    list[0].itemNum = 5;
    list[0].recyclePrice = 1500;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    openSale();
    EXPECT_TRUE(visible("ScenePersonalPack_ShowSale"));
    EXPECT_EQ("5", label("ScenePersonalPack_SaleSum"));
    EXPECT_EQ("出售5件，共获得7,500金币", label("ScenePersonalPack_SaleSumTip"));

    // A short tap: one step, at the release.
    hold("ScenePersonalPack_SaleDownButton", 0.05);
    EXPECT_EQ("4", label("ScenePersonalPack_SaleSum"));
    // Held: one step each 0.1 s, and one more at the release; never below 1.
    hold("ScenePersonalPack_SaleDownButton", 0.25);
    EXPECT_EQ("1", label("ScenePersonalPack_SaleSum"));
    hold("ScenePersonalPack_SaleDownButton", 2);
    EXPECT_EQ("1", label("ScenePersonalPack_SaleSum"));
    EXPECT_EQ("出售1件，共获得1,500金币", label("ScenePersonalPack_SaleSumTip"));
    hold("ScenePersonalPack_SaleUpButton", 0.15);
    EXPECT_EQ("3", label("ScenePersonalPack_SaleSum"));
    hold("ScenePersonalPack_SaleUpButton", 3);
    EXPECT_EQ("5", label("ScenePersonalPack_SaleSum"));
    // Released: the count no longer moves.
    h.advance(1);
    EXPECT_EQ("5", label("ScenePersonalPack_SaleSum"));
}

TEST_F(PersonalPack, ASaleAddsTheGoldEarnedAndSpendsTheCount) {
    std::vector<Item> list = items(2);
    list[0].itemNum = 5;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    openSale();
    hold("ScenePersonalPack_SaleDownButton", 0.05);
    h.touch("ScenePersonalPack_SaleSure");
    frames();
    auto m = server.expect(P::MAIN_PLAYER, P::PLAYER_SaleItem);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(1, m->fields.getInt(0));
    EXPECT_EQ(4, m->fields.getInt(1));
    EXPECT_TRUE(loadingShown());
    server.push(P::MAIN_PLAYER, P::PLAYER_SaleItemOk,
                XoFieldWriter().writeBoolean(true).writeString("出售成功").writeInt(40));
    frames();
    EXPECT_EQ(1040, TGlobal::getInstance().m_tPlayer.playerGold) << "added, not replaced";
    EXPECT_EQ(1, pack().m_tPackTab->itemNum[0]);
    EXPECT_EQ("1", cellCount(0));
    EXPECT_EQ("1", label("ScenePersonalPack_NowItemTotal"));
    EXPECT_FALSE(visible("ScenePersonalPack_ShowSale"));
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("出售成功", tip());
}

TEST_F(PersonalPack, SellingTheWholeAmountRemovesTheEntry) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(3)));
    select(1);
    openSale();
    h.touch("ScenePersonalPack_SaleSure");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_SaleItem));
    server.push(P::MAIN_PLAYER, P::PLAYER_SaleItemOk,
                XoFieldWriter().writeBoolean(true).writeString("ok").writeInt(30));
    frames();
    ASSERT_EQ(2, pack().m_tPackTab->m_count);
    EXPECT_EQ((std::vector<int>{1, 3}), pack().m_tPackTab->itemId);
    EXPECT_EQ((std::vector<std::string>{"物品1", "物品3"}), pack().m_tPackTab->name);
    EXPECT_EQ(0, pack().m_currentItemIdx);
    EXPECT_EQ("物品1", label("ScenePersonalPack_NowItemName"));
}

TEST_F(PersonalPack, ARefusedSaleKeepsTheWindowAndTheGold) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(1)));
    openSale();
    h.touch("ScenePersonalPack_SaleSure");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_SaleItem));
    server.push(P::MAIN_PLAYER, P::PLAYER_SaleItemOk,
                XoFieldWriter().writeBoolean(false).writeString("出售失败").writeInt(99));
    frames();
    EXPECT_EQ("出售失败", tip());
    EXPECT_EQ(1000, TGlobal::getInstance().m_tPlayer.playerGold);
    EXPECT_EQ(3, pack().m_tPackTab->itemNum[0]);
    EXPECT_TRUE(visible("ScenePersonalPack_ShowSale"));
    EXPECT_FALSE(loadingShown());
    // Back closes the sale window first, then leaves.
    h.advance(2);
    h.keyBack();
    EXPECT_FALSE(visible("ScenePersonalPack_ShowSale"));
    EXPECT_NE(nullptr, pack().m_Root);
}

TEST_F(PersonalPack, ACountThatIsNotANumberSendsNoSale) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(1)));
    openSale();
    h.findAs<XoUILabelTTF>("ScenePersonalPack_SaleSum")->setText("abc");
    h.touch("ScenePersonalPack_SaleSure");
    frames();
    EXPECT_TRUE(server.expectNothing());
    // A step on it brings back the whole amount.
    hold("ScenePersonalPack_SaleDownButton", 0.05);
    EXPECT_EQ("3", label("ScenePersonalPack_SaleSum"));
}

// ---- refreshPack ----

TEST_F(PersonalPack, ARenameFromTheBackpackReloadsItsListWithNoCallback) {
    std::vector<Item> list = items(2);
    list[0].useType = 2;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    pressUse();
    frames();
    auto* box = h.findAs<XoUIEditBox>("newName");
    ASSERT_NE(nullptr, box);
    box->setText("改过的名字");
    box->finishEditing();
    h.findAs<XoUIButton>("commit")->press();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_ChangeAvatar)) << server.lastError();
    server.push(P::MAIN_PLAYER, P::PLAYER_ChangeAvatarOk, XoFieldWriter().writeString("改过的名字"));
    frames();
    EXPECT_EQ(nullptr, TSceneModifyPen::getInstance().m_Root);
    EXPECT_EQ("改过的名字", TGlobal::getInstance().m_tPlayer.playerName);
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList)) << "the shown backpack reloads";
}

TEST_F(PersonalPack, RefreshPackReloadsAVisibleBackpackAndTheBuyPushCallsIt) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(2)));
    pack().refreshPack();
    frames();
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList));
    answerList(items(20));
    EXPECT_EQ(20, pack().m_tPackTab->m_count);
    EXPECT_EQ(2, (int)h.find("ScenePersonalPack_ItemTab")->getChildrenCount());
    EXPECT_FALSE(loadingShown());

    // The buy result of the shop reloads it too.
    TProtocolProcessorGlobal::getInstance().regAll();
    server.push(P::MAIN_TRATE, P::TRATE_BuyItemsOK,
                XoFieldWriter()
                    .writeBoolean(true)
                    .writeString("购买成功")
                    .writeInt(0)
                    .writeInt(900)
                    .writeInt(2)
                    .writeInt(1)
                    .writeInt(0)
                    .writeInt(0));
    frames();
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList));
}
