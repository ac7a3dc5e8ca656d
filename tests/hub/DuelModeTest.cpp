// The duel-mode screen from the hub's duel page: the menu from the server as
// cards on pages, the pairing request with its check passed and refused, the
// quick start, an activity room's ready tab, the score reset, and the loading
// processor's pairing handlers released when the screen goes elsewhere.
#include "core/TClientText.h"
#include "core/TConfig.h"
#include "core/focus/TGlobal_Frame_Setting_STB.h"
#include "core/msgbox/TMsgManager.h"
#include "hub/TProtocolProcessorSceneActivityMode.h"
#include "match/TSceneLoading.h"
#include "platform/render/XoDrawList.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIFreeTextBox.h"
#include "platform/ui/XoUIPageContainer.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "tests/hub/DuelModeTestSupport.h"

using namespace duel;

namespace {
// Builds the server's answer to a pairing request. The tests vary only the outcome, the fail type
// and the tip text, so itemId stays 0.
TMessage::ROOM_MakePairCheck check(bool pass, int failType, const std::string& tips) {
    return {.isPass = pass, .failType = failType, .tips = tips, .itemId = 0};
}

// Starts each test on the duel screen before its menu has come; the test brings the menu in with
// menu(). Requests taken by the helpers are used up, so a later server.expectNothing() speaks only
// for what was sent after them.
class DuelMode : public DuelFixture {
protected:
    void SetUp() override { enterDuel(); }
    // Runs a frame, then takes the pairing request and returns its first four fields in wire
    // order, which the tests compare with the battle mode, kMe, the menu id and 0. It returns a
    // value, so it cannot use ASSERT; without a request it records a failure and returns an empty
    // list, which also fails the caller's comparison.
    std::vector<int> pairRequest() {
        h.frame();
        auto m = server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePair);
        if (!m) {
            ADD_FAILURE() << server.lastError();
            return {};
        }
        return {m->fields.getInt(0), m->fields.getInt(1), m->fields.getInt(2), m->fields.getInt(3)};
    }
    // Returns null when the table, the row's cell or the named part is missing, so a caller that
    // isn't sure of the row has to check before using the result.
    XoUIElement* rowPart(int row, const char* part) {
        auto* table = h.findAs<XoUITableContainer>("SceneActivityMode_RecordTab");
        XoUIElement* cell = table ? table->getCellElement(row) : nullptr;
        return cell ? cell->getChildElement(part) : nullptr;
    }
    // Opens the activity card of entry i and answers its leaderboard.
    void openActivity(int i, const Leaderboard& board = Leaderboard()) {
        // Entry i has to be one of the activity entries given to Menu, since a normal card sends a
        // pairing request instead of asking for a leaderboard. Menu ids count from 101, so entry 2
        // must ask for 103. A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(press(card(i)));
        h.frame();
        auto m = server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_GetActivityTopList);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(101 + i, m->fields.getInt(0));
        EXPECT_TRUE(loadingShown());
        push(board.record());
    }
    // Counts direct children only, and gives 0 for a tab that is not found. A result of 1 after a
    // second leaderboard shows that refilling the tab did not add another bar.
    int topBarsIn(const char* name) {
        XoUIElement* tab = h.find(name);
        int n = 0;
        for (auto& c : tab ? tab->getChildren() : std::vector<XoUIElementPtr>{})
            n += c->getName() == "LayerTopInfoStyle2";
        return n;
    }
};
}  // namespace

// Five entries at four cards a page are the smallest menu with a second page, so this one menu
// covers the layout, the focus table and the page turning.
TEST_F(DuelMode, TheMenuFromTheServerMakesFourCardsAPageWithTheFocusOnTheFirst) {
    EXPECT_TRUE(loadingShown()) << "the screen's own loading box until the menu comes";
    EXPECT_EQ(0, duel().m_currentPageIndex);
    EXPECT_TRUE(pairingHeld()) << "the pairing handlers are registered at entry";
    menu(Menu(5, {3}));
    EXPECT_FALSE(loadingShown());
    ASSERT_EQ(2, duel().pageContainer()->getPageCount());
    XoUIElement* page0 = duel().pageContainer()->getPage(0);
    XoUIElement* page1 = duel().pageContainer()->getPage(1);
    EXPECT_EQ("SceneActivityMode_ActivityTab1", page1->getName());
    // Cards 0 to 3 belong to page 0 and card 4 to page 1, where the positions start over: 4 % 4 =
    // 0 puts it in the first slot. The tag is the entry's index in the whole menu, not its slot on
    // the page.
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(nullptr, card(i)) << i;
        EXPECT_EQ(i < 4 ? page0 : page1, card(i)->getParent()) << i;
        EXPECT_EQ(i, card(i)->getTag());
        EXPECT_EQ(TSceneActivityMode::m_tMenuPosition[i % 4], card(i)->getRelativePosition()) << i;
    }
    // Card content: the normal room's two costs, the activity room's description.
    auto* reward =
        XoUIElement::castTo<XoUILabelTTF>(card(1)->getChildElement("SceneActivityMode_ActivityButtonReward1"));
    EXPECT_EQ("奖励1", reward->getText());
    EXPECT_EQ("ui/activity/room1.png", card(1)->getChildElement("SceneActivityMode_ActivityButtonPng")->getFile());
    auto* cost = XoUIElement::castTo<XoUIFreeTextBox>(card(1)->getChildElement("SceneActivityMode_ActivityButtonText"));
    ASSERT_TRUE(cost->isVisible());
    // The cost line is made of three runs in a fixed order: the label, the currency picture and
    // the amount.
    ASSERT_EQ(3u, cost->getRuns().size());
    EXPECT_EQ(TClientText::activityMode_startCost, cost->getRuns()[0].text);
    EXPECT_EQ((XoColor{255, 255, 0}), cost->getRuns()[0].color);
    EXPECT_EQ("ui/common/gold.png", cost->getRuns()[1].picture) << "useType 1: gold";
    EXPECT_EQ(0.5, cost->getRuns()[1].zoom);
    EXPECT_EQ("10", cost->getRuns()[2].text);
    auto* entry =
        XoUIElement::castTo<XoUIFreeTextBox>(card(0)->getChildElement("SceneActivityMode_ActivityButtonTextB1"));
    EXPECT_EQ("ui/common/tickets.png", entry->getRuns()[1].picture) << "useType 0: diamonds";
    EXPECT_FALSE(card(0)->getChildElement("SceneActivityMode_ActivityButtonDesc")->isVisible());
    XoUIElement* desc = card(3)->getChildElement("SceneActivityMode_ActivityButtonDesc");
    EXPECT_TRUE(desc->isVisible());
    EXPECT_EQ("活动3", XoUIElement::castTo<XoUILabelTTF>(desc)->getText());
    EXPECT_FALSE(card(3)->getChildElement("SceneActivityMode_ActivityButtonText")->isVisible());

    // The focus frame is seen on the first card.
    auto& stb = TGlobal_Frame_Setting_STB::getInstance();
    EXPECT_EQ("SceneActivityMode_ActivityButton0", stb.m_ElementFlag);
    ASSERT_NE(nullptr, stb.getCheckBox());
    expectRingOn(h, "SceneActivityMode_ActivityButton0", 0.9);
    // Every card's name, then quick start.
    ASSERT_EQ(2u, stb.m_FocusTable.size());
    // The first row lists the cards of both pages, not just the page in view, so the keys can walk
    // from card 3 on to card 4 and turn the page.
    EXPECT_EQ((size_t)duel().m_tMenuInformation->m_count, stb.m_FocusTable[0].size());
    EXPECT_EQ(std::vector<std::string>{TSceneActivityMode::kQuickStart}, stb.m_FocusTable[1]);
    EXPECT_EQ("SceneActivityMode", stb.m_Select_Scene_Name);

    // The page markers: only the after-marker blinks on page 0; the arrows turn the page once.
    XoUIElement* before = h.find("SceneActivityMode_PageDownPng");
    XoUIElement* after = h.find("SceneActivityMode_PageUpPng");
    EXPECT_EQ(0u, before->getNumberOfRunningActions());
    EXPECT_EQ(1u, after->getNumberOfRunningActions());
    ASSERT_TRUE(h.touch("SceneActivityMode_RightArrow"));
    EXPECT_EQ(1, duel().m_currentPageIndex);
    EXPECT_EQ(1u, before->getNumberOfRunningActions());
    EXPECT_EQ(0u, after->getNumberOfRunningActions());
    // The page index changes with the touch itself, while the container's current page is read
    // only after the slide has had time to end.
    h.advance(0.6);
    EXPECT_EQ(1, duel().pageContainer()->getCurrentPage());
    ASSERT_TRUE(h.touch("SceneActivityMode_RightArrow"));
    h.advance(0.6);
    EXPECT_EQ(1, duel().m_currentPageIndex) << "no page after the last";
    ASSERT_TRUE(h.touch("SceneActivityMode_LeftArrow"));
    h.advance(0.6);
    EXPECT_EQ(0, duel().m_currentPageIndex);
}

// Checks what would reach the screen rather than where the cards are placed: card 4 exists and has
// a position, but no part of it may be visible while page 0 is shown.
TEST_F(DuelMode, TheNextPagesCardsAreNotDrawnPastTheEdgeOrUnderTheButtons) {
    menu(Menu(5));
    h.frame();
    bool fifthDrawn = false;
    for (const auto& item : XoDrawList::build(h.runningFrame())) {
        XoRect shown = XoDrawList::bounds(item.transform, {0, 0, item.size.width, item.size.height});
        // An item can be in the draw list and still be clipped away completely. Cutting its bounds
        // by the clip leaves an empty rectangle in that case, and the loop below then skips it.
        if (item.clip) shown = shown.intersect(*item.clip);
        // The drawn item may be a picture or label inside the card, so the walk goes up through
        // the parents to find the card it belongs to.
        for (const XoUIElement* e = item.element; e && !shown.empty(); e = e->getParent())
            if (e == card(4)) fifthDrawn = true;
    }
    EXPECT_FALSE(fifthDrawn) << "the fifth card waits on the second page, clipped by the page container";
    EXPECT_TRUE(duel().pageContainer()->isClippingEnabled());
}

TEST_F(DuelMode, FourEntriesMakeOnePageAndAnEmptyMenuNoneButTheQuickStartStillPlays) {
    menu(Menu(4));
    EXPECT_EQ(1, duel().pageContainer()->getPageCount());
    EXPECT_FALSE(h.find("SceneActivityMode_PageDownPng")->isVisible());
    EXPECT_FALSE(h.find("SceneActivityMode_PageUpPng")->isVisible());

    // The second menu replaces the first on the same screen, so the page and cards of the four
    // entries must be gone afterwards. The default menu id matches no card, which shows that quick
    // start takes its room from the menu itself.
    Menu empty(0);
    empty.defaultMenuId = 777;
    menu(empty);
    EXPECT_EQ(0, duel().pageContainer()->getPageCount());
    EXPECT_EQ(nullptr, card(0));
    // No card: the focus stands on quick start.
    EXPECT_EQ(TSceneActivityMode::kQuickStart, TGlobal_Frame_Setting_STB::getInstance().m_ElementFlag);
    // The row for the cards stays in the focus table when there are none; it is just empty.
    ASSERT_FALSE(TGlobal_Frame_Setting_STB::getInstance().m_FocusTable.empty());
    EXPECT_TRUE(TGlobal_Frame_Setting_STB::getInstance().m_FocusTable[0].empty());
    EXPECT_FALSE(loadingShown());
    // The quick start: the resting armatures give way to the pressed ones, the
    // loading box at once, the request after the animation and 0.8 s.
    ASSERT_TRUE(h.touch("SceneActivityMode_QuickStartButton"));
    EXPECT_FALSE(h.find("SceneActivityMode_QuickStart")->isVisible());
    EXPECT_FALSE(h.find("SceneActivityMode_QuickStart1")->isVisible());
    EXPECT_TRUE(h.find("SceneActivityMode_QuickStartA")->isVisible());
    EXPECT_TRUE(h.find("SceneActivityMode_QuickStartA1")->isVisible());
    h.frame();
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(server.expectNothing());
    h.advance(TSceneActivityMode::kQuickStartWait + 0.1);
    EXPECT_EQ((std::vector<int>{TGlobal::BATTLE_MODE_CRAZED, matchtest::kMe, 777, 0}), pairRequest());
}

TEST_F(DuelMode, APassedPairingCheckLeadsIntoTheLoadingScreenWithThePairingHandlersKept) {
    menu(Menu(3));
    ASSERT_TRUE(press(card(2)));
    EXPECT_EQ((std::vector<int>{TGlobal::BATTLE_MODE_CRAZED, matchtest::kMe, 103, 0}), pairRequest());
    // Card 2 stands for menu id 101 + 2 = 103, and the loading processor must hold the same id
    // that went out in the request.
    EXPECT_EQ(103, TProtocolProcessorSceneLoading::getInstance().m_menuId);
    EXPECT_TRUE(loadingShown());
    push(check(true, 0, ""));
    h.frame();
    EXPECT_EQ("SceneLoading", running());
    EXPECT_EQ(TSceneLoading::E_MODE_MATCH, TSceneLoading::getInstance().m_loadingMode);
    // Moving on to the loading screen keeps the handlers registered, unlike leaving for the hub,
    // which releases them.
    EXPECT_TRUE(pairingHeld());
}

// The server sends the same tip in all five cases, but only fail type 1 on iOS shows it and offers
// a score reset. The other cases show the gold text, and confirming their box sends nothing.
TEST_F(DuelMode, ARefusedPairingCheckShowsWhyByDeviceAndFailType) {
    struct Case {
        const char* device;
        int failType;
        const char* text;
        bool offersReset;
    } cases[] = {
        {"iOS", 1, "积分不足", true},
        {"iOS", 2, TClientText::Msg_GoldNotEnough, false},
        {"iOS", 3, TClientText::Msg_GoldNotEnough, false},
        {"mini", 1, TClientText::Msg_GoldNotEnough, false},
        {"mini", 2, TClientText::Msg_GoldNotEnough, false},
    };
    menu(Menu(3, {1}));
    // The reset is sent for the activity room opened last, so one has to be opened before the
    // cases run. Entry 1 gives the id 101 + 1 = 102 expected below.
    openActivity(1);
    ASSERT_TRUE(h.touch("SceneActivityMode_CloseActivity"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.failType));
        TDefaultServerData::getInstance().device = c.device;
        ASSERT_TRUE(press(card(0)));
        pairRequest();
        push(check(false, c.failType, "积分不足"));
        EXPECT_EQ("SceneActivityMode", running());
        EXPECT_EQ(c.text, boxText("MsgBoxConfirmCancel"));
        h.keyOk();  // the box's focused button: confirm
        h.frame();
        EXPECT_FALSE(boxText("MsgBoxConfirmCancel"));
        if (c.offersReset) {
            auto reset = server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_ResetScore);
            ASSERT_TRUE(reset) << server.lastError();
            EXPECT_EQ(102, reset->fields.getInt(0)) << "the activity room last opened";
            // The reply is a failed reset on purpose: a successful one would ask for the
            // leaderboard again and break the expectNothing() that closes the case.
            push(TMessage::ROOM_ResetScoreOk{.isSuccess = false, .tips = "不能重置", .score = 5});
            // Gives the notice with the reset's outcome time to disappear before the next case
            // looks at the boxes.
            h.advance(4);
        }
        EXPECT_TRUE(server.expectNothing());
    }
}

TEST_F(DuelMode, ConfirmingTheResetBeforeAnyActivityWasOpenedSendsNothing) {
    menu(Menu(3, {1}));
    // The index of the last opened activity is kept across visits to the screen, so it is set to
    // -1 here rather than relying on no earlier activity having been opened.
    duel().m_iActivityIndex = -1;
    duel().sureResetScore(RET_CONFIRM);
    h.frame();
    EXPECT_TRUE(server.expectNothing());
}

// Follows one ready tab through its whole use: the first leaderboard, a profile card opened from a
// row, a refused start, a second leaderboard and closing. The boxes brought up on the way are
// dismissed before the next step, because they would take the keys first.
TEST_F(DuelMode, TheReadyTabShowsTheLeaderboardAndTheRoomsTextsAndStartsThere) {
    menu(Menu(4, {2}));
    Leaderboard board;
    // With isReceive false the leaderboard also brings up a box with receiveTip, which the OK key
    // below closes.
    board.isReceive = false;
    openActivity(2, board);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(2, duel().m_iActivityIndex);
    EXPECT_TRUE(h.find("SceneActivityMode_ReadyTab")->isVisible());
    EXPECT_EQ(board.receiveTip, boxText("MsgBoxConfirm")) << "the initial score not yet received";
    h.keyOk();
    h.frame();
    // Places 1 to 3 wear crowns, place 4 shows its number.
    const char* crowns[] = {"ui/rankings/ico_champion.png", "ui/rankings/ico_no2.png", "ui/rankings/ico_no3.png"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        XoUIElement* crown = rowPart(row, "SceneActivityMode_CellGuan");
        XoUIElement* number = rowPart(row, "SceneActivityMode_CellNumber");
        ASSERT_TRUE(crown && number);
        // Rows count from 0 and places from 1, so row 3 is place 4 and the first to show a number
        // instead of a crown.
        EXPECT_EQ(row < 3, crown->isVisible());
        EXPECT_EQ(row == 3, number->isVisible());
        if (row < 3) {
            EXPECT_EQ(crowns[row], crown->getFile());
        }
        EXPECT_EQ(board.name[(size_t)row],
                  XoUIElement::castTo<XoUILabelTTF>(rowPart(row, "SceneActivityMode_CellName"))->getText());
        EXPECT_EQ(std::to_string(board.number[(size_t)row]) + "分",
                  XoUIElement::castTo<XoUILabelTTF>(rowPart(row, "SceneActivityMode_CellJiFen"))->getText());
        // The default leaderboard alternates the players' sex, so odd rows get the girl's
        // background and even rows the boy's.
        EXPECT_EQ(row % 2 ? "ui/rankings/head_girl_bg.png" : "ui/rankings/head_boy_bg.png",
                  rowPart(row, "SceneActivityMode_CellPeopleBg")->getFile());
    }
    EXPECT_EQ("4", XoUIElement::castTo<XoUILabelAtlasFont>(rowPart(3, "SceneActivityMode_CellNumber"))->getText());
    EXPECT_EQ("100", label("SceneActivityMode_MyJiFen"));
    EXPECT_EQ("继续加油", label("SceneActivityMode_MyDesc"));
    EXPECT_EQ("ui/activity/rule.png", h.find("SceneActivityMode_ReadyPng")->getFile());
    auto* text = h.findAs<XoUIFreeTextBox>("SceneActivityMode_ReadyTextBox");
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(9u, text->getRuns().size()) << "three lines of label, value and break";
    EXPECT_EQ(TClientText::activityMode_activityTime, text->getRuns()[0].text);
    EXPECT_EQ((XoColor{1, 203, 254}), text->getRuns()[0].color);
    EXPECT_EQ("每周", text->getRuns()[1].text);
    EXPECT_EQ((XoColor{255, 202, 76}), text->getRuns()[1].color);
    EXPECT_EQ(1, topBarsIn("SceneActivityMode_ReadyTab"));
    // The head of the player's own row opens the profile card in the form for another player.
    ASSERT_TRUE(press(rowPart(3, "SceneActivityMode_CellPeopleHead")));
    EXPECT_EQ(1001, TScenePersonalInfo::getInstance().m_PlayerId);
    ASSERT_NE(nullptr, TScenePersonalInfo::getInstance().m_Root);
    h.frame();
    EXPECT_TRUE(server.expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetPlayerInfo)) << "the own card asks";
    // Closed again at once, before it is answered.
    TScenePersonalInfo::getInstance().m_Root->removeFromParentAndCleanup(true);
    TMsgManager::getInstance().endLoadding();
    // Start in the opened room.
    ASSERT_TRUE(h.touch("SceneActivityMode_StartToPlay"));
    EXPECT_EQ((std::vector<int>{TGlobal::BATTLE_MODE_CRAZED, matchtest::kMe, 103, 0}), pairRequest());
    // A refusal keeps the player on this screen, where a passed check would lead to the loading
    // screen. Back then cancels the refusal's box and leaves the ready tab open for the second
    // reply.
    push(check(false, 2, ""));
    h.keyBack();
    h.frame();

    // A second reply replaces the rows; the tab keeps one top bar; isGame false holds the start button.
    Leaderboard second;
    // The leaderboard is a set of parallel lists with one value per row, so they are all replaced
    // together to describe a single player.
    second.ranking = {1};
    second.playerId = {9009};
    second.name = {"唯一"};
    second.sex = {0};
    second.level = {1};
    second.head = {35};
    second.number = {5};
    second.isGame = false;
    push(second.record());
    EXPECT_EQ(1, h.findAs<XoUITableContainer>("SceneActivityMode_RecordTab")->getCellCount());
    EXPECT_EQ(1, topBarsIn("SceneActivityMode_ReadyTab"));
    EXPECT_FALSE(h.find("SceneActivityMode_StartToPlay")->isTouchEnabled());
    ASSERT_TRUE(h.touch("SceneActivityMode_CloseActivity"));
    EXPECT_FALSE(h.find("SceneActivityMode_ReadyTab")->isVisible());
}

// The new score is stored whether or not the reset succeeded: the failed case still turns 7 into
// "7". Only success makes the tab ask for its leaderboard again, with the same room id 103.
TEST_F(DuelMode, AScoreResetRefillsTheTabOnSuccessAndStoresTheScoreAsText) {
    menu(Menu(4, {2}));
    openActivity(2);
    auto& p = TProtocolProcessorSceneActivityMode::getInstance();
    struct Case {
        bool success;
        int score;
        bool asksAgain;
    } cases[] = {{true, 100, true}, {false, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.success);
        p.Send_ROOM_ResetScore(103);
        h.frame();
        ASSERT_TRUE(server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_ResetScore));
        EXPECT_TRUE(loadingShown());
        push(TMessage::ROOM_ResetScoreOk{
            .isSuccess = c.success, .tips = c.success ? "已重置" : "不能重置", .score = c.score});
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(c.success ? "已重置" : "不能重置", boxText("MsgBoxAutoDisappear"));
        EXPECT_EQ(std::to_string(c.score), duel().m_tReadyInformation->playerScore);
        h.frame();
        // The request is optional here: the successful case must find one, while in the failed
        // case next() is expected to come back empty.
        auto again = server.next();
        EXPECT_EQ(c.asksAgain, again && again->subId == TProtocol::ROOM_GetActivityTopList);
        if (again) {
            EXPECT_EQ(103, again->fields.getInt(0));
        }
        EXPECT_FALSE(loadingShown()) << "the second leaderboard request shows no box of its own";
        // Lets the notice of this case disappear, so that the next case reads its own text.
        h.advance(4);
    }
}

// The remembered activity index can outlive the menu it was taken from. Index 4 was valid among
// five entries but lies past the end of the new menu, which has only entries 0 and 1, so the reply
// handler and the confirmation both have to check it against the current menu.
TEST_F(DuelMode, AResetReplyForARoomNoLongerInTheMenuAsksNothingAndChangesNothing) {
    menu(Menu(5, {4}));
    openActivity(4);
    // Back on the screen another day: the menu has two entries, the room last opened is gone.
    h.keyBack();  // closes the ready tab
    h.frame();
    h.keyBack();
    h.frame();
    ASSERT_EQ("SceneIsland", running());
    // The hub's own requests are taken and its gift answered before going back, so that they don't
    // count against the expectNothing() checks further down.
    takeEntryRequests();
    answerGift();
    enterDuel();
    menu(Menu(2));
    EXPECT_EQ(4, duel().m_iActivityIndex) << "kept across visits";
    TProtocolProcessorSceneActivityMode::getInstance().Send_ROOM_ResetScore(105);
    h.frame();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_ResetScore));
    push(TMessage::ROOM_ResetScoreOk{.isSuccess = true, .tips = "已重置", .score = 42});
    // The score is still the one from the first visit's leaderboard; the 42 in the reply is
    // dropped because its room is no longer listed.
    EXPECT_EQ("100", duel().m_tReadyInformation->playerScore);
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    // Confirming a reset question for it sends nothing either.
    duel().sureResetScore(RET_CONFIRM);
    h.frame();
    EXPECT_TRUE(server.expectNothing());
}

// The reply must be handled while another scene is running, so its handler cannot depend on the
// duel screen being shown.
TEST_F(DuelMode, AResetAskedFromAnotherScreenIsStillAnswered) {
    menu(Menu(2));
    h.keyBack();
    h.frame();
    ASSERT_EQ("SceneIsland", running());
    takeEntryRequests();
    answerGift();
    // As the match screen does after a refused further pairing.
    TProtocolProcessorSceneActivityMode::getInstance().Send_ROOM_ResetScore(201);
    h.frame();
    ASSERT_TRUE(server.expect(TProtocol::MAIN_ROOM, TProtocol::ROOM_ResetScore));
    EXPECT_TRUE(loadingShown());
    push(TMessage::ROOM_ResetScoreOk{.isSuccess = true, .tips = "已重置", .score = 100});
    EXPECT_FALSE(loadingShown()) << "ended by the reply, not by its time-out";
    EXPECT_EQ("已重置", boxText("MsgBoxAutoDisappear"));
    h.frame();
    // Away from the duel screen, a successful reset ends the loading box and shows its tip, but
    // asks for no leaderboard.
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(DuelMode, LeavingForAnotherScreenReleasesThePairingHandlersSoALateFailureStaysThere) {
    menu(Menu(3));
    ASSERT_TRUE(press(card(0)));
    // Takes the pairing request off the server's queue, so that the player leaves with a request
    // sent and its check still open.
    pairRequest();
    EXPECT_TRUE(pairingHeld());
    // Back to the hub before the check comes.
    h.keyBack();
    h.frame();
    ASSERT_EQ("SceneIsland", running());
    EXPECT_FALSE(pairingHeld());
    takeEntryRequests();
    answerGift();
    // This is a passed check, which would switch to the loading screen if the handler were still
    // registered. The failure after it would bring up the duel screen in the same way, so the two
    // together cover both ways of being pulled out of the hub.
    push(check(true, 0, ""));
    push(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePairFail);
    h.frame();
    EXPECT_EQ("SceneIsland", running()) << "neither the late check nor a failure pulls the player away";
    EXPECT_FALSE(boxText("MsgBoxAutoDisappear"));
}

// Unlike in the hub, the failure is handled here, because the pairing handlers are still
// registered while the duel screen runs. The scene's name is the same before and after, so the new
// entry shows in its own entry requests, taken at the end.
TEST_F(DuelMode, APairingFailureOnTheScreenComesBackToANewDuelScreen) {
    menu(Menu(3));
    ASSERT_TRUE(press(card(1)));
    pairRequest();
    push(TProtocol::MAIN_ROOM, TProtocol::ROOM_MakePairFail);
    h.frame();
    EXPECT_EQ("SceneActivityMode", running());
    EXPECT_EQ(TClientText::Msg_MakePairFail, boxText("MsgBoxAutoDisappear"));
    EXPECT_TRUE(pairingHeld()) << "registered again by the new entry";
    takeDuelEntryRequests();
}

TEST_F(DuelMode, ALongMenuBuildsOnlyThePagesNearTheOneInView) {
    // About the longest menu a reply holds (1 MiB), cut to kMaxListRows by the decode.
    menu(Menu(10000));
    // The first card may take more than one frame to appear with a menu this long, so the loop
    // waits for up to 50 frames and stops as soon as the card is there.
    for (int i = 0; i < 50 && !card(0); ++i) h.frame();
    XoUIPageContainer* pager = duel().pageContainer();
    ASSERT_NE(nullptr, pager);
    // Rounds up without floating point: with four cards a page, 4 rows give 3 / 4 + 1 = 1 page and
    // 5 rows give 4 / 4 + 1 = 2.
    const int pages = ((int)XoWire::kMaxListRows - 1) / TSceneActivityMode::kCardsPerPage + 1;
    EXPECT_EQ(pages, duel().pageCount());
    EXPECT_EQ(pages, pager->getPageCount());
    // The page count above covers the whole menu, while the children of the inner container are
    // just the pages that have been built.
    EXPECT_EQ(2u, pager->getInnerContainer()->getChildrenCount()) << "the first page and the next";
    ASSERT_NE(nullptr, card(0));
    // Each turn gets a second to finish its slide, so the pages are built and dropped step by step
    // as in normal use.
    for (int i = 0; i < 10; ++i) {
        duel().OnRightArrow(nullptr);
        h.advance(1);
    }
    EXPECT_EQ(10, pager->getCurrentPage());
    EXPECT_LE(pager->getInnerContainer()->getChildrenCount(), 3u) << "the page in view and one on each side";
    // The limit allows the two pages built at the start and up to three for each of the ten turns,
    // 32 in total. Rebuilding more than the neighbourhood of the page in view would exceed it.
    EXPECT_LE(pager->getPagesMade(), 2 + 10 * 3);
    EXPECT_EQ(nullptr, card(0)) << "the first page is dropped";
    // Card 10 * 4 = 40 is the first one on page 10, the page now in view.
    XoUIElement* far = card(10 * TSceneActivityMode::kCardsPerPage);
    ASSERT_NE(nullptr, far);
    EXPECT_EQ(pager->getPage(10), far->getParent());
}

TEST_F(DuelMode, OtherBuildsShowEntriesOneToFourOnTheFirstPageAndTheirTagsOpenThem) {
    // The flag has to change before the menu comes, because the cards are placed and tagged when
    // the menu is laid out.
    TConfig::getInstance().m_bDevice_STB = false;
    menu(Menu(5));
    XoUIElement* page0 = duel().pageContainer()->getPage(0);
    EXPECT_EQ(page0, card(0)->getParent());
    // The tag is not the entry's index on these builds: entries 1 to 4 carry the tags 0 to 3, and
    // entry 0 carries 4. Code that goes from a card to its entry must therefore not use the tag as
    // an index directly.
    EXPECT_EQ(4, card(0)->getTag());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(page0, card(i)->getParent()) << i;
        EXPECT_EQ(i - 1, card(i)->getTag()) << i;
    }
    EXPECT_EQ(0u, duel().pageContainer()->getPage(1)->getChildrenCount()) << "page 1 stays empty";
    // On other builds the markers show exactly when they blink.
    EXPECT_FALSE(h.find("SceneActivityMode_PageDownPng")->isVisible());
    EXPECT_TRUE(h.find("SceneActivityMode_PageUpPng")->isVisible());
    // The card in slot 3 opens entry 4.
    duel().onActivity(card(4));
    // Card 4 carries tag 3, yet the request must name entry 4, whose id is 101 + 4 = 105. Reading
    // the tag as an index would have asked for 104.
    EXPECT_EQ((std::vector<int>{TGlobal::BATTLE_MODE_CRAZED, matchtest::kMe, 105, 0}), pairRequest());
}
