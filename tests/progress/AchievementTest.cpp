// The titles screen: fetching a category once and showing the others from
// the store, the rows' looks by status, the count's placement, the page view,
// the title choice with its share, refused and timed-out requests, closing.
#include <gtest/gtest.h>

#include "core/TModuleSwitchs.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "platform/render/XoDrawList.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TSceneAchievement.h"
#include "testkit/LayoutFaults.h"
#include "tests/net/LoginTestSupport.h"

namespace {
using P = TProtocol;

// Tests fill this by position and leave off the tail, so {1, 2, true} is title 1 with status 2,
// the reward flag set, no share, and 3 reached out of 10. Status 1 gives a tick box that takes no
// touch, 2 a title that can be chosen, 3 the title now shown.
struct Entry {
    int id;
    int status;
    bool reward;
    bool share = false;
    int target = 10;
    int reached = 3;
};

// A title's picture: one of those the client ships, by its id.
std::string iconOf(int id) { return "ui/title/t" + std::to_string(1001 + id % 7) + ".png"; }

// Builds the reply as parallel lists in which one index describes one title. Each pass of the loop
// must therefore push exactly one value to every list; a list left out would shift or shorten its
// column for the rows after it.
TMessage::TITLE_GetTitleListOk titleList(const std::vector<Entry>& entries) {
    XoVectorInt id, status, target, reached;
    XoVectorString name, icon, desc, shareContent;
    XoVectorBool reward, share;
    for (const Entry& e : entries) {
        id.push(e.id), status.push(e.status), target.push(e.target), reached.push(e.reached);
        name.push("称号" + std::to_string(e.id)), icon.push(iconOf(e.id));
        desc.push("说明" + std::to_string(e.id)), shareContent.push("分享" + std::to_string(e.id));
        reward.push(e.reward), share.push(e.share);
    }
    return TMessage::TITLE_GetTitleListOk{.titleId = id,
                                          .titleName = name,
                                          .titleIcon = icon,
                                          .titleDesc = desc,
                                          .status = status,
                                          .target = target,
                                          .targetNum = reached,
                                          .isReward = reward,
                                          .isShare = share,
                                          .shareContent = shareContent};
}

// Whether `e` lies in the tree under `holder`.
bool isChildOf(const XoUIElement* e, const XoUIElement* holder) {
    // The walk starts at the parent, so an element does not count as lying under itself. A null
    // element or a null holder gives false.
    for (const XoUIElement* p = e ? e->getParent() : nullptr; p && holder; p = p->getParent())
        if (p == holder) return true;
    return false;
}

// Ids count up from firstId: numbered(2, 200) gives 200 and 201. All have status 2 and the reward
// flag, so every tick box is visible and none starts ticked.
std::vector<Entry> numbered(int n, int firstId = 100) {
    std::vector<Entry> out;
    for (int i = 0; i < n; ++i) out.push_back({firstId + i, 2, true});
    return out;
}

// Each test starts with the player logged in, the screen open and the request for the first
// category taken from the server but not yet answered. Rows exist only after the test has called
// fill().
class Achievement : public logintest::LoginFixture {
protected:
    void SetUp() override {
        loginToRole(role);
        // A failed ASSERT leaves only the function it stands in, so SetUp has to check for it
        // here. Otherwise the screen would be opened without a login.
        if (HasFatalFailure()) return;
        server.ignore(P::MAIN_CHAT, P::CHAT_ChangeChannel);
        open();
    }
    void open() {
        // The callback records the sender it gets, which the closing test compares with &opener.
        // It captures the fixture, so it may run only while the test is alive.
        root = screen().createAchievement(&opener, [this](XoObject* sender, int) { closedWith.push_back(sender); });
        ASSERT_NE(nullptr, root);
        h.frame();
        auto m = server.expect(P::MAIN_TITLE, P::TITLE_GetTitleList);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(1, read<TMessage::TITLE_GetTitleList>(*m).category);
        // Loading box on and tabs off is the state while a list is awaited; tests that expect the
        // opposite must push the list first.
        EXPECT_TRUE(loadingShown());
        EXPECT_FALSE(tabsTouchable());
    }
    void fill(const std::vector<Entry>& entries) { push(titleList(entries)); }
    TSceneAchievement& screen() { return TSceneAchievement::getInstance(); }
    // Looked up at each call, so a test that closes and reopens the screen gets the table now on
    // it.
    XoUITableContainer* table() { return h.findAs<XoUITableContainer>("achieveInfoTable"); }
    // A missing table gives -1, so it cannot pass for an empty list, which gives 0.
    int rows() { return table() ? table()->getCellCount() : -1; }
    // The index counts entries of the stored list, not rows on screen: on the second page of the
    // page view, tick(5) is the box in the first row.
    XoUICheckBox* tick(int i) { return XoUIElement::castTo<XoUICheckBox>(screen().tickBox(i)); }
    XoUICheckBox* rowBox(int i) { return XoUIElement::castTo<XoUICheckBox>(screen().rowBox(i)); }
    // One tab that is off is enough for false, and so is a missing group. A true result therefore
    // means the group exists and all its tabs take touches.
    bool tabsTouchable() {
        auto* group = h.findAs<XoUICheckBoxGroup>("achieveGroup");
        if (!group) return false;
        for (int i = 0; i < group->getCheckBoxCount(); ++i)
            if (!group->getCheckBox(i)->isTouchEnabled()) return false;
        return true;
    }
    // The result of the touch is dropped on purpose of use here: tests also touch tabs that are
    // off and then check that no request went out.
    void touchTab(const char* name) { touchEl(h.find(std::string("XoUICheckBox_SceneAchievement_") + name)); }
    // A touch in the middle of that element, then a frame for what it sends.
    bool touchEl(XoUIElement* e) {
        // A missing element counts as not touched, so ASSERT_TRUE(touchEl(...)) also covers a box
        // that was never built.
        if (!e) return false;
        // The middle is worked out in the element's own coordinates and then converted, so an
        // element of 40 by 20 is touched at its own (20, 10) wherever its parents place it.
        XoSize s = e->getContentSize();
        const bool touched = h.touchAt(e->convertToWorldSpace({s.width / 2, s.height / 2}));
        h.frame();
        return touched;
    }
    // "(none)" stands for a missing row or child and stays distinct from "", which an element
    // without a picture may return.
    std::string file(XoUIElement* row, const char* name) {
        XoUIElement* e = row ? findChildElement(row, name) : nullptr;
        return e ? e->getFile() : "(none)";
    }

    XoObject opener{"TitlesOpener"};
    std::vector<XoObject*> closedWith;
    XoUIElement* root = nullptr;
    logintest::RoleLogin role;
};
}  // namespace

TEST_F(Achievement, TheFirstCategoryIsFetchedOnceAndAnotherIsShownFromTheStoreWhenPressedAgain) {
    fill(numbered(3));
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(3, rows());
    EXPECT_TRUE(tabsTouchable());
    EXPECT_EQ(3, TGlobal_Frame_Setting_STB::getInstance().m_TotleItemNumber);
    // The highlight and the tick are separate states: rowBox() and m_clickBox follow the row the
    // player is on, tickBox() and m_selectTag the title being shown.
    EXPECT_EQ(1, rowBox(0)->getCheckIndex()) << "the first row shows highlighted";
    EXPECT_EQ(0, rowBox(1)->getCheckIndex());
    EXPECT_EQ(0, screen().m_clickBox);

    screen().onTabComprehensive(nullptr);
    EXPECT_TRUE(server.expectNothing()) << "the current category's tab asks nothing";

    touchTab("ShiJiChengJiu");
    h.frame();
    auto m = server.expect(P::MAIN_TITLE, P::TITLE_GetTitleList);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(2, read<TMessage::TITLE_GetTitleList>(*m).category);
    EXPECT_FALSE(tabsTouchable()) << "no second category while one is asked for";
    // Two rows against the first category's three let the row count alone tell which list is on
    // screen.
    fill(numbered(2, 200));
    EXPECT_EQ(2, rows());
    EXPECT_EQ(TSceneAchievement::STORY, screen().m_select);

    touchTab("ZongHeChengJiu");
    h.frame();
    // Both checks are needed: no request proves that nothing was fetched, and three rows prove
    // that the first category's list came back rather than the second one staying.
    EXPECT_TRUE(server.expectNothing()) << "shown from the store";
    EXPECT_EQ(3, rows());
    EXPECT_TRUE(tabsTouchable());
}

TEST_F(Achievement, RowsTakeTheirLooksFromTheStatus) {
    // `entry` goes into the reply, the rest is what its row must show. Frame and background follow
    // the status alone here: the third case has status 2 without the reward flag and keeps both,
    // while its tick box is hidden and takes the checkbox_miss picture.
    struct Case {
        Entry entry;
        int state;
        bool touchable;
        bool visible;
        const char* tickPicture;
        const char* frame;
        const char* background;
    } cases[] = {
        {{1, 1, true},
         0,
         false,
         true,
         "ui/common/checkbox_miss.png",
         "ui/achieve/achieve_bg.png",
         "ui/achieve/achieve_list_off.png"},
        {{2, 2, true},
         0,
         true,
         true,
         "ui/common/checkbox_unsel.png",
         "ui/achieve/achieve_bgsel.png",
         "ui/achieve/achieve_list.png"},
        // Hidden, touchable as the layout has it.
        {{3, 2, false},
         0,
         true,
         false,
         "ui/common/checkbox_miss.png",
         "ui/achieve/achieve_bgsel.png",
         "ui/achieve/achieve_list.png"},
        {{4, 3, true},
         1,
         true,
         true,
         "ui/common/checkbox_unsel.png",
         "ui/achieve/achieve_bgsel.png",
         "ui/achieve/achieve_list.png"},
    };
    std::vector<Entry> entries;
    for (const Case& c : cases) entries.push_back(c.entry);
    fill(entries);
    // Stops the test before the loop reads cells that do not exist.
    ASSERT_EQ(4, rows());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        XoUIElement* row = table()->getCellElement(i);
        EXPECT_EQ(i, row->getTag());
        ASSERT_NE(nullptr, tick(i));
        EXPECT_EQ(c.state, tick(i)->getCheckIndex());
        EXPECT_EQ(c.touchable, tick(i)->isTouchEnabled());
        EXPECT_EQ(c.visible, tick(i)->isVisible()) << "only a title that can be shown has a tick box";
        EXPECT_EQ(c.tickPicture, file(row, "checkboxSatus1"));
        EXPECT_EQ(c.frame, file(row, "goodsBgPic"));
        EXPECT_EQ(c.background, file(row, "bgPic"));
        // Ids 1 to 4 give t1002 to t1005, so each row has its own picture and a row that took its
        // neighbour's would fail.
        EXPECT_EQ(iconOf(c.entry.id), file(row, "goodsPic"));
    }
    EXPECT_EQ(3, screen().m_selectTag) << "the shown title's row";
}

TEST_F(Achievement, TheReachedCountStandsLeftOfTheTargetByItsDigits) {
    // The offset is 0.018 for each character of the target's text, slash included: "/7" has 2 and
    // gives 0.938269, "/12" has 3 and gives 0.920269, "/1000" has 5 and gives 0.884269. The
    // reached counts 7, 3 and 236 have other lengths, so a position taken from them would fail.
    fill({{1, 2, true, false, 7, 7}, {2, 2, true, false, 12, 3}, {3, 1, true, false, 1000, 236}});
    const double x[] = {0.974269 - 2 * 0.018, 0.974269 - 3 * 0.018, 0.974269 - 5 * 0.018};
    for (int i = 0; i < 3; ++i) {
        XoUIElement* count = findChildElement(table()->getCellElement(i), "percentageCount");
        ASSERT_NE(nullptr, count);
        EXPECT_DOUBLE_EQ(x[i], count->getRelativePosition().x);
        EXPECT_DOUBLE_EQ(0.5, count->getRelativePosition().y);
    }
    auto* all = XoUIElement::castTo<XoUILabelTTF>(findChildElement(table()->getCellElement(1), "percentageAll"));
    ASSERT_NE(nullptr, all);
    EXPECT_EQ("/12", all->getText());
}

TEST_F(Achievement, AnEmptyCategoryShowsNoRowAndHighlightsNothing) {
    // An empty list is still an answer: the table exists with 0 cells, no row can be highlighted,
    // so m_clickBox is -1, and the tabs come back on as after a full list.
    fill({});
    EXPECT_EQ(0, rows());
    EXPECT_EQ(-1, screen().m_clickBox);
    EXPECT_EQ(0, TGlobal_Frame_Setting_STB::getInstance().m_TotleItemNumber);
    EXPECT_TRUE(tabsTouchable());
}

TEST_F(Achievement, ThePageViewShowsFiveEntriesOfTheStoreWithEveryTickBox) {
    std::vector<Entry> entries = numbered(7);
    // Entry 5 has its box hidden in the normal list and is also the first entry of page 1, so the
    // same box shows the difference between the two views.
    entries[5].reward = false;
    fill(entries);
    EXPECT_FALSE(tick(5)->isVisible());
    // Pages count from 0 and hold five entries, so page 1 of 7 entries starts at index 5 and has 2
    // rows. The row tags start again at 0 on the page, while tick() and rowBox() keep the index in
    // the store, and the total stays 7.
    screen().AchievementUpdetePage(1);
    EXPECT_TRUE(server.expectNothing());
    ASSERT_EQ(2, rows()) << "entries 6 and 7";
    EXPECT_EQ(0, table()->getCellElement(0)->getTag());
    EXPECT_EQ(1, table()->getCellElement(1)->getTag());
    ASSERT_NE(nullptr, tick(5));
    EXPECT_TRUE(tick(5)->isVisible()) << "every tick box shows in the page view";
    EXPECT_NE(nullptr, rowBox(6));
    EXPECT_EQ(7, TGlobal_Frame_Setting_STB::getInstance().m_TotleItemNumber);
    EXPECT_EQ(0, rowBox(5)->getCheckIndex()) << "no row highlighted";
    screen().AchievementUpdetePage(0);
    EXPECT_EQ(5, rows());
}

TEST_F(Achievement, ARowTouchMovesTheHighlightAndTheRemoteSetsIt) {
    fill(numbered(3));
    ASSERT_TRUE(touchEl(rowBox(2)));
    EXPECT_EQ(1, rowBox(2)->getCheckIndex());
    EXPECT_EQ(0, rowBox(0)->getCheckIndex());
    EXPECT_EQ(2, screen().m_clickBox);
    // Calls the remote's handler directly with a box and a state. State 1 moves m_clickBox from
    // the touched row 2 to row 1; state 0 on that box must not clear it.
    screen().onTableItemSelectStb(rowBox(1), 1);
    EXPECT_EQ(1, screen().m_clickBox);
    screen().onTableItemSelectStb(rowBox(1), 0);
    EXPECT_EQ(1, screen().m_clickBox) << "state 0 leaves the remembered row";
}

TEST_F(Achievement, ChoosingATitleTicksItsRowAndOffersTheShareOnlyWhileSharingIsOn) {
    for (bool shareOpen : {true, false}) {
        SCOPED_TRACE(shareOpen);
        // The switch lives in a singleton that outlasts the test, so it is set for each pass and
        // put back on at the end.
        TModuleSwitchs::getInstance().weiboShareOpen = shareOpen;
        if (!shareOpen) {
            // Closing drops the stored lists, so the second pass starts again with title 10 shown
            // instead of the 11 chosen before. The 0.3 s cover the shrinking of the button, after
            // which the screen is removed.
            screen().OnReturnClick(nullptr);
            h.advance(0.3);
            open();
        }
        fill({{10, 3, true}, {11, 2, true, true}});
        ASSERT_TRUE(touchEl(tick(1)));
        // The touch alone must not leave a tick. As the box goes back to off, a refusal needs
        // nothing undone.
        EXPECT_EQ(0, tick(1)->getCheckIndex()) << "back to off until the answer";
        auto m = server.expect(P::MAIN_TITLE, P::TITLE_SetTitle);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(11, read<TMessage::TITLE_SetTitle>(*m).titleId);
        EXPECT_FALSE(loadingShown()) << "the choice has no loading box";
        // The reply is filled with a name and no id, yet the tick must land on row 1, the row
        // whose request is open.
        push(TMessage::TITLE_SetTitleOk{.titleName = "称号11"});
        EXPECT_EQ(0, tick(0)->getCheckIndex());
        EXPECT_EQ(1, tick(1)->getCheckIndex());
        EXPECT_EQ(1, screen().m_selectTag);
        EXPECT_EQ(shareOpen, h.find("LayerShareWeibo") != nullptr);
        // The layer is taken away by hand so that the second pass, which expects none, cannot find
        // the one from the first.
        if (XoUIElement* share = h.find("LayerShareWeibo")) share->removeFromParentAndCleanup(true);
        h.frame();
    }
    TModuleSwitchs::getInstance().weiboShareOpen = true;
}

TEST_F(Achievement, ChoosingTheShownTitleKeepsItTickedAndOffersNoShare) {
    // Title 11 has its share flag set as well, so the flag alone does not bring up the share
    // layer; the title must also be newly chosen.
    fill({{10, 2, true}, {11, 3, true, true}});
    ASSERT_TRUE(touchEl(tick(1)));
    ASSERT_TRUE(server.expect(P::MAIN_TITLE, P::TITLE_SetTitle));
    push(TMessage::TITLE_SetTitleOk{.titleName = "称号11"});
    EXPECT_EQ(1, tick(1)->getCheckIndex());
    EXPECT_EQ(0, tick(0)->getCheckIndex());
    EXPECT_EQ(nullptr, h.find("LayerShareWeibo"));
}

TEST_F(Achievement, ARefusedChoiceLeavesThePressedBoxOffAndTheShownOneTicked) {
    fill({{10, 3, true}, {11, 2, true}});
    ASSERT_TRUE(touchEl(tick(1)));
    server.refuse(P::MAIN_TITLE, P::TITLE_SetTitle, "还没有获得这个称号");
    h.frame();
    h.frame();
    EXPECT_EQ("还没有获得这个称号", boxText("MsgBoxAutoDisappear"));
    EXPECT_EQ(0, tick(1)->getCheckIndex());
    EXPECT_EQ(1, tick(0)->getCheckIndex());
    // Only an accepted choice moves m_selectTag, so it still names row 0.
    EXPECT_EQ(0, screen().m_selectTag);
}

TEST_F(Achievement, AShownCategoryWithoutAShownTitleHasNoShownRow) {
    fill({{10, 3, true}});
    EXPECT_EQ(0, screen().m_selectTag);
    touchTab("PKChengJiu");
    h.frame();
    ASSERT_TRUE(server.expect(P::MAIN_TITLE, P::TITLE_GetTitleList));
    // Neither entry has status 3, so the row index 0 remembered from the first list must not carry
    // over to this one.
    fill({{30, 2, true}, {31, 2, true}});
    EXPECT_EQ(-1, screen().m_selectTag) << "the shown row is recomputed for the list on screen";
    ASSERT_TRUE(touchEl(tick(1)));
    ASSERT_TRUE(server.expect(P::MAIN_TITLE, P::TITLE_SetTitle));
    push(TMessage::TITLE_SetTitleOk{.titleName = "称号31"});
    EXPECT_EQ(0, tick(0)->getCheckIndex()) << "the row with the other list's index is left alone";
    EXPECT_EQ(1, tick(1)->getCheckIndex());
}

TEST_F(Achievement, ARefusedOrUnansweredListLeavesTheTabsOffUntilTheScreenIsOpenedAgain) {
    // Each pass begins with an unanswered request for the first category: the first takes the one
    // from SetUp, the second the one made by open() at the end of the loop.
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        if (refused) {
            server.refuse(P::MAIN_TITLE, P::TITLE_GetTitleList, "成就列表暂时不可用");
            h.frame();
            h.frame();
            EXPECT_EQ("成就列表暂时不可用", boxText("MsgBoxAutoDisappear"));
            h.advance(3);  // the tip goes
        } else {
            // 10.5 s without any answer are enough for the request to time out and the loading box
            // to go.
            h.advance(10.5);
            h.advance(3);  // the time-out tip goes
        }
        EXPECT_FALSE(loadingShown());
        EXPECT_FALSE(tabsTouchable());
        // The touch lands on a tab that is off, so no request may follow.
        touchTab("ShiJiChengJiu");
        EXPECT_TRUE(server.expectNothing());
        screen().OnReturnClick(nullptr);
        h.advance(0.3);
        open();  // asks for the first category again, with the tabs off until it comes
    }
    // The request of the last open() is answered at last, which shows that reopening, and then a
    // list, brings the tabs back.
    fill(numbered(1));
    EXPECT_TRUE(tabsTouchable());
}

TEST_F(Achievement, ReturningShrinksTheButtonThenCallsBackWithTheSenderAndRemovesTheScreen) {
    fill(numbered(2));
    ASSERT_TRUE(h.touch("XoUIButton_SceneAshievement_ReturnButton"));
    // The screen is still there after 0.1 s and gone after 0.25 s. The callback must wait for that
    // moment too, which is why closedWith is checked on both sides.
    h.advance(0.1);
    EXPECT_NE(nullptr, h.find(TSceneAchievement::kLayoutName)) << "still shrinking";
    EXPECT_TRUE(closedWith.empty());
    h.advance(0.15);
    EXPECT_EQ(nullptr, h.find(TSceneAchievement::kLayoutName));
    ASSERT_EQ(1u, closedWith.size());
    EXPECT_EQ(&opener, closedWith[0]);
    // The screen object is a singleton, so the next opening starts from whatever closing leaves in
    // these fields.
    EXPECT_EQ(nullptr, screen().m_Root);
    EXPECT_EQ(0, screen().m_select);
    EXPECT_EQ(-1, screen().m_selectTag);
    EXPECT_EQ(nullptr, screen().stored(1)) << "lists are fetched again at the next opening";
    EXPECT_EQ(nullptr, screen().m_sender);
}

// A list longer than five rows stays on the panel: the list shows what fits
// and clips the rest, and the highlighted row's frame is drawn over the row's
// picture, so the player sees which row is marked; what shows reads cleanly.
TEST_F(Achievement, ALongListStaysOnThePanelAndItsHighlightIsSeen) {
    fill(numbered(7));
    ASSERT_EQ(7, rows());
    XoUIElement* panel = h.find("SceneAchievementBg");
    ASSERT_NE(nullptr, panel);
    XoSize ps = panel->getContentSize();
    // The panel's corners are converted to world coordinates, the ones in which the bounds of the
    // drawn items are compared with them.
    XoPoint lo = panel->convertToWorldSpace({0, 0}), hi = panel->convertToWorldSpace({ps.width, ps.height});
    const XoRect onPanel{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // The items come in drawing order, so of two that overlap the one with the higher index lies
    // on top.
    auto items = XoDrawList::build(h.runningFrame());
    int bgPic = -1, highlight = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        const XoDrawItem& d = items[i];
        if (!isChildOf(d.element, table())) continue;
        XoRect seen = XoDrawList::bounds(d.transform, {0, 0, d.size.width, d.size.height});
        // Only the part left after clipping is measured, and an item clipped away entirely is
        // skipped. Rows beyond the fifth may thus lie outside the panel as long as nothing of them
        // is seen there.
        if (d.clip) seen = seen.intersect(*d.clip);
        if (seen.empty()) continue;
        EXPECT_GE(seen.y, onPanel.y - 1) << d.element->getName() << " below the panel";
        EXPECT_LE(seen.y + seen.h, onPanel.y + onPanel.h + 1) << d.element->getName() << " above the panel";
        if (d.element == findChildElement(table()->getCellElement(0), "bgPic")) bgPic = (int)i;
        if (isChildOf(d.element, rowBox(0)) && d.element->getFile() == "ui/achieve/achieve_list_ring.png")
            highlight = (int)i;
    }
    // Has to come before the comparison: with bgPic still at -1, any highlight found would count
    // as drawn over it.
    ASSERT_GE(bgPic, 0);
    EXPECT_GT(highlight, bgPic) << "the first row's highlight is drawn over its picture";
    root->setZOrder(20);  // as the profile card opens it, over the screen
    h.frame();
    auto faults = LayoutFaults::of(h.runningFrame(), root, true);
    EXPECT_TRUE(faults.empty()) << LayoutFaults::lines(faults);
}
