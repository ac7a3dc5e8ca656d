// The personal centre and its backpack: the ways in, the pages, the grid's
// paging and dots, selection, use and sale with their replies and refusals,
// the hold-repeat of the count buttons, spending, refreshPack and the keys.
#include "tests/progress/PersonalPackTestSupport.h"

#include <cstdio>

#include "core/TClientText.h"
#include "platform/ui/XoParticleSystemQuad.h"
#include "platform/ui/XoUIPageContainer.h"

using namespace packtest;

namespace {
// n heads with ids 1..n.
TMessage::PLAYER_GetHeadIconListOk headList(int n) {
    // The three vectors run in step: entry k holds id k + 1 with its name and picture, so
    // headList(3) puts id 3 at index 2. With n = 0 all three stay empty, which is the chooser's
    // no-heads case.
    XoVectorInt ids;
    XoVectorString names, icons;
    for (int i = 1; i <= n; ++i)
        ids.push(i), names.push("头像" + std::to_string(i)), icons.push("headIcon/head" + std::to_string(i) + ".png");
    return TMessage::PLAYER_GetHeadIconListOk{.shopItemId = ids, .shopItemName = names, .shopItemIcon = icons};
}

// Adds the steps shared by the head card and fragment tests. Each helper acts on the item selected
// at that moment and takes the request it provoked, so a later expectNothing speaks only about
// what was sent afterwards.
class PersonalPack : public PackFixture {
protected:
    // The number counts through the whole chooser, not within one page: with ten heads a page,
    // cell 10 is the first on the second page. Gives null when there is no such cell, which the
    // page test uses to pin the count.
    XoUIElement* headCell(int i) const { return h.find("ScenePersonalPack_ShowHeadCell" + std::to_string(i)); }
    // The use button on the selected head card, answered with n heads.
    void openChooser(int n) {
        // Needs an item of useType 5 selected; another kind sends a different request or none, and
        // the expect below fails.
        pressUse();
        frames();
        // A fatal assertion leaves just this helper, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with no chooser
        // open.
        ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetHeadIconList)) << server.lastError();
        server.push(headList(n));
        frames();
    }
    // The use button on the selected fragment, answered with a recipe of four into a silver card.
    void openFragment() {
        // Needs an item of useType 6 selected. The answer is fixed, so tests that open this window
        // can count on four fragments, a price of 50 and the silver picture.
        pressUse();
        frames();
        ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetSplinterInfo)) << server.lastError();
        server.push(TMessage::PLAYER_GetSplinterInfoOk{
            .itemName = "银色卡片", .costNum = 50, .costType = 1, .composeBase = 4, .itemIcon = "ui/item/silver.png"});
        frames();
        EXPECT_FALSE(loadingShown());
        ASSERT_TRUE(visible("ScenePersonalPack_ShowFragment"));
    }
    // The compose button pressed: a compose request sent, or none.
    void pressCompose(bool sent) {
        // With sent true the request is taken but left unanswered, so the caller decides between
        // refusal and success by what it pushes next. With sent false the press itself must still
        // land, and just the request must be absent.
        ASSERT_TRUE(h.touch("ScenePersonalPack_FragmentSure"));
        frames();
        if (sent) {
            auto m = server.expect(P::MAIN_PLAYER, P::PLAYER_SplinterCompose);
            ASSERT_TRUE(m) << server.lastError();
            // The expected id is looked up through the current selection, so the selection must
            // not have moved since the window was opened.
            EXPECT_EQ(pack().m_tPackTab->itemId[pack().m_currentItemIdx],
                      read<TMessage::PLAYER_SplinterCompose>(*m).itemId);
            EXPECT_FALSE(loadingShown()) << "sent without a loading box";
        } else {
            EXPECT_TRUE(server.expectNothing());
        }
    }
};
}  // namespace

// ---- the screen and its pages ----

TEST_F(PersonalPack, ByNameOpensOnTheProfileCardAndShowingItAgainReloadsIt) {
    // Comes before open because the request being tested goes out while the screen opens; set any
    // later, the first one could not be checked.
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
    server.push(TMessage::SKILL_GetSkillListOk{});
    frames();
    h.touch("XoUICheckBox_ScenePersonalPack_MyInfomation");
    frames();
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPlayerInfo)) << "shown again, asked again";
    EXPECT_TRUE(visible("ScenePersonalInfo"));
    // The expects above have already taken both player requests and the skill request, so whatever
    // is left here would be an extra one, such as a list request for a page that was not shown.
    EXPECT_TRUE(server.expectNothing()) << "no backpack asked for";
}

// Two rules together: going to another tab and back keeps the list already received, while
// needRefreshPack makes the next showing fetch it again.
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
    // On a hidden backpack refreshPack just sets the flag. The request waits for the tab to be
    // shown, and the flag drops once it has been sent, so one stale mark costs one reload.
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
    // Moves the running screen to the skill page, index 2, without a tab being touched. That index
    // must not leak into the next opening by name, which has to start at page 0 again.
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
    // The shop keeps the address of the pack that opened it, so the same object must be found here
    // and not merely any sender.
    EXPECT_EQ(&pack(), TSceneNewShop::getInstance().m_Sender);
}

TEST_F(PersonalPack, ExitUnregistersTheBackpackReplies) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(2)));
    replaceScene("SceneSample", false);
    frames();
    // The pack object outlives its screen and can still be asked after the exit. A null m_Root and
    // an index of -1 are its closed state, and the reply handler must be gone with the screen.
    EXPECT_EQ(nullptr, pack().m_Root);
    EXPECT_EQ(-1, pack().m_chooseMenuIndex);
    EXPECT_FALSE(isHandlerRegistered("TProtocolProcessorScenePersonalPack:Parse_PLAYER_GetPackageListOk",
                                     P::MAIN_PLAYER, P::PLAYER_GetPackageListOk));
    // Closed: refreshPack does nothing.
    pack().refreshPack();
    // Differs from the hidden case: with no screen at all, the flag is not set either, so the call
    // leaves nothing behind for the next visit.
    EXPECT_FALSE(pack().needRefreshPack);
    EXPECT_TRUE(server.expectNothing());
}

// ---- the grid ----

TEST_F(PersonalPack, PagesCellsAndDotsFollowTheItemCount) {
    // A page holds 15 cells and there is at least one page, so 16 items give 2 pages, 30 cells and
    // 2 dots. No items still give one page of 15 blank cells, but no dot.
    struct Case {
        int items, pages, cells, dots;
    } cases[] = {{0, 1, 15, 0}, {15, 1, 15, 1}, {16, 2, 30, 2}, {31, 3, 45, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        ASSERT_NO_FATAL_FAILURE(openPack(items(c.items)));
        EXPECT_EQ(c.pages, (int)h.find("ScenePersonalPack_ItemTab")->getChildrenCount());
        // Cells count from 0, so finding cells - 1 and not finding cells fixes the exact number:
        // for 16 items cell 29 exists and cell 30 does not.
        EXPECT_NE(nullptr, cell(c.cells - 1));
        EXPECT_EQ(nullptr, cell(c.cells));
        EXPECT_EQ(c.dots, (int)h.find("ScenePersonalPack_ShowItemTabPos")->getChildrenCount());
        EXPECT_EQ(0, pack().shownPage());
        // Holds for the empty list too: index 0 is then selected though there is no item behind
        // it, and the detail panel is hidden instead. Code that reads the selected item has to
        // allow for that.
        EXPECT_EQ(0, pack().m_currentItemIdx);
        EXPECT_TRUE(visible("ScenePersonalPack_ItemSel")) << "the selection frame on cell 0";
        EXPECT_EQ(c.items > 0, visible("ScenePersonalPack_NowItemContainer"));
        EXPECT_EQ(TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag, "ScenePersonalPack_ItemContainer0");
    }
    // Cells past the list take no touches.
    ASSERT_NO_FATAL_FAILURE(openPack(items(2)));
    // Cell 5 is drawn, since the page is filled up to 15 cells, but with two items just 0 and 1
    // can be selected. The index must not move to a place the item list does not have.
    select(5);
    EXPECT_EQ(0, pack().m_currentItemIdx);
}

TEST_F(PersonalPack, AmountsAsNumbersOrTimeTexts) {
    std::vector<Item> list = items(7);
    // With showType 0 the amount is a number of hours: -1 is permanent, below 24 it is shown in
    // hours, and from 24 on in whole days rounded down, so 47 gives 1 day and 72 gives 3. The
    // seventh item keeps its showType and shows the plain 12.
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
    // Calls the page callback directly with the new index, without scrolling. That tests the dots
    // and m_currentPageIndex apart from the container's own movement.
    pack().onPageContainerCallback(1);
    EXPECT_EQ("ui/common/ico_page.png", file("ScenePersonalPack_ShowItemTabPos0"));
    EXPECT_EQ("ui/common/ico_page_sel.png", file("ScenePersonalPack_ShowItemTabPos1"));
    EXPECT_EQ(1, pack().m_currentPageIndex);
}

TEST_F(PersonalPack, TheFocusTurnsThePageWithItAndARedrawPutsItOnTheFirstCell) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(17)));
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // Rows are five cells wide. Four steps right go from 0 to 4, the end of the first row; two
    // steps down add 5 each and reach 14, the last cell of page 0.
    for (int i = 0; i < 4; ++i) h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(4, pack().m_currentItemIdx);
    for (int i = 0; i < 2; ++i) h.keyArrow(KEY_DOWN);
    EXPECT_EQ(14, pack().m_currentItemIdx);
    EXPECT_EQ(0, pack().shownPage());
    // From the last column of page 0 a step right crosses to cell 15, the first cell of page 1.
    // Selection, page, dots and focus must all follow this one key press.
    h.keyArrow(KEY_RIGHT);
    EXPECT_EQ(15, pack().m_currentItemIdx);
    EXPECT_EQ(1, pack().shownPage()) << "the page turns with the focus";
    EXPECT_EQ(1, pack().m_currentPageIndex);
    EXPECT_EQ("ui/common/ico_page_sel.png", file("ScenePersonalPack_ShowItemTabPos1"));
    // The focus index is one higher than the cell index: cell 15 has m_SelectIndex 16, and cell 0
    // has 1. The element name, by contrast, carries the cell index itself.
    EXPECT_EQ(16, stb.m_SelectIndex);
    EXPECT_EQ("ScenePersonalPack_ItemContainer15", stb.m_ElementFlag);
    // One row below cell 15 would be index 20, but 17 items end at 16, so the step is refused and
    // the selection stays.
    h.keyArrow(KEY_DOWN);
    EXPECT_EQ(15, pack().m_currentItemIdx) << "no item below";
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ(0, pack().shownPage());

    // A redraw keeps the page shown, selects its first cell and puts the focus on the first cell.
    h.keyArrow(KEY_RIGHT);
    // The second step leaves the selection on 16, the second cell of page 1. Without it the
    // selection would already be on 15, and the check after the redraw could not tell whether it
    // had been reset.
    h.keyArrow(KEY_RIGHT);
    ASSERT_EQ(1, pack().shownPage());
    pack().refreshPack();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList));
    answerList(items(17));
    EXPECT_EQ(1, pack().shownPage());
    EXPECT_EQ(15, pack().m_currentItemIdx);
    // After a redraw the focus and the selection part: the focus goes to cell 0 on the first page,
    // while the selected item is 15, the first of the page still shown.
    EXPECT_EQ(1, stb.m_SelectIndex);
    EXPECT_EQ("ScenePersonalPack_ItemContainer0", stb.m_ElementFlag);
}

// ---- selection and the detail panel ----

TEST_F(PersonalPack, SelectionFillsThePanelAndAnEmptyAmountHidesIt) {
    std::vector<Item> list = items(3);
    list[1].itemNum = 0;
    // An item of useType 3 takes its large picture from its id, not from its icon field, hence id
    // 35 and head35.png below.
    list[2].useType = 3;
    list[2].itemId = 35;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    EXPECT_EQ("物品1", label("ScenePersonalPack_NowItemName"));
    EXPECT_EQ("物品1说明", label("ScenePersonalPack_NowItemIntroduce"));
    EXPECT_FALSE(visible("ScenePersonalPack_NowItemTotal"));
    select(1);
    EXPECT_EQ(1, pack().m_currentItemIdx);
    EXPECT_FALSE(visible("ScenePersonalPack_NowItemContainer"));
    // Cells 0 and 1 each have a frame of this same name, so the lookup starts from the cell. A
    // search by name alone could not tell the old selection from the new one.
    EXPECT_FALSE(findChildElement(cell(0), "ScenePersonalPack_ItemSel")->isVisible());
    EXPECT_TRUE(findChildElement(cell(1), "ScenePersonalPack_ItemSel")->isVisible());
    select(2);
    EXPECT_TRUE(visible("ScenePersonalPack_NowItemContainer"));
    EXPECT_EQ("headIcon/head35.png", file("ScenePersonalPack_NowItemPng")) << "an image card's full figure";
}

TEST_F(PersonalPack, OnlyAnItemUsableByHandAndSellableShowsAButton) {
    // autoUse must be 0 and hasSale true for the pair of buttons to show. If either fails, the
    // item has no button at all: the two single buttons stay hidden in all four cases.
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
    const auto usePackageItem = read<TMessage::PLAYER_UsePackageItem>(*m);
    EXPECT_EQ(1, usePackageItem.itemId);
    // This useType belongs to the request and is not the item's kind of the same name: 1 asks to
    // start using the item and 2 to stop. The value sent depends on isInused, which the successful
    // reply below sets.
    EXPECT_EQ(1, usePackageItem.useType);
    EXPECT_TRUE(loadingShown());
    server.push(TMessage::PLAYER_UsePackageItemOk{.useResult = true, .content = "使用成功"});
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
    EXPECT_EQ(2, read<TMessage::PLAYER_UsePackageItem>(*m).useType) << "stop";
}

TEST_F(PersonalPack, ARefusedUseChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(1)));
    pressUse();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItem));
    // Leaves useResult at its default, which counts as a refusal. The text is still shown and the
    // loading box still closes; just the item's state stays as it was.
    server.push(TMessage::PLAYER_UsePackageItemOk{.content = "不能使用"});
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
    server.push(TMessage::PLAYER_UsePackageItemOk{.useResult = true, .content = "ok"});
    frames();
    // For an image card a success writes the item's id into the player's head icon instead of
    // setting isInused. The button therefore keeps its use picture and does not turn into stop.
    EXPECT_EQ(36, TGlobal::getInstance().m_tPlayer.playerHeadIcon);
    EXPECT_FALSE(pack().m_tPackTab->isInused[0]);
    EXPECT_EQ("ui/player/text_butt_use.png", file("ScenePersonalPack_UseButtonPng2"));
}

TEST_F(PersonalPack, TheLastConsumableUsedLeavesTheGridOnTheLastPage) {
    std::vector<Item> list = items(16);
    // With one of each, a single use empties an entry. Item 15 is alone on page 1, so removing it
    // takes away the page being shown as well.
    for (auto& i : list) i.useType = 4, i.itemNum = 1;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    h.keyArrow(KEY_DOWN), h.keyArrow(KEY_DOWN), h.keyArrow(KEY_DOWN);  // 0 -> 5 -> 10 -> 15
    ASSERT_EQ(15, pack().m_currentItemIdx);
    ASSERT_EQ(1, pack().shownPage());
    pressUse();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_UsePackageItem));
    server.push(TMessage::PLAYER_UsePackageItemOk{.useResult = true, .content = "ok"});
    frames();
    // The entry goes on the strength of the use reply alone; no new list is pushed. With 15 left
    // there is one page, so both the page and the selection must fall back to 0 instead of
    // pointing past the end.
    EXPECT_EQ(15, pack().m_tPackTab->name.size());
    EXPECT_EQ(1, (int)h.find("ScenePersonalPack_ItemTab")->getChildrenCount());
    EXPECT_EQ(0, pack().shownPage()) << "page 1 is gone: the new last page";
    EXPECT_EQ(0, pack().m_currentItemIdx);
    EXPECT_EQ(0, pack().m_currentPageIndex);
}

TEST_F(PersonalPack, RenamePenHeadCardAndFragmentOpenTheirOwnWindows) {
    std::vector<Item> list = items(3);
    // The kind decides what the use button does: 2 opens the rename pen, 5 asks for the heads and
    // 6 for the recipe. The ids stay 1, 2 and 3, which the requests below are checked against.
    list[0].useType = 2, list[1].useType = 5, list[2].useType = 6;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    pressUse();
    ASSERT_NE(nullptr, TSceneModifyPen::getInstance().m_Root);
    EXPECT_EQ(pack().m_Root, TSceneModifyPen::getInstance().m_Root->getParent()) << "the pen opens over the pack";
    EXPECT_FALSE(TSceneModifyPen::getInstance().m_ChooseFunction) << "no callback from the backpack";
    // The pen lies over the pack, so it is closed and a frame is run before the next cell is
    // touched.
    TSceneModifyPen::getInstance().OnCancelBtnClick(nullptr);
    h.frame();
    select(1);
    pressUse();
    frames();
    auto heads = server.expect(P::MAIN_PLAYER, P::PLAYER_GetHeadIconList);
    ASSERT_TRUE(heads) << server.lastError();
    EXPECT_EQ(2, read<TMessage::PLAYER_GetHeadIconList>(*heads).itemId);
    EXPECT_TRUE(loadingShown());
    server.push(headList(1));
    frames();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(visible("ScenePersonalPack_ShowHead"));
    h.touch("ScenePersonalPack_ShowHeadClose");
    EXPECT_FALSE(visible("ScenePersonalPack_ShowHead"));
    select(2);
    EXPECT_EQ("ui/player/text_butt_hecheng.png", file("ScenePersonalPack_UseButtonPng2"));
    pressUse();
    frames();
    auto info = server.expect(P::MAIN_PLAYER, P::PLAYER_GetSplinterInfo);
    ASSERT_TRUE(info) << server.lastError();
    EXPECT_EQ(3, read<TMessage::PLAYER_GetSplinterInfo>(*info).itemId);
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(server.expectNothing()) << "no use request for any of them";
}

// ---- head cards ----

TEST_F(PersonalPack, TheHeadChoosersPagesAndArrowsFollowTheHeadCount) {
    std::vector<Item> list = items(1);
    list[0].useType = 5;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    struct Case {
        // Ten heads fill a page, so 11 give 2 pages and 25 give 3; unlike the grid, an empty list
        // gives no page. PageUpPng shows while a later page exists and PageDownPng while an
        // earlier one does, so the first of several pages shows just PageUpPng.
        int heads, pages;
        bool downOnFirst, upOnFirst, downOnLast, upOnLast;
    };
    for (const Case& c : {Case{0, 0, false, false, false, false}, Case{1, 1, false, false, false, false},
                          Case{10, 1, false, false, false, false}, Case{11, 2, false, true, true, false},
                          Case{25, 3, false, true, true, false}}) {
        SCOPED_TRACE(c.heads);
        ASSERT_NO_FATAL_FAILURE(openChooser(c.heads));
        auto* tab = h.findAs<XoUIPageContainer>("ScenePersonalPack_ShowHeadTab");
        ASSERT_NE(nullptr, tab);
        EXPECT_EQ(c.pages, tab->getPageCount());
        // Runs one past the largest case: with 25 heads cell 24 must exist and cell 25 must not.
        // It also catches surplus cells in the smaller cases.
        for (int i = 0; i < 26; ++i) {
            XoUIElement* cell = headCell(i);
            ASSERT_EQ(i < c.heads, cell != nullptr) << i;
            if (!cell) continue;
            EXPECT_EQ(i, cell->getTag());
            EXPECT_EQ(i / 10, cell->getParent()->getTag()) << "ten a page";
            // Five columns and two rows, placed by cell centre with y growing upwards. Cell 7 is
            // column 2, row 1: x = 2.5 / 5 = 0.5 and y = 1 - 1.5 / 2 = 0.25. The division by 5 in
            // the row term is meant to be a whole-number one.
            EXPECT_DOUBLE_EQ((i % 5 + 0.5) / 5, cell->getRelativePosition().x);
            EXPECT_DOUBLE_EQ(1 - ((i % 10) / 5 + 0.5) / 2, cell->getRelativePosition().y);
            // Each cell holds two pictures and two labels with the same content, so a change that
            // fills one of a pair must fill the other.
            for (const char* png : {"ScenePersonalPack_ShowHeadPng", "ScenePersonalPack_ShowHeadPng1"})
                EXPECT_EQ("headIcon/head" + std::to_string(i + 1) + ".png", findChildElement(cell, png)->getFile());
            for (const char* ttf : {"ScenePersonalPack_ShowHeadTTF", "ScenePersonalPack_ShowHeadTTF1"})
                EXPECT_EQ("头像" + std::to_string(i + 1),
                          XoUIElement::castTo<XoUILabelTTF>(findChildElement(cell, ttf))->getText());
        }
        EXPECT_TRUE(visible("ScenePersonalPack_ShowHead"));
        EXPECT_EQ(c.downOnFirst, visible("ScenePersonalPack_PageDownPng"));
        EXPECT_EQ(c.upOnFirst, visible("ScenePersonalPack_PageUpPng"));
        if (c.upOnFirst) {
            h.advance(1);
            EXPECT_LT(h.find("ScenePersonalPack_PageUpPng")->getOpacity(), 255) << "a shown arrow blinks";
        }
        if (c.pages > 1) {
            // The scroll takes 0.2 s, and 0.5 s are run so that it has ended before the arrows are
            // read.
            tab->scrollToPage(c.pages - 1, 0.2);
            h.advance(0.5);
            EXPECT_EQ(c.downOnLast, visible("ScenePersonalPack_PageDownPng"));
            EXPECT_EQ(c.upOnLast, visible("ScenePersonalPack_PageUpPng"));
            if (c.pages > 2) {
                tab->scrollToPage(1, 0.2);
                h.advance(0.5);
                EXPECT_TRUE(visible("ScenePersonalPack_PageDownPng")) << "a middle page: both";
                EXPECT_TRUE(visible("ScenePersonalPack_PageUpPng"));
            }
        }
        // Closes the chooser so that the next case starts again from the use button on the same
        // card.
        h.touch("ScenePersonalPack_ShowHeadClose");
    }
}

TEST_F(PersonalPack, ChoosingAHeadAsksFirstAndSpendsTheCardOnlyWhenTheServerAgrees) {
    std::vector<Item> list = items(3);
    // The card is the middle one of ids 1, 55 and 3, and there is one of it. Spending it must
    // therefore remove the entry and move id 3 from index 2 to index 1.
    list[1].useType = 5, list[1].itemNum = 1, list[1].itemId = 55;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    select(1);
    ASSERT_NO_FATAL_FAILURE(openChooser(3));
    touchElement(headCell(2));
    frames();
    EXPECT_EQ(TClientText::personalPack_SureChooseShow, question());
    // The touched head waits here as an index while the question is open. Cancel and confirm both
    // put it back to -1, so an old choice cannot be sent later.
    EXPECT_EQ(2, pack().m_iHeadIdx);
    ASSERT_TRUE(h.touch("btnCancel"));
    frames();
    EXPECT_EQ(-1, pack().m_iHeadIdx);
    EXPECT_TRUE(visible("ScenePersonalPack_ShowHead")) << "a cancel leaves the chooser open";
    EXPECT_TRUE(server.expectNothing());

    touchElement(headCell(2));
    frames();
    ASSERT_TRUE(h.touch("btnConfirm"));
    frames();
    auto choice = server.expect(P::MAIN_PLAYER, P::PLAYER_SelectHeadIcon);
    ASSERT_TRUE(choice) << server.lastError();
    const auto selectHeadIcon = read<TMessage::PLAYER_SelectHeadIcon>(*choice);
    EXPECT_EQ(55, selectHeadIcon.itemId);
    // The index 2 is turned into the id at that place in the head list, here 3. Sending the index
    // itself would name another head.
    EXPECT_EQ(3, selectHeadIcon.headIconId) << "the head's id";
    EXPECT_FALSE(loadingShown()) << "sent without a loading box";
    EXPECT_EQ(-1, pack().m_iHeadIdx);

    // Refused: nothing spent, the chooser stays.
    server.push(TMessage::PLAYER_SelectHeadIconOk{.message = "不行"});
    frames();
    EXPECT_EQ("不行", tip());
    EXPECT_EQ(3, pack().m_tPackTab->name.size());
    EXPECT_TRUE(visible("ScenePersonalPack_ShowHead"));
    EXPECT_TRUE(server.expectNothing());
    h.advance(3);

    // Agreed with the last card: it leaves the grid at once, then the list reloads.
    const int before = TGlobal::getInstance().m_tPlayer.playerHeadIcon;
    // This answer comes without a second choice. The card to spend is still the selected one,
    // although m_iHeadIdx has been -1 since the first confirm.
    server.push(TMessage::PLAYER_SelectHeadIconOk{.isSuccess = true, .message = "好了"});
    frames();
    EXPECT_EQ("好了", tip());
    EXPECT_EQ(2, pack().m_tPackTab->name.size());
    EXPECT_EQ(3, pack().m_tPackTab->itemId[1]) << "the card is gone";
    EXPECT_FALSE(visible("ScenePersonalPack_ShowHead"));
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList));
    // Unlike an image card, a chosen head is not written to the player here, even on success.
    EXPECT_EQ(before, TGlobal::getInstance().m_tPlayer.playerHeadIcon) << "the player is not changed";
}

TEST_F(PersonalPack, AShortHeadListReadsMissingNamesAsEmpty) {
    std::vector<Item> list = items(1);
    list[0].useType = 5;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    pressUse();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetHeadIconList));
    // Three ids, one name and no pictures: the number of cells follows the ids. Cells beyond the
    // shorter vectors must read as empty text and not index past the end, and they stay selectable
    // with their own id.
    server.push(
        TMessage::PLAYER_GetHeadIconListOk{.shopItemId = XoVectorInt{4, 5, 6}, .shopItemName = XoVectorString{"甲"}});
    frames();
    ASSERT_NE(nullptr, headCell(2));
    EXPECT_EQ(
        "",
        XoUIElement::castTo<XoUILabelTTF>(findChildElement(headCell(2), "ScenePersonalPack_ShowHeadTTF"))->getText());
    touchElement(headCell(2));
    frames();
    ASSERT_TRUE(h.touch("btnConfirm"));
    frames();
    auto choice = server.expect(P::MAIN_PLAYER, P::PLAYER_SelectHeadIcon);
    ASSERT_TRUE(choice);
    EXPECT_EQ(6, read<TMessage::PLAYER_SelectHeadIcon>(*choice).headIconId);
}

// ---- fragment compose ----

TEST_F(PersonalPack, ComposingWithTooFewFragmentsKeepsTheWindowAndWithEnoughCelebratesAndReloads) {
    std::vector<Item> list = items(2);
    list[1].useType = 6, list[1].itemId = 66, list[1].name = "卡片碎片", list[1].icon = "ui/item/frag.png";
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    auto& player = TGlobal::getInstance().m_tPlayer;
    player.playerTickets = 30;
    select(1);
    ASSERT_NO_FATAL_FAILURE(openFragment());
    char desc[256];
    // The text is a printf format that takes the fragment's name, the number needed and the
    // product's name, in that order. A changed text must keep the same order and argument types.
    std::snprintf(desc, sizeof desc, TClientText::personalPack_FragmentDesc, "卡片碎片", 4, "银色卡片");
    EXPECT_EQ(desc, label("ScenePersonalPack_FragmentDesc"));
    EXPECT_EQ("ui/item/frag.png", file("ScenePersonalPack_FragmentBefore"));
    EXPECT_EQ("ui/item/silver.png", file("ScenePersonalPack_FragmentAfter"));
    EXPECT_EQ("ui/item/silver.png", pack().m_tFragment.itemIcon);
    EXPECT_EQ("银色卡片", pack().m_tFragment.itemName);

    // Too few: the server says so; the totals stay and the window stays open.
    ASSERT_NO_FATAL_FAILURE(pressCompose(true));
    ASSERT_NO_FATAL_FAILURE(pressCompose(false)) << "a second press while unanswered sends nothing";
    server.push(TMessage::PLAYER_SplinterComposeOk{.content = "碎片不足"});
    frames();
    EXPECT_EQ("碎片不足", tip());
    // The refusal carries no totals, so the 30 tickets and 1000 gold from before must survive it.
    // Taking the reply's fields without looking at composeResult would overwrite them.
    EXPECT_EQ(30, player.playerTickets);
    EXPECT_EQ(1000, player.playerGold);
    EXPECT_TRUE(visible("ScenePersonalPack_ShowFragment"));
    EXPECT_EQ(nullptr, h.find("particleActionContainer"));
    h.advance(3);

    // Enough: both totals from the answer, no tip, the celebration for 3.4 s.
    ASSERT_NO_FATAL_FAILURE(pressCompose(true)) << "answered: the button sends again";
    // Despite their names, costTicks and costGold are the new totals and replace the player's
    // values: gold goes from 1000 to 950, the recipe's price of 50. Subtracting 950 would leave
    // 50.
    server.push(TMessage::PLAYER_SplinterComposeOk{
        .composeResult = true, .content = "合成成功", .costTicks = 30, .costGold = 950});
    frames();
    EXPECT_EQ(30, player.playerTickets);
    EXPECT_EQ(950, player.playerGold);
    EXPECT_EQ(nullptr, h.find("MsgBoxAutoDisappear")) << "no tip on success";
    XoUIElement* party = h.find("particleActionContainer");
    ASSERT_NE(nullptr, party);
    EXPECT_EQ(pack().m_Root, party->getParent());
    EXPECT_EQ("ui/item/silver.png", findChildElement(party, "getgoodsIcon")->getFile());
    EXPECT_TRUE(findChildElement(party, "getgoodsIcon")->isVisible());
    auto* burst = XoUIElement::castTo<XoParticleSystemQuad>(findChildElement(party, "particleAction"));
    ASSERT_NE(nullptr, burst) << "a star burst";
    EXPECT_EQ(150, burst->config().totalParticles);
    EXPECT_DOUBLE_EQ(-500, burst->config().gravity.y);
    // Checks both sides of the 3.4 s: still there after 3.2, gone after 3.6. The window closes and
    // the list request goes out at the end of the celebration, not when the reply arrives.
    h.advance(3.2);
    EXPECT_NE(nullptr, h.find("particleActionContainer"));
    EXPECT_TRUE(server.expectNothing());
    h.advance(0.4);
    EXPECT_EQ(nullptr, h.find("particleActionContainer"));
    EXPECT_FALSE(visible("ScenePersonalPack_ShowFragment"));
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList)) << "the backpack reloads";
}

TEST_F(PersonalPack, TheFragmentWindowsBackButtonClosesItAndSendsNothing) {
    std::vector<Item> list = items(1);
    list[0].useType = 6;
    ASSERT_NO_FATAL_FAILURE(openPack(list));
    ASSERT_NO_FATAL_FAILURE(openFragment());
    h.touch("ScenePersonalPack_FragmentBack");
    EXPECT_FALSE(visible("ScenePersonalPack_ShowFragment"));
    frames();
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(PersonalPack, TheCelebrationTakesTheServersIconAsAPictureNameOnly) {
    // The text closes its attribute and brings elements of its own, so a raw paste into the layout
    // would build a button named evil. Its literal &amp; must also come back unchanged, which
    // needs the ampersand escaped as well as the quotes and angle brackets.
    const std::string hostile =
        "x.png\" Visible=\"True\"/><Element Type=\"XoUIButton\" Name=\"evil\"/><Element a=\"&amp;";
    XoUIElementPtr layer = XoUISystem::getInstance().createUIElementFromXmlText(
        TScenePersonalPack::xmlParAction(3.4, "text_wmhc", hostile, false));
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(nullptr, layer->getChildElement("evil"));
    XoUIElement* icon = layer->getChildElement("getgoodsIcon");
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(hostile, icon->getFile());
    // The last argument, false, hides the icon. The text also contains a Visible attribute set to
    // True, which must have no effect on this.
    EXPECT_FALSE(icon->isVisible());
}

// ---- sale ----

TEST_F(PersonalPack, TheSaleCountStartsAtTheWholeAmountAndStaysInRangeWhileHeld) {
    std::vector<Item> list = items(1);
    list[0].itemNum = 5;
    // The tip multiplies the count by this price and groups the digits: 5 * 1500 is shown as
    // 7,500, and a count of 1 as 1,500.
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
    // In 0.25 s there are steps at 0.1 and 0.2 and one at the release, so the count goes from 4 to
    // 1 in exactly three steps.
    EXPECT_EQ("1", label("ScenePersonalPack_SaleSum"));
    hold("ScenePersonalPack_SaleDownButton", 2);
    EXPECT_EQ("1", label("ScenePersonalPack_SaleSum"));
    EXPECT_EQ("出售1件，共获得1,500金币", label("ScenePersonalPack_SaleSumTip"));
    hold("ScenePersonalPack_SaleUpButton", 0.15);
    // One step at 0.1 s and one at the release: 1 to 3. The longer hold after it would go far
    // beyond 5 and has to stop at the amount owned.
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
    const auto saleItem = read<TMessage::PLAYER_SaleItem>(*m);
    EXPECT_EQ(1, saleItem.itemId);
    EXPECT_EQ(4, saleItem.saleNum);
    EXPECT_TRUE(loadingShown());
    server.push(TMessage::PLAYER_SaleItemOk{.saleResult = true, .content = "出售成功", .obtainGold = 40});
    frames();
    // The sale reply holds the gold earned, so 1000 becomes 1040. The compose reply holds totals
    // instead, so the two must not share one way of updating the player.
    EXPECT_EQ(1040, TGlobal::getInstance().m_tPlayer.playerGold) << "added, not replaced";
    // Five owned less four sold. The count is changed in the list already held, and the cell and
    // the panel are redrawn from it.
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
    server.push(TMessage::PLAYER_SaleItemOk{.saleResult = true, .content = "ok", .obtainGold = 30});
    frames();
    ASSERT_EQ(2, pack().m_tPackTab->name.size());
    // The outer parentheses keep the commas inside the braces from being read as macro arguments.
    // Ids and names are compared together because the item's fields lie in separate vectors, and
    // removing one item must cut each of them at the same index.
    EXPECT_EQ((std::vector<int>{1, 3}), pack().m_tPackTab->itemId.values());
    EXPECT_EQ((std::vector<std::string>{"物品1", "物品3"}), pack().m_tPackTab->name.values());
    EXPECT_EQ(0, pack().m_currentItemIdx);
    EXPECT_EQ("物品1", label("ScenePersonalPack_NowItemName"));
}

TEST_F(PersonalPack, ARefusedSaleKeepsTheWindowAndTheGold) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(1)));
    openSale();
    h.touch("ScenePersonalPack_SaleSure");
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_SaleItem));
    // The refusal comes with a gold amount on purpose: the 99 must be ignored, because saleResult
    // decides and not the amount.
    server.push(TMessage::PLAYER_SaleItemOk{.content = "出售失败", .obtainGold = 99});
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
    // The count is read back from this label's text, both when selling and when stepping, so a
    // text that is no number has to be handled in both places.
    h.findAs<XoUILabelTTF>("ScenePersonalPack_SaleSum")->setText("abc");
    h.touch("ScenePersonalPack_SaleSure");
    frames();
    EXPECT_TRUE(server.expectNothing());
    // A step on it brings back the whole amount.
    hold("ScenePersonalPack_SaleDownButton", 0.05);
    // The item has 3, and the tap ends on 3, not 2: the unreadable count is replaced by the whole
    // amount and the step is not applied on top.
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
    // The edit is finished before the button is pressed, so the new name is in the box when the
    // request is built.
    h.findAs<XoUIButton>("commit")->press();
    frames();
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_ChangeAvatar)) << server.lastError();
    server.push(TMessage::PLAYER_ChangeAvatarOk{.playerName = "改过的名字"});
    frames();
    EXPECT_EQ(nullptr, TSceneModifyPen::getInstance().m_Root);
    EXPECT_EQ("改过的名字", TGlobal::getInstance().m_tPlayer.playerName);
    // The pen was opened with no callback, so the reload has to come from the handling of the
    // rename reply itself. The backpack is on show here, so the request goes out without a change
    // of tab.
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList)) << "the shown backpack reloads";
}

TEST_F(PersonalPack, RefreshPackReloadsAVisibleBackpackAndTheBuyPushCallsIt) {
    ASSERT_NO_FATAL_FAILURE(openPack(items(2)));
    pack().refreshPack();
    frames();
    EXPECT_TRUE(loadingShown());
    ASSERT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList));
    // Growing from 2 items to 20 also rebuilds the pages: 15 on the first and 5 on the second.
    answerList(items(20));
    EXPECT_EQ(20, pack().m_tPackTab->name.size());
    EXPECT_EQ(2, (int)h.find("ScenePersonalPack_ItemTab")->getChildrenCount());
    EXPECT_FALSE(loadingShown());

    // The buy result of the shop reloads it too.
    TProtocolProcessorGlobal::getInstance().regAll();
    // The handlers registered just above must be in place before this push. The test sends no
    // purchase of its own, so the reload is caused by the buy result alone.
    server.push(TMessage::TRATE_BuyItemsOK{
        .buyResult = true, .content = "购买成功", .costGold = 900, .costType = 2, .shopItemId = 1});
    frames();
    EXPECT_TRUE(server.expect(P::MAIN_PLAYER, P::PLAYER_GetPackageList));
}
