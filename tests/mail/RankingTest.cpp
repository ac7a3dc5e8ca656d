// The rankings: the screen's entry and request, every period and kind with
// its icons, the pages, dots and arrows for 0, 5, 6 and 12 players, paging by
// the arrows and the pager, the cards and their profile card, back, and the
// hall's reuse of the list after the screen was left, and the offer wall's
// loading box and view.
#include <gtest/gtest.h>

#include <cmath>

#include "core/msgbox/TMsgManager.h"
#include "economy/TPayContainer.h"
#include "mail/TSceneRanking.h"
#include "platform/services/XoAdvertising.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUIPageContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "settings/TUITeachPanel.h"
#include "tests/core/FocusWalkSupport.h"
#include "tests/modes/ModesTestSupport.h"

using namespace modestest;

namespace {
using P = TProtocol;
// One object serves both the rankings screen and the hall's list, so its page state outlives the
// screen and has to be reset on leaving.
TSceneRanking& rank() { return TSceneRanking::getInstance(); }

// The helpers look their controls up by name each time they are called, because a new list
// replaces the cards and dots. They return null when a control is not there, and a caller that
// dereferences the result has to make sure of it first.
class Ranking : public HallFixture {
protected:
    // The hub, then the rankings from the panel's button; the entry's request taken.
    void enterRanking() {
        // The fatal checks below end only this helper, not the test that calls it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        enterHub();
        // Mail, lottery and task messages are set aside before the screen changes, so that the
        // request taken below is the ranking's own.
        server.ignore(P::MAIN_MAIL, P::MAIL_LoginCheckMail);
        server.ignore(P::MAIN_LOTTERY, P::LOTTERY_CheckActiveLottery);
        server.ignore(P::MAIN_TASK, P::TASK_GetTaskStatus);
        replaceScene(TSceneRanking::kLayoutName);
        h.frame();
        ASSERT_EQ(TSceneRanking::kLayoutName, hubtest::running());
        auto m = take(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
        ASSERT_TRUE(m) << server.lastError();
        // Field 0 is the period and field 1 the kind. The screen starts with period 1, all time,
        // and kind 3, wealth, which are the values that OnAllRankingClick and OnMoneySelect ask
        // for further down.
        EXPECT_EQ(1, m->fields.getInt(0));
        EXPECT_EQ(3, m->fields.getInt(1));
    }
    XoUIPageContainer* pager() { return h.findAs<XoUIPageContainer>("CharacterPageContainer"); }
    XoUIElement* dots() { return h.find("DotCheckGroup"); }
    // The selector is a child of the dot group and exists only when dots were made, so null here
    // is a valid answer that tests check for.
    XoUIElement* selector() { return dots() ? dots()->getChildElement("DotSelecter") : nullptr; }
    // A card's tag is its slot on the page, 0 to 4, not its place in the list: the sixth player is
    // card(1, 0). Null comes back when there is no pager, when the page is not built at the
    // moment, or when the slot is empty.
    XoUIElement* card(int page, int slot) {
        XoUIElement* p = pager() ? pager()->getPage(page) : nullptr;
        return p ? p->getChildByTag(slot) : nullptr;
    }
    // Gives a label's text, or the picture file of another element, so one call can check both
    // sorts. A missing element reads as "(none)", which makes the comparison fail with a message
    // instead of crashing on null.
    std::string in(XoUIElement* c, const std::string& name) {
        XoUIElement* e = c ? c->getChildElement(name) : nullptr;
        if (auto* l = XoUIElement::castTo<XoUILabelTTF>(e)) return l->getText();
        return e ? e->getFile() : "(none)";
    }
    // The press goes straight to the button object rather than through a touch on the screen, so
    // the arrow's visibility is checked first. A hidden arrow ends the helper before the press.
    void tapArrow(const char* name) {
        ASSERT_TRUE(visible(name)) << name;
        h.findAs<XoUIButton>(name)->press();
        h.frame();
    }
};
}  // namespace

TEST_F(Ranking, EntryReportsTheScreenSetsTheFirstTabsAndAsksForTheAllTimeWealth) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    // The loading box stands from the request until the reply, which is why it is checked on both
    // sides of list().
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(0, h.findAs<XoUICheckBoxGroup>("LeftRankingTab")->getCheckIndex());
    EXPECT_EQ(0, h.findAs<XoUICheckBoxGroup>("RightRankingTab")->getCheckIndex());
    EXPECT_TRUE(h.find(TSceneRanking::kPanelLayout)) << "the list panel is built into the screen";
    EXPECT_TRUE(rank().m_Root);
    list(3);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("ui/common/gold.png", in(card(0, 0), "coinPic"));
    // The player's own row is filled by the same reply as the cards, and its amount is grouped in
    // thousands.
    EXPECT_EQ("1,234", label("MyCoinNumber"));
    EXPECT_EQ("99", label("MyRankingTxt"));
    EXPECT_EQ("headIcon/headIcon35.png", h.find("MyHeadIcon")->getFile());
}

TEST_F(Ranking, EachPeriodAndKindAsksOnceAndShowsItsIcon) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    list(1);
    // The cases run on one screen and build on each other, so their order matters. A press changes
    // the period or the kind and keeps the other: the week tab gives 2 and 3, charisma then 2 and
    // 1, and the all-time tab after the level tab 1 and 2.
    struct Case {
        const char* what;
        void (TSceneRanking::*press)();
        int period, kind;
        const char* icon;
        double scale;
    } cases[] = {
        {"OnThisWeekRankClick", &TSceneRanking::OnThisWeekRankClick, 2, 3, "ui/common/gold.png", 0.45},
        {"OnCharismaSelect", &TSceneRanking::OnCharismaSelect, 2, 1, "ui/common/charm.png", 0.45},
        {"OnLevelSelect", &TSceneRanking::OnLevelSelect, 2, 2, "ui/common/ico_lv.png", 1},
        {"OnAllRankingClick", &TSceneRanking::OnAllRankingClick, 1, 2, "ui/common/ico_lv.png", 1},
        {"OnWarGodSelect", &TSceneRanking::OnWarGodSelect, 1, 4, "ui/common/ico_god.png", 0.45},
        {"OnHitCount", &TSceneRanking::OnHitCount, 1, 5, "ui/common/ico_fight.png", 0.45},
        {"OnMoneySelect", &TSceneRanking::OnMoneySelect, 1, 3, "ui/common/gold.png", 0.45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (rank().*c.press)();
        // Field 0 must carry the period left by earlier cases even when this press changed only
        // the kind, and the other way round.
        auto m = take(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(c.period, m->fields.getInt(0));
        EXPECT_EQ(c.kind, m->fields.getInt(1));
        list(1);
        EXPECT_EQ(c.icon, in(card(0, 0), "coinPic"));
        // The level icon is drawn at full size and the other icons at 0.45, so a card must take
        // its scale along with its picture when the kind changes.
        EXPECT_DOUBLE_EQ(c.scale, card(0, 0)->getChildElement("coinPic")->getScale());
        // The tab's marker carries the icon of the kind in force as well, and it has to stay right
        // when only the period changes.
        EXPECT_EQ(c.icon, h.find("subSelecter")->getFile());
        (rank().*c.press)();
        EXPECT_FALSE(sends(P::MAIN_PLAYER, P::PLAYER_GetTopRecord)) << "the choice in force asks nothing";
    }
    // A kind's entry goes by its tag and pops its picture.
    XoUIElement* entry = h.find("TabKind1");
    // The last case left period 1 and kind 3 in force, so choosing kind 1 here is a real change
    // and must send a request.
    ASSERT_NE(nullptr, entry);
    rank().OngGroupSelect(entry);
    // The picture jumps to 1.2 at once and is back at 1 within the 0.2 s advanced below, so the
    // larger size must be read before time moves on.
    EXPECT_DOUBLE_EQ(1.2, entry->getChildElement("statePic3")->getScale());
    auto m = take(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
    ASSERT_TRUE(m);
    EXPECT_EQ(1, m->fields.getInt(1));
    h.advance(0.2);
    EXPECT_DOUBLE_EQ(1, entry->getChildElement("statePic3")->getScale());
}

TEST_F(Ranking, PagesDotsAndArrowsFollowTheNumberOfPlayers) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    // Pages are the players divided by five, rounded up. Dot p of n sits at (p - 0.5) / n, so two
    // pages give 0.25 and 0.75. Cards start at x 0.13 and step by 0.185: the last of 12 players is
    // in slot 1, at 0.315, and the last of 5 in slot 4, at 0.87.
    struct Case {
        int players, pages;
        std::vector<double> dotX;
        bool right;
        double lastCardX;
    } cases[] = {
        {0, 0, {}, false, 0},
        {5, 1, {0.5}, false, 0.87},
        {6, 2, {0.25, 0.75}, true, 0.13},
        {12, 3, {1.0 / 6, 0.5, 5.0 / 6}, true, 0.315},
    };
    // The lists are filled one after another without leaving the screen, so each fill must also
    // clear away the pages, dots and selector of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players);
        list(c.players);
        // The scene's own count and the pager's are kept separately and must agree, since the
        // arrows are shown or hidden by the page position within that count.
        EXPECT_EQ(c.pages, rank().m_pageCount);
        EXPECT_EQ(c.pages, pager()->getPageCount());
        EXPECT_EQ(c.players == 0, visible("noPlayerCont"));
        EXPECT_FALSE(visible("rankingLeftArrow"));
        EXPECT_EQ(c.right, visible("rankingRightArrow"));
        // An empty list has no selector and no dot positions, so the checks below would read
        // through null and past the end of dotX.
        if (c.pages == 0) {
            EXPECT_EQ(0, dots()->getChildrenCount()) << "no dots and no selector";
            continue;
        }
        ASSERT_NE(nullptr, selector());
        EXPECT_DOUBLE_EQ(c.dotX[0], selector()->getRelativePosition().x);
        // The dot group widens by 0.02 for each page, 0.06 for three, which keeps the spacing
        // between dots even although their positions are fractions of the group.
        EXPECT_NEAR(0.02 * c.pages, dots()->getRelativeSize().width, 1e-12);
        // Dots are tagged from 1, while dotX and the pager's pages count from 0, hence the p - 1.
        for (int p = 1; p <= c.pages; ++p)
            EXPECT_NEAR(c.dotX[(size_t)p - 1], dots()->getChildByTag(p)->getRelativePosition().x, 1e-12) << p;
        // The slot of the last player on the last page: 12 players give 11 % 5 = 1, and 5 give 4 %
        // 5 = 4. Taking players % 5 would give 0 for a full page.
        const int last = (c.players - 1) % 5;
        pager()->showPage(c.pages - 1);  // pages are built near the one in view
        EXPECT_NEAR(c.lastCardX, card(c.pages - 1, last)->getRelativePosition().x, 1e-12);
        // The pager slides in from the right (from x 1, two frames ago).
        EXPECT_GT(pager()->getRelativePosition().x, 0.9);
        // The slide is over within 0.25 s and leaves the pager centred at 0.5.
        h.advance(0.25);
        EXPECT_NEAR(0.5, pager()->getRelativePosition().x, 1e-9);
    }
}

TEST_F(Ranking, TheArrowsAndThePagerTurnThePagesAndMoveTheDotSelector) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    list(12);
    tapArrow("rankingRightArrow");
    // The index, the selector and the arrows change within a frame of the press, while the pager
    // is still scrolling. Its own current page is therefore compared only after the 0.6 s below.
    EXPECT_EQ(1, rank().m_currentPageIndex);
    EXPECT_DOUBLE_EQ(0.5, selector()->getRelativePosition().x);
    EXPECT_TRUE(visible("rankingLeftArrow"));
    EXPECT_TRUE(visible("rankingRightArrow"));
    h.advance(0.6);
    EXPECT_EQ(1, pager()->getCurrentPage());
    tapArrow("rankingRightArrow");
    EXPECT_EQ(2, rank().m_currentPageIndex);
    // With three pages the last dot is at (3 - 0.5) / 3, that is 5/6.
    EXPECT_NEAR(5.0 / 6, selector()->getRelativePosition().x, 1e-12);
    EXPECT_FALSE(visible("rankingRightArrow")) << "the last page";
    h.advance(0.6);
    tapArrow("rankingLeftArrow");
    EXPECT_EQ(1, rank().m_currentPageIndex);
    h.advance(0.6);
    // The pager reports the page it settled on (a drag).
    pager()->scrollToPage(0, 0.2);
    // No arrow was pressed here, so the index can only have come from the pager's report. The 0.3
    // s covers the whole scroll of 0.2 s.
    h.advance(0.3);
    EXPECT_EQ(0, rank().m_currentPageIndex);
    EXPECT_NEAR(1.0 / 6, selector()->getRelativePosition().x, 1e-12);
    EXPECT_FALSE(visible("rankingLeftArrow"));

    // With no pages a page change finds no selector and works nothing out.
    list(0);
    // The handler is called directly because a pager without pages has nothing to scroll. It
    // stores the index it is given, 1, but must cope with a null selector and leave the right
    // arrow hidden.
    rank().OnPageChanged(pager(), 1);
    EXPECT_EQ(nullptr, selector());
    EXPECT_EQ(1, rank().m_currentPageIndex);
    EXPECT_FALSE(visible("rankingRightArrow"));
}

TEST_F(Ranking, ALongListBuildsOnlyThePagesNearTheViewAsTheArrowsTurnThem) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    // About the longest list a reply holds (1 MiB), cut to kMaxListRows by the decode.
    list(20000);
    // Waiting for the page count works because no list was filled before in this test and the
    // count is still 0. The limit of 50 frames turns a lost reply into a failed check instead of
    // an endless loop.
    for (int i = 0; i < 50 && rank().m_pageCount == 0; ++i) h.frame();  // a long reply takes a few reads
    // Adding 4 before the integer division rounds up: 11 rows give 15 / 5 = 3 pages.
    const int pages = ((int)XoWire::kMaxListRows + 4) / 5;
    EXPECT_EQ(pages, rank().m_pageCount);
    EXPECT_EQ(pages, pager()->getPageCount());
    // The first page and the one after it; no dot per page past what fits.
    EXPECT_LE(pager()->getPagesMade(), 2);
    // This counts the pages that exist now, while getPagesMade counts those built so far. The
    // first has to stay small, and the second shows that pages are not built and thrown away
    // needlessly.
    EXPECT_EQ(2, (int)pager()->getInnerContainer()->getChildrenCount());
    // A long list has pages but neither dots nor a selector, so the page turns below must work
    // without one.
    EXPECT_EQ(nullptr, selector());
    EXPECT_EQ(0, dots()->getChildrenCount());
    EXPECT_EQ("10,000", in(card(0, 0), "coinNumber"));
    for (int turn = 1; turn <= 30; ++turn) {
        // Each turn is given 0.6 s to settle before the next press, so that the pager has really
        // reached page 30 at the end.
        tapArrow("rankingRightArrow");
        h.advance(0.6);
    }
    EXPECT_EQ(30, pager()->getCurrentPage());
    EXPECT_LE((int)pager()->getInnerContainer()->getChildrenCount(), 3) << "the page in view and one each side";
    // The bound is the two pages made at the start plus three for each of 30 turns, 92 in all, far
    // below the full page count of a long list.
    EXPECT_LE(pager()->getPagesMade(), 2 + 30 * 3) << "each turn builds at most the pages it brings near";
    // Pages left behind are given up again, so a card has to be looked up afresh after a turn and
    // not kept from before.
    EXPECT_EQ(nullptr, pager()->getPage(0));
    // Buttons are named by the place in the whole list, counted from 0: page 30, slot 0 is 30 * 5
    // + 0 = 150.
    XoUIElement* button = card(30, 0) ? card(30, 0)->getChildElement("clickButton150") : nullptr;
    ASSERT_NE(nullptr, button);
    // The test rows count down from 10,000 by one for each place, so place 150 holds 9,850, and
    // their player ids count up from 5000, which gives the 5150 below. Both show that a page built
    // late still takes the right rows.
    EXPECT_EQ("9,850", in(card(30, 0), "coinNumber"));
    rank().itemButtonClick(button);
    h.frame();
    EXPECT_EQ(5150, TScenePersonalInfo::getInstance().m_PlayerId);
}

TEST_F(Ranking, CardsShowCrownsPlacesMembershipTitlesAndValuesAndOpenTheProfileCard) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    list(6);
    // The first three places have their own crowns and show no number. From the fourth on a common
    // crown is used and the place is written out, so slot 3 is the first with a visible number.
    const char* crowns[] = {"ui/rankings/ico_champion.png", "ui/rankings/ico_no2.png", "ui/rankings/ico_no3.png",
                            "ui/rankings/ico_no4.png"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(crowns[i], in(card(0, i), "crown"));
        EXPECT_EQ(i == 3, card(0, i)->getChildElement("characterRanking")->isVisible());
    }
    EXPECT_EQ("4", in(card(0, 3), "characterRanking"));
    // One element serves two purposes: a member shows the membership icon there, and another
    // player the frame for the gender.
    EXPECT_EQ("ui/vip/vip-ico3.png", in(card(0, 2), "gender")) << "a member's level icon";
    EXPECT_TRUE(card(0, 2)->getChildElement("rankingVipShining")->isVisible());
    EXPECT_EQ("ui/player/player_frame/frame_girl_ico.png", in(card(0, 1), "gender"));
    EXPECT_EQ("[战神]", in(card(0, 1), "designation"));
    EXPECT_TRUE(card(0, 1)->getChildElement("designation")->isVisible());
    // A player without a title keeps the label but hidden, so its visibility has to be checked and
    // not only its text.
    EXPECT_FALSE(card(0, 0)->getChildElement("designation")->isVisible());
    EXPECT_EQ("10,000", in(card(0, 0), "coinNumber"));
    EXPECT_EQ("headIcon/head21.png", in(card(0, 0), "HeadIcon"));
    EXPECT_EQ("9,995", in(card(1, 0), "coinNumber"));

    XoUIElement* button = card(1, 0)->getChildElement("clickButton5");
    ASSERT_NE(nullptr, button);
    // The tag holds the place in the whole list, not the slot: the first card of the second page
    // has 5. The click handler gets nothing but the button, and player 5005 must come out of it.
    EXPECT_EQ(5, button->getTag());
    rank().itemButtonClick(button);
    h.frame();
    EXPECT_EQ(5005, TScenePersonalInfo::getInstance().m_PlayerId);
}

TEST_F(Ranking, BackReturnsAfterTheBounceAndTheHallsListFillsInFullAfterwards) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    list(12);
    h.findAs<XoUIButton>("XoUICheckBox_SceneRanking_returnButton")->press();
    // The scene changes only after the button's bounce, so time has to pass between the press and
    // the check.
    h.advance(0.25);
    EXPECT_EQ("SceneIsland", hubtest::running());
    // Root and page count are cleared on leaving. The hall fills its own list through this same
    // object, and what was left of the 12 players would otherwise mix with it.
    EXPECT_EQ(nullptr, rank().m_Root);
    EXPECT_EQ(0, rank().m_pageCount);
    h.frame();
    // Drains what the client has sent so far, so that the request taken in the hall cannot be one
    // from before.
    while (server.next()) {
    }
    answerGift();
    h.advance(0.3);

    ASSERT_TRUE(h.touch("QmButtonMode2"));
    h.frame();
    ASSERT_EQ(TSceneHallZhanShen::kLayoutName, hubtest::running());
    auto m = take(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
    ASSERT_TRUE(m) << server.lastError();
    // The hall asks for kind 4, the war-god list, through the same request as the rankings screen.
    EXPECT_EQ(4, m->fields.getInt(1));
    // Emptied so that no tutorial step counts as done; the check at the end needs the panel to
    // open after the fill.
    TUITeachPanel::getInstance().m_hasRun = std::map<int, bool>{};
    list(6);
    EXPECT_EQ(2, rank().m_pageCount);
    EXPECT_EQ(2, pager()->getPageCount());
    EXPECT_EQ("ui/common/ico_god.png", in(card(0, 0), "coinPic")) << "the war-god icons";
    ASSERT_NE(nullptr, selector());
    // The first of two dots, at 0.25: the hall's list gets its dots, selector and arrows just as
    // the screen's does, although the screen was left in between.
    EXPECT_DOUBLE_EQ(0.25, selector()->getRelativePosition().x);
    EXPECT_TRUE(visible("rankingRightArrow"));
    EXPECT_TRUE(h.find("clickButton5"));
    EXPECT_NE(nullptr, TUITeachPanel::getInstance().m_Root) << "the hall's tutorial step after its fill";
}

TEST_F(Ranking, AReplyWhileAnOfferWallOpensPutsUpItsLoadingBoxWhoseClosingEndsTheWall) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    // The flag is set by hand in the loop, so that no real offer wall has to open.
    TPayContainer& pay = TPayContainer::getInstance();
    struct Case {
        const char* what;
        double wait;      // seconds after the reply
        bool endItEarly;  // another reply's end of loading closes the box
    } cases[] = {{"the box times out after 10 s", 10.1, false}, {"the box is closed early", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pay.m_bIsJumpingScoreWall = true;
        list(5);
        EXPECT_TRUE(loadingShown()) << "the wall's own loading box";
        EXPECT_EQ(1, rank().m_pageCount) << "the list is filled first";
        // The box is checked 0.2 s before its end and again 0.1 s after it. For the first case
        // that is at 9.9 s and 10.2 s, which brackets the 10 s limit.
        h.advance(c.wait - 0.2);
        EXPECT_TRUE(loadingShown());
        EXPECT_TRUE(pay.IsJumpingScoreWall()) << "still opening while the box shows";
        if (c.endItEarly) TMsgManager::getInstance().endLoadding();
        h.advance(0.3);
        EXPECT_FALSE(loadingShown());
        // The flag falls with the box, whichever way it closes. If it stayed set, the plain reply
        // after the loop would put up a loading box too.
        EXPECT_FALSE(pay.IsJumpingScoreWall());
    }
    list(5);
    EXPECT_FALSE(loadingShown()) << "without a wall the reply ends the loading and shows none";
}

TEST_F(Ranking, LeavingDeletesAHeldAdvertViewAndLeavingWithoutOneIsHarmless) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    list(3);
    TPayContainer& pay = TPayContainer::getInstance();
    // Views are counted against the number alive beforehand, so the test does not depend on what
    // others left.
    const int live = XoAdvertView::liveViews();
    // The pay container owns the view. Leaving must reset the pointer, and the live count below
    // proves that the view itself was destroyed.
    pay.m_adObject = std::make_unique<XoAdvertView>();
    EXPECT_EQ(live + 1, XoAdvertView::liveViews());
    h.findAs<XoUIButton>("XoUICheckBox_SceneRanking_returnButton")->press();
    h.advance(0.25);
    ASSERT_EQ("SceneIsland", hubtest::running());
    EXPECT_EQ(nullptr, pay.m_adObject);
    EXPECT_EQ(live, XoAdvertView::liveViews());
    h.frame();
    // The second visit holds no view, so the same leaving code now runs on a null pointer.
    replaceScene(TSceneRanking::kLayoutName);
    h.frame();
    replaceScene("SceneIsland");
    h.frame();
    EXPECT_EQ(nullptr, pay.m_adObject);
}

TEST_F(Ranking, TheRemotesBackReturnsAsTheReturnButtonDoes) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    list(12);
    h.keyBack();
    // Back by key takes the same delayed way as the button and needs the same wait.
    h.advance(0.25);
    EXPECT_EQ("SceneIsland", hubtest::running());
}

// By the remote alone: a list tab, then the cards; right past a page's last
// card turns the page onto its first, and OK on a card opens its profile.
TEST_F(Ranking, ATabAPageAndACardsProfileByTheArrowsAndOk) {
    ASSERT_NO_FATAL_FAILURE(enterRanking());
    list(12);
    h.frame();
    // Holds the name of the control that has the focus. Since card buttons are numbered through
    // the whole list, the name alone tells both the page and the slot.
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    // Left and right step card by card on the page; the page turns only past its ends.
    ASSERT_TRUE(arrowTo(h, card(0, 0)->getChildElement("clickButton0")));
    for (int i = 1; i <= 4; ++i) {
        pressKeys(h, "R", false);
        h.frame();
        EXPECT_EQ(0, rank().m_currentPageIndex) << "right from card " << i;
        EXPECT_EQ("clickButton" + std::to_string(i), stb.m_ElementFlag.value_or(""));
    }
    for (int i = 3; i >= 0; --i) {
        pressKeys(h, "L", false);
        h.frame();
        EXPECT_EQ(0, rank().m_currentPageIndex) << "left to card " << i;
        EXPECT_EQ("clickButton" + std::to_string(i), stb.m_ElementFlag.value_or(""));
    }
    // The walk back ended on card 0, so the focus is brought to the last card again before the
    // turn is tried.
    ASSERT_TRUE(arrowTo(h, card(0, 4)->getChildElement("clickButton4")));
    pressKeys(h, "R", false);
    h.frame();
    EXPECT_EQ(1, rank().m_currentPageIndex) << "right past the last card turns the page";
    // The focus must land on the new page's nearest card, the first when going right and the last
    // when going left. Otherwise the key that turned the page would leave it on a card out of
    // view.
    EXPECT_EQ("clickButton5", stb.m_ElementFlag.value_or(""));
    pressKeys(h, "L", false);
    h.frame();
    EXPECT_EQ(0, rank().m_currentPageIndex) << "left past the first card turns back";
    EXPECT_EQ("clickButton4", stb.m_ElementFlag.value_or(""));
    pressKeys(h, "R", false);
    h.frame();
    // The last step right put the focus on card 5, the first of the second page, so OK must open
    // player 5000 + 5.
    pressKeys(h, "O", false);
    h.frame();
    EXPECT_EQ(5005, TScenePersonalInfo::getInstance().m_PlayerId) << "OK opens the card's profile";
}
