// The programme-mode hall over the scripted server: its entry, the war-god
// list and its tabs, the queue (joining, refused, the players still needed,
// the group agreed to, cancelling), a room formed, leaving while queued, and
// the hall's keys on the remote and the desktop.
#include <gtest/gtest.h>

#include "core/focus/WMType.h"
#include "match/tGameOver.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoLayoutStore.h"
#include "platform/ui/XoUICheckBoxGroup.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUIPageContainer.h"
#include "settings/TUITeachPanel.h"
#include "tests/core/RemoteKeySupport.h"
#include "tests/modes/ModesTestSupport.h"

using namespace modestest;

namespace {
using P = TProtocol;
constexpr const char* kWeek = TSceneHallZhanShen::kWeekTab;
constexpr const char* kAll = TSceneHallZhanShen::kAllTab;
constexpr const char* kQuick = TSceneHallZhanShen::kQuickGame;
constexpr const char* kRule = "XoUIButton_SceneHallZhanShen_Rule";

class Hall : public HallFixture {
protected:
    // An empty stage room to switch to.
    void stageRoomLayout() {
        XoLayoutStore::getInstance().addLayout("SceneRoom",
                                               "<Element Type=\"XoUIFrame\" Name=\"SceneRoom\" RelativeSize=\"1,1\"/>");
    }
};

TEST_F(Hall, EntryAsksForTheAllTimeWarGodListAndTheListFillsItsRows) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(kWeek, focus().m_ElementFlag.value_or(""));
    EXPECT_TRUE(focus().m_Save_Top_Select_flag);
    EXPECT_EQ(TSceneHallZhanShen::kLayoutName, focus().m_Select_Scene_Name.value_or(""));
    EXPECT_EQ(TSceneHallZhanShen::kLayoutName, g().m_sPrveSceneName.value_or(""));
    TUITeachPanel& teach = TUITeachPanel::getInstance();
    teach.m_hasRun = std::map<int, bool>{};  // progress loaded, as the debug panel loads it
    list(7);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(7, focus().m_TotleItemNumber);
    EXPECT_EQ(7u, hall().rankingRow().size());
    EXPECT_TRUE(h.find("clickButton6"));
    EXPECT_EQ("玩家0", label("Nick"));  // the first card's label is found first
    auto* pager = h.findAs<XoUIPageContainer>("CharacterPageContainer");
    ASSERT_TRUE(pager);
    EXPECT_EQ(2, pager->getPageCount());
    // The tutorial is asked for after the fill: the first kind shows.
    ASSERT_NE(nullptr, teach.m_Root);
    EXPECT_EQ(TUITeachPanel::HallA, teach.m_type);
    teach.closeTeach();
    h.frame();
    // With the first kind done, the second shows.
    teach.m_hasRun = std::map<int, bool>{{TUITeachPanel::HallA, true}};
    list(7);
    ASSERT_NE(nullptr, teach.m_Root);
    EXPECT_EQ(TUITeachPanel::HallB, teach.m_type);
    teach.closeTeach();
}

TEST_F(Hall, TheTabsAskForTheirPeriodOnlyWhenTheOtherIsShown) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    list(3);
    hall().OnAllRankingClick();
    EXPECT_FALSE(sends(P::MAIN_PLAYER, P::PLAYER_GetTopRecord));
    hall().OnThisWeekRankClick();
    auto week = take(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
    ASSERT_TRUE(week);
    const auto asked = read<TMessage::PLAYER_GetTopRecord>(*week);
    EXPECT_EQ(2, asked.timeType);
    EXPECT_EQ(4, asked.rangkingType);
    hall().OnThisWeekRankClick();
    EXPECT_FALSE(sends(P::MAIN_PLAYER, P::PLAYER_GetTopRecord));
}

TEST_F(Hall, TheQueueOpensCountsAgreesAndCancels) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    list(0);
    // Refused: only the server's text.
    ASSERT_TRUE(h.touch(kQuick));
    auto q = take(R, P::ROOM_QuickMatch);
    ASSERT_TRUE(q);
    EXPECT_EQ(kMe, read<TMessage::ROOM_QuickMatch>(*q).playerId);
    quickMatchOk(false, "等级不足");
    EXPECT_EQ("等级不足", boxText("MsgBoxAutoDisappear").value_or(""));
    EXPECT_FALSE(queue().mathlayer());

    // Accepted: the queue pop-up; the players still needed show on it.
    hall().onQuickGame(nullptr);
    ASSERT_TRUE(sends(R, P::ROOM_QuickMatch));
    quickMatchOk(true);
    XoUIElement* layer = queue().mathlayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer, pop().m_Root);
    EXPECT_DOUBLE_EQ(0.6, layer->getChildElement("QmContainerLoading")->getRelativePosition().y);
    push(TMessage::ROOM_UpdateMatchInfo{.playerNum = 4});
    auto* count = XoUIElement::castTo<XoUILabelTTF>(layer->getChildElement("QmLabelPlayerCount"));
    ASSERT_TRUE(count);
    EXPECT_EQ("4", count->getText());

    // A second press asks again; its accepting reply opens no second pop-up.
    hall().onQuickGame(nullptr);
    ASSERT_TRUE(sends(R, P::ROOM_QuickMatch));
    quickMatchOk(true);
    EXPECT_EQ(layer, queue().mathlayer());

    // A group formed is agreed to at once.
    push(TMessage::ROOM_MatchFinish{.temporaryGroupId = 808});
    auto agree = take(R, P::ROOM_AgreeEnterRoom);
    ASSERT_TRUE(agree);
    const auto agreed = read<TMessage::ROOM_AgreeEnterRoom>(*agree);
    EXPECT_EQ(808, agreed.temporaryGroupId);
    EXPECT_EQ(kMe, agreed.playerId);
    EXPECT_TRUE(agreed.isAgree);

    // Not waiting: the cancel goes, the pop-up stays until its reply.
    pop().onButtonNotWait(nullptr);
    auto cancel = take(R, P::ROOM_CancelMatch);
    ASSERT_TRUE(cancel);
    EXPECT_EQ(kMe, read<TMessage::ROOM_CancelMatch>(*cancel).playerId);
    EXPECT_TRUE(queue().mathlayer());
    push(TMessage::ROOM_CancelMatchOk{});
    EXPECT_FALSE(queue().mathlayer());
    EXPECT_FALSE(pop().m_Root);
    // Leaving now sends no cancel: the player is no longer queued.
    h.keyBack();
    h.frame();
    EXPECT_EQ("SceneIsland", hubtest::running());
    EXPECT_FALSE(sends(R, P::ROOM_CancelMatch));
}

TEST_F(Hall, ARoomFormedFillsTheRecordClosesThePopUpAndOpensTheStageRoom) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    stageRoomLayout();
    tGameOverState().playerId = std::vector<int>{1, 2};
    hall().onQuickGame(nullptr);
    quickMatchOk(true);
    ASSERT_TRUE(queue().mathlayer());
    push(RoomEntered().record());
    EXPECT_EQ(71, g().m_tCurRoom.roomId);
    EXPECT_FALSE(tGameOverState().playerId.has_value());
    EXPECT_FALSE(queue().mathlayer());
    EXPECT_FALSE(queue().m_bQueued);
    EXPECT_EQ("SceneRoom", hubtest::running());
}

TEST_F(Hall, ARoomFormedWithoutAPopUpStillOpensTheStageRoom) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    stageRoomLayout();
    push(RoomEntered().record());
    EXPECT_EQ("SceneRoom", hubtest::running());
}

// Leaving the hall while queued takes the player out of the queue, whichever
// way the hall is left, also when no pop-up could open.
class LeavingWhileQueued : public HallFixture {
protected:
    void leave(bool popUpBlocked, bool byKey) {
        ASSERT_NO_FATAL_FAILURE(enterHall());
        list(2);
        if (popUpBlocked) pop().createMatchMessageBox(TUIMatch::TYPE_MAKE_PAIR);
        XoUIElement* blocking = pop().m_Root;
        hall().onQuickGame(nullptr);
        quickMatchOk(true);
        EXPECT_EQ(!popUpBlocked, queue().mathlayer() != nullptr);
        EXPECT_TRUE(!popUpBlocked || pop().m_Root == blocking);
        if (byKey && !popUpBlocked) {
            // Back closes the top-most first: the queue's pop-up withdraws from
            // the queue as its not-wait button does; the next back leaves.
            h.keyBack();
            ASSERT_TRUE(take(R, P::ROOM_CancelMatch));
            push(TMessage::ROOM_CancelMatchOk{});
            EXPECT_FALSE(pop().m_Root);
            EXPECT_EQ("SceneHallZhanShen", hubtest::running());
            h.keyBack();
            h.frame();
            EXPECT_EQ("SceneIsland", hubtest::running());
            EXPECT_FALSE(sends(R, P::ROOM_CancelMatch)) << "no longer queued";
            return;
        }
        if (byKey) {
            // The other pop-up in the way closes first; the next back leaves.
            h.keyBack();
            EXPECT_FALSE(pop().m_Root);
            h.keyBack();
        } else {
            hall().closeClick(nullptr);
        }
        h.frame();
        EXPECT_EQ("SceneIsland", hubtest::running());
        auto cancel = take(R, P::ROOM_CancelMatch);
        ASSERT_TRUE(cancel) << server.lastError();
        EXPECT_EQ(kMe, read<TMessage::ROOM_CancelMatch>(*cancel).playerId);
        EXPECT_FALSE(queue().m_bQueued);
        EXPECT_FALSE(pop().m_Root);
    }
};
TEST_F(LeavingWhileQueued, ByTheBackKey) { leave(false, true); }
TEST_F(LeavingWhileQueued, ByTheReturnButton) { leave(false, false); }
TEST_F(LeavingWhileQueued, WhenNoPopUpCouldOpen) { leave(true, true); }

// Key sequences on the remote and the same on the desktop's arrow keys: the
// focused element, the row, the ranking page shown and the period asked for.
TEST_F(Hall, KeySequencesOnBothKeyModes) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    struct Case {
        const char* name;
        int rows;  // ranking rows listed
        std::vector<int> keys;
        const char* focused;
        int page;         // -1: not looked at
        int askedPeriod;  // 0: nothing asked
    } cases[] = {
        // The arrows over the tabs ask for nothing: OK shows a tab's period.
        {"right on the all-time tab stays", 7, {KEY_RIGHT, KEY_RIGHT}, kAll, -1, 0},
        {"left on the week tab stays", 7, {KEY_LEFT}, kWeek, -1, 0},
        {"down twice reaches quick game", 7, {KEY_DOWN, KEY_DOWN}, kQuick, -1, 0},
        {"up from quick game returns to the ranking row",
         7,
         {KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_DOWN, KEY_UP},
         "clickButton2",
         0,
         0},
        {"right from the fifth row shows page 1",
         7,
         {KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT},
         "clickButton5",
         1,
         0},
        {"left from the sixth row shows page 0",
         7,
         {KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_LEFT},
         "clickButton4",
         0,
         0},
        {"an empty list moves nothing in the middle row", 0, {KEY_DOWN, KEY_RIGHT, KEY_LEFT}, "clickButton0", -1, 0},
        {"a shorter list: the last row there is", 3, {KEY_DOWN, KEY_UP}, kWeek, -1, 0},
        // Where the rows lead nowhere the arrows go on to what lies that way.
        {"up from the tabs reaches the top bar", 7, {KEY_UP}, "XoUIButton_LayerTopInfoStyle2_VipUp", -1, 0},
        {"down from the top bar comes back onto the tabs", 7, {KEY_UP, KEY_DOWN}, kWeek, -1, 0},
        {"right from quick game reaches the rules", 7, {KEY_DOWN, KEY_DOWN, KEY_RIGHT}, kRule, -1, 0},
        {"left from the rules comes back onto quick game",
         7,
         {KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_UP},
         "clickButton0",
         0,
         0},
    };
    for (bool desktop : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (desktop ? " (desktop)" : " (remote)"));
            replaceScene(TSceneHallZhanShen::kLayoutName);
            h.frame();
            ASSERT_TRUE(take(P::MAIN_PLAYER, P::PLAYER_GetTopRecord));
            list(c.rows);
            for (int k : c.keys) {
                if (desktop)
                    h.keyboard(WMType::WM_KEYDOWN, k == KEY_LEFT ? 37 : k == KEY_UP ? 38 : k == KEY_RIGHT ? 39 : 40);
                else
                    h.keyArrow(k);
                h.frame();
            }
            EXPECT_EQ(c.focused, focus().m_ElementFlag.value_or(""));
            ASSERT_TRUE(focus().getCheckBox() || c.rows == 0);
            if (c.page >= 0) {
                auto* pager = h.findAs<XoUIPageContainer>("CharacterPageContainer");
                ASSERT_TRUE(pager);
                EXPECT_EQ(c.page, pager->getCurrentPage());
            }
            auto asked = take(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
            EXPECT_EQ(c.askedPeriod != 0, asked.has_value());
            if (asked && c.askedPeriod) {
                EXPECT_EQ(c.askedPeriod == 1 ? 1 : 2, read<TMessage::PLAYER_GetTopRecord>(*asked).timeType);
            }
        }
    }
}

TEST_F(Hall, ALongListBuildsThePagesTheRingReachesAndOnlyThose) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    // About the longest list a reply holds (1 MiB), cut to kMaxListRows by the decode.
    list(20000);
    for (int i = 0; i < 50 && focus().m_TotleItemNumber == 0; ++i) h.frame();
    auto* pager = h.findAs<XoUIPageContainer>("CharacterPageContainer");
    ASSERT_TRUE(pager);
    EXPECT_EQ(((int)XoWire::kMaxListRows + 4) / 5, pager->getPageCount());
    EXPECT_EQ(2, (int)pager->getInnerContainer()->getChildrenCount()) << "the first page and the next";
    h.keyArrow(KEY_DOWN);
    h.frame();
    for (int i = 0; i < 32; ++i) {
        h.keyArrow(KEY_RIGHT);
        h.frame();
    }
    EXPECT_EQ("clickButton32", focus().m_ElementFlag.value_or(""));
    EXPECT_EQ(6, pager->getCurrentPage());
    ASSERT_TRUE(focus().getCheckBox());
    EXPECT_LE((int)pager->getInnerContainer()->getChildrenCount(), 3) << "the page in view and one each side";
    EXPECT_LE(pager->getPagesMade(), 2 + 6 * 3);
    EXPECT_TRUE(h.find("clickButton32"));
    EXPECT_FALSE(h.find("clickButton0")) << "the first page is dropped";
    // Back to the first row: its page is built again as the ring reaches it.
    for (int i = 0; i < 32; ++i) {
        h.keyArrow(KEY_LEFT);
        h.frame();
    }
    EXPECT_EQ("clickButton0", focus().m_ElementFlag.value_or(""));
    EXPECT_TRUE(h.find("clickButton0"));
    EXPECT_EQ(0, pager->getCurrentPage());
}

TEST_F(Hall, OkActivatesTheFocusedElementAndBackLeavesForTheHub) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    list(3);
    // The week tab: the week list; the quick-game button: the queue.
    h.keyOk();
    auto week = take(P::MAIN_PLAYER, P::PLAYER_GetTopRecord);
    ASSERT_TRUE(week);
    EXPECT_EQ(2, read<TMessage::PLAYER_GetTopRecord>(*week).timeType);
    EXPECT_EQ(0, h.findAs<XoUICheckBoxGroup>("PallowGodGroup")->getCheckIndex());
    list(3);
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_DOWN);
    h.keyOk();
    EXPECT_TRUE(sends(R, P::ROOM_QuickMatch));
    // On the desktop A and S have no action here.
    h.keyboard(WMType::WM_KEYDOWN, 65);
    h.keyboard(WMType::WM_KEYDOWN, 83);
    h.frame();
    EXPECT_FALSE(sends(R, P::ROOM_QuickMatch));
    EXPECT_EQ(TSceneHallZhanShen::kLayoutName, hubtest::running());
    h.keyBack();
    h.frame();
    EXPECT_EQ("SceneIsland", hubtest::running());
    EXPECT_FALSE(focus().m_Select_Scene_Name.has_value() &&
                 *focus().m_Select_Scene_Name == TSceneHallZhanShen::kLayoutName);
}

// Beyond the rows the arrows reach the rules, the island panel and the top
// bar, and OK presses what they reach: the rules pop-up, the top bar's return.
TEST_F(Hall, OkPressesWhatTheArrowsReachBeyondTheRows) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    list(3);
    pressKeys(h, "DDRO", false);
    EXPECT_TRUE(h.find("CommonRegluation")) << "the rules by OK; focused: " << focus().m_ElementFlag.value_or("");
    pressKeys(h, "B", false);
    EXPECT_EQ(TSceneHallZhanShen::kLayoutName, hubtest::running()) << "back closes the rules alone";
    EXPECT_FALSE(h.find("CommonRegluation"));
    pressKeys(h, "R", false);
    EXPECT_EQ("QmButtonShowPanel", focus().m_ElementFlag.value_or("")) << "right of the rules: the panel's toggle";
    // Up past the tabs to the top bar, then left to its return.
    pressKeys(h, "UUUUUL", false);
    EXPECT_EQ("QmButtonReturn", focus().m_ElementFlag.value_or(""));
    pressKeys(h, "O", false);
    h.frame();
    EXPECT_EQ("SceneIsland", hubtest::running());
}

// The ranking frame's controller registers the queue's handlers as it enters
// and leaves them registered when it goes.
TEST_F(Hall, TheRankingFrameKeepsTheQueueHeard) {
    ASSERT_NO_FATAL_FAILURE(enterHall());
    queue().unregAll();
    XoUIElementPtr frame = createRootElement("SceneHallZhanShen");
    ASSERT_TRUE(frame);
    XoUIElementPtr rect = frame->getChildElement("UI_COMMON_playerRankRect")->shared_from_this();
    rect->removeFromParentAndCleanup(false);
    getRunningFrame()->addChild(rect);
    EXPECT_EQ(6u, queue().processorList.size());
    rect->removeFromParentAndCleanup(true);
    EXPECT_EQ(6u, queue().processorList.size());
}
}  // namespace
