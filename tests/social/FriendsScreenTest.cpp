// The friends screen: each tab and list (the reply's list type decides), the
// card's button rule, search by id and by name, delete with and without the
// blacklist, replies acting on the row of their id, the charm effects, and
// replies that come after the screen closed.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "core/TModuleSwitchs.h"
#include "platform/base/XoRandom.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TProtocolProcessorScenePallowFriend.h"
#include "social/TScenePallowFriend.h"
#include "tests/input/TypingSupport.h"
#include "tests/social/FriendTestSupport.h"

using namespace friendtest;

namespace {
using S = TScenePallowFriend;
constexpr int F = TProtocol::MAIN_FRIEND;
// The order must match the fields of S::Buttons after add (charm, chat, challenge, gift, delete),
// because cardButtons() compares by position. The names are spelled as the layout spells them.
constexpr const char* kActionButtons[] = {"UIButtonCharismatic", "UIButtonPrivateChat", "UIButtonVs", "UIBottonGift",
                                          "UIButtonDelete"};

// Calls the controls' handlers by name instead of walking to them, so these tests check what the
// screen does and not whether a key reaches it. A test starts with the friends list asked for and
// not yet answered, the loading box up and the reply set registered.
class FriendsScreen : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before the scene is touched.
        if (HasFatalFailure()) return;
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        // The scene that back and the return button must lead to.
        saveCurScene("SceneSample");
        replaceScene(S::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_EQ(S::kLayoutName, running());
        // Taken here so that a later expect() for the same request can't be met by this first one.
        ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList)) << server.lastError();
    }
    S& screen() { return S::getInstance(); }
    TProtocolProcessorScenePallowFriend& processor() { return TProtocolProcessorScenePallowFriend::getInstance(); }
    void reply(const std::vector<FriendRow>& rows, int type) { push(friendList(rows, type)); }
    // Runs the handler whether or not the control is visible or enabled; tests that care about
    // that check it separately. The frame afterwards lets the request go out before the caller
    // expects it.
    void call(const std::string& element, const std::string& method) {
        XoUIElement* e = h.find(element);
        ASSERT_NE(nullptr, e) << element;
        ASSERT_TRUE(e->callHandler(method)) << method;
        h.frame();
    }
    // -1 tells a missing table from an empty one, which gives 0.
    int cells(const char* table) {
        auto* t = h.findAs<XoUITableContainer>(table);
        return t ? t->getCellCount() : -1;
    }
    // Add shown, then the five action buttons' touch.
    std::vector<bool> cardButtons() {
        // Add is judged by being shown, the other five by taking touch. An online friend who isn't
        // in a match gives {false, true, true, true, true, true}. A button that isn't found counts
        // as off.
        std::vector<bool> v{visible("UIButtonAddFriend")};
        for (const char* n : kActionButtons) {
            XoUIElement* e = h.find(n);
            v.push_back(e && e->isTouchEnabled());
        }
        return v;
    }
    // Gives "(none)" also for a row that exists in the data but isn't built at the moment.
    std::string rowBg(const char* table, int i) {
        auto* t = h.findAs<XoUITableContainer>(table);
        XoUIElement* row = t ? t->getCellElement(i) : nullptr;
        XoUIElement* bg = row ? row->getChildElement("UIImagePlayerListItemBg") : nullptr;
        return bg ? bg->getFile() : "(none)";
    }
    // The row has to be built already, so a far one needs showCellElement() first. Unlike call(),
    // this runs no frame afterwards.
    void selectRow(const char* table, int i) {
        auto* t = h.findAs<XoUITableContainer>(table);
        XoUIElement* row = t ? t->getCellElement(i) : nullptr;
        ASSERT_NE(nullptr, row);
        ASSERT_TRUE(row->getChildElement("UIButtonItemSelect")->callHandler("onButtonPlayerSelect"));
    }
    // A non-empty list means that the screen's reply handlers are waiting for an answer. A request
    // puts them in, and the first reply or the time-out takes them out.
    bool registered() { return !processor().processorList.empty(); }
};
}  // namespace

TEST_F(FriendsScreen, EnteringShowsTheFriendsListWithTheFirstRowOnTheCard) {
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(registered());
    std::vector<FriendRow> rows = numberedRows(2);
    // One row with a title and one offline, so that the title's brackets and the offline
    // background both show in a single reply.
    rows[0].title = "答题达人";
    rows[1].online = false;
    reply(rows, S::TAB_FRIEND);
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(registered()) << "the first reply of the set unregisters it";
    EXPECT_EQ(2, cells("UITableFriendList"));
    EXPECT_TRUE(visible("UIContainerSearchFriendList"));
    EXPECT_FALSE(visible("UITablePlayerList"));
    EXPECT_TRUE(visible("UICotainerPlayerInfo"));
    EXPECT_EQ(0, screen().m_PlayerTag);
    EXPECT_EQ("ui/friend/friend_list_sel.png", rowBg("UITableFriendList", 0));
    EXPECT_EQ("ui/friend/friend_list_off.png", rowBg("UITableFriendList", 1)) << "offline keeps the layout's look";
    EXPECT_EQ("三区 ID:5001", label("UILabelPlayerID"));
    EXPECT_EQ("玩家1", label("UILabelPlayerName"));
    EXPECT_EQ("[答题达人]", label("UILabelPlayerTitleName"));
    auto* level = h.findAs<XoUILabelAtlasFont>("UIAtlasFontItemLevel");
    ASSERT_NE(nullptr, level);
    // The level is padded to two digits: 7 becomes "07".
    EXPECT_EQ("07", level->getText());

    // The second row; then the selected one again only clicks.
    selectRow("UITableFriendList", 1);
    EXPECT_EQ(1, screen().m_PlayerTag);
    // The selected look wins over the offline one, and the row left behind goes back to the online
    // look.
    EXPECT_EQ("ui/friend/friend_list_sel.png", rowBg("UITableFriendList", 1));
    EXPECT_EQ("ui/friend/friend_list.png", rowBg("UITableFriendList", 0));
    // Without a title the label is empty, not a bare pair of brackets.
    EXPECT_EQ("", label("UILabelPlayerTitleName"));
    selectRow("UITableFriendList", 1);
    EXPECT_EQ(1, screen().m_PlayerTag);
    // Choosing rows works from the data already received and asks the server for nothing.
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(FriendsScreen, EachTabAsksItsListAndTheReplysTypeDecidesWhatShows) {
    reply(numberedRows(1), S::TAB_FRIEND);
    struct Case {
        const char* box;
        const char* handler;
        int request;
        int replyType;  // the type the server answers with
        const char* table;
    } cases[] = {
        {"UICheckBoxBlacklist", "onTabBlacklist", TProtocol::FRIEND_GetBlackList, S::TAB_BLACKLIST,
         "UITablePlayerList"},
        {"UICheckBoxOpponent", "onTabRecentlyOpponent", TProtocol::FRIEND_GetOpponentList, S::TAB_OPPONENT,
         "UITablePlayerList"},
        {"UICheckBoxOnline", "onTabOnlinePlayer", TProtocol::FRIEND_GetOnlineList, S::TAB_ONLINE, "UITablePlayerList"},
        {"UICheckBoxFriend", "onTabPallowFriend", TProtocol::FRIEND_GetFriendList, S::TAB_FRIEND, "UITableFriendList"},
        // The blacklist tab answered with the online list: the online list shows.
        {"UICheckBoxBlacklist", "onTabBlacklist", TProtocol::FRIEND_GetBlackList, S::TAB_ONLINE, "UITablePlayerList"},
        // The online tab answered with the friends list.
        {"UICheckBoxOnline", "onTabOnlinePlayer", TProtocol::FRIEND_GetOnlineList, S::TAB_FRIEND, "UITableFriendList"},
    };
    // The cases run on one screen in this order, so each starts from the list the case before it
    // left. That is what makes the check for the other table's leftover rows mean something.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " answered with type " + std::to_string(c.replyType));
        call(c.box, c.handler);
        ASSERT_TRUE(server.expect(F, c.request)) << server.lastError();
        EXPECT_TRUE(loadingShown());
        // The rows are not friends even when the type is the friends list: the list type picks the
        // table, the relations in the rows do not.
        reply(numberedRows(3, TFriendPlayerData::NOT_FRIEND), c.replyType);
        // The reply's type is kept, not the type of the tab that was pressed.
        EXPECT_EQ(c.replyType, screen().m_PlayerData.m_friendType);
        EXPECT_EQ(3, cells(c.table));
        const bool friends = c.replyType == S::TAB_FRIEND;
        EXPECT_EQ(friends, visible("UIContainerSearchFriendList"));
        EXPECT_EQ(!friends, visible("UITablePlayerList"));
        EXPECT_EQ(friends ? 0 : 3, cells("UITablePlayerList")) << "the other list's rows are gone";
        EXPECT_EQ(friends ? 3 : 0, cells("UITableFriendList"));
    }
}

TEST_F(FriendsScreen, ALongListBuildsOnlyTheRowsInViewAndAFarRowIsChosenAsANearOne) {
    // About the longest list a reply holds (1 MiB), cut to kMaxListRows by the decode.
    reply(numberedRows(20000), S::TAB_FRIEND);
    // The decode's limit, not 20000, is the count to expect. It must lie above 4000 for the far
    // row used below to exist.
    const int cut = (int)XoWire::kMaxListRows;
    // A reply this large may need more than one frame to come in. The loop ends as soon as the
    // count is right, and after 50 frames the check below reports what was reached.
    for (int i = 0; i < 50 && cells("UITableFriendList") != cut; ++i) h.frame();
    EXPECT_EQ(cut, cells("UITableFriendList"));
    auto* table = h.findAs<XoUITableContainer>("UITableFriendList");
    ASSERT_NE(nullptr, table);
    // Guards the upper bound after it, which a count stuck at zero would also meet.
    EXPECT_GT(table->getCellsMade(), 0);
    EXPECT_LE(table->getCellsMade(), 40) << "a view of rows and the spares";
    EXPECT_EQ("ui/friend/friend_list_sel.png", rowBg("UITableFriendList", 0));
    // A row far down, chosen: the card shows its player; the first row, built again, is no longer marked.
    ASSERT_NE(nullptr, table->showCellElement(4000));
    // If the row isn't built, selectRow() fails and returns by itself; the wrapper stops this test
    // as well, before the checks that rely on the choice.
    ASSERT_NO_FATAL_FAILURE(selectRow("UITableFriendList", 4000));
    EXPECT_EQ(4000, screen().m_PlayerTag);
    // Names count from 1 and rows from 0, so row 4000 is 玩家4001.
    EXPECT_EQ("玩家4001", label("UILabelPlayerName"));
    EXPECT_EQ("ui/friend/friend_list_sel.png", rowBg("UITableFriendList", 4000));
    ASSERT_NE(nullptr, table->showCellElement(0));
    // The row was marked when it was last built. Its mark must follow the current choice, not the
    // look an earlier cell had.
    EXPECT_EQ("ui/friend/friend_list.png", rowBg("UITableFriendList", 0));
    // getCellElement() doesn't build a row: one scrolled out of view gives null.
    EXPECT_EQ(nullptr, table->getCellElement(4000));
    ASSERT_NE(nullptr, table->showCellElement(4000));
    EXPECT_EQ("ui/friend/friend_list_sel.png", rowBg("UITableFriendList", 4000)) << "the chosen row, built again";
    // Three jumps across 4000 rows may each build a new view of rows, but not the rows between
    // them.
    EXPECT_LE(table->getCellsMade(), 200);
}

TEST_F(FriendsScreen, AnEmptyListShowsItsTipAndNoCard) {
    struct Case {
        int type;
        const char* key;
    } cases[] = {{S::TAB_FRIEND, "Msg_EmptyTipFriend"},
                 {S::TAB_BLACKLIST, "Msg_EmptyTipBlacklist"},
                 {S::TAB_OPPONENT, "Msg_EmptyTipOpponent"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        reply(numberedRows(1), c.type);
        // The reply above has taken the handlers out, so the list is asked for again before the
        // empty reply. The friends tab serves for all three cases, since the reply's type decides
        // which tip shows.
        call("UICheckBoxFriend", "onTabPallowFriend");
        ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList));
        reply({}, c.type);
        EXPECT_TRUE(visible("noPlayerCont"));
        EXPECT_EQ(TClientText::get(c.key), label("QmLabelTip"));
        EXPECT_FALSE(visible("UICotainerPlayerInfo"));
        EXPECT_EQ(c.type == S::TAB_FRIEND, visible("UIContainerSearchFriendList")) << "the search box stays";
    }
}

TEST_F(FriendsScreen, TheCardsButtonsFollowTheRule) {
    // Code 3 allows nothing, and 2 allows add and delete whatever the player's state. A friend (1)
    // has charm, gift and delete at all times, and code 0 has add and charm. For both 0 and 1,
    // chat needs the player online, and challenge needs him online and not in a match. So a friend
    // who is online in a match loses challenge alone, and one who is offline loses chat as well.
    struct Case {
        int relation;
        bool online, inMatch;
        S::Buttons expected;  // add, charm, chat, challenge, gift, delete
    } cases[] = {
        {3, true, false, {false, false, false, false, false, false}},
        {2, true, false, {true, false, false, false, false, true}},
        {2, false, false, {true, false, false, false, false, true}},
        {1, true, false, {false, true, true, true, true, true}},
        {1, true, true, {false, true, true, false, true, true}},
        {1, false, true, {false, true, false, false, true, true}},
        {0, true, false, {true, true, true, true, false, false}},
        {0, true, true, {true, true, true, false, false, false}},
        {0, false, false, {true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("relation " + std::to_string(c.relation) + (c.online ? " online" : " offline") +
                     (c.inMatch ? " in a match" : ""));
        // The rule is checked by itself first and then through the card, so a failure shows
        // whether the rule or its use on the screen is wrong.
        EXPECT_EQ(c.expected, S::buttonRule(c.relation, c.online, c.inMatch));
        FriendRow r;
        r.relation = c.relation, r.online = c.online, r.inMatch = c.inMatch;
        // A single row is selected as the list arrives, so the card shows it without a click.
        reply({r}, S::TAB_ONLINE);
        const S::Buttons& b = c.expected;
        EXPECT_EQ((std::vector<bool>{b.add, b.charm, b.privateChat, b.challenge, b.gift, b.remove}), cardButtons());
        // Registers the handlers again for the next case's reply.
        call("UICheckBoxFriend", "onTabPallowFriend");
        ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList));
    }
}

TEST_F(FriendsScreen, TheFanSendsEachButtonPastItsPlaceAndBack) {
    // Positions relative to the card, for buttons 1 to 5 from top to bottom. The fan mirrors
    // around y 0.5: the first and last share x 0.85, and their y values add up to 1. A y outside 0
    // to 1 is meant, as a button may swing past the card's edge.
    const XoPoint overshoot[] = {{0.85, 1.0667}, {1.0, 0.7778}, {1.05, 0.5}, {1.0, 0.2222}, {0.85, -0.0667}};
    for (int i = 1; i <= 5; ++i) {
        // The table's values are rounded to four digits, hence the tolerance.
        EXPECT_NEAR(overshoot[i - 1].x, S::fanOvershoot(i).x, 1e-4) << i;
        EXPECT_NEAR(overshoot[i - 1].y, S::fanOvershoot(i).y, 1e-4) << i;
    }
    reply(numberedRows(1), S::TAB_FRIEND);
    XoUIElement* gift = h.find("UIBottonGift");
    ASSERT_NE(nullptr, gift);
    EXPECT_EQ(0, gift->getRelativePosition().x) << "it starts at the card's left middle";
    // 0.2 s and 0.3 s for the movement and 0.05 s to spare. Gift is the fourth button: it rests at
    // (0.9, 0.25), nine tenths of the way from the left middle (0, 0.5) to its overshoot (1.0,
    // 0.2222).
    h.advance(0.2 + 0.3 + 0.05);
    EXPECT_NEAR(0.9, gift->getRelativePosition().x, 1e-6);
    EXPECT_NEAR(0.25, gift->getRelativePosition().y, 1e-6);
}

TEST_F(FriendsScreen, ASearchTypedOnTheKeyboardIsSent) {
    reply(numberedRows(1), S::TAB_FRIEND);
    // Goes through the on-screen keyboard in its desktop way; the next test sets the field's text
    // directly and covers the forms of input.
    typing::typeInto(h, h.findAs<XoUIEditBox>("UIEditBoxInput"), "10086", typing::Way::KeyboardDesktop);
    call("UIButtonSearch", "onButtonSearch");
    auto m = server.expect(F, TProtocol::FRIEND_SearchFriend);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(10086, m->fields.getInt(0));
    EXPECT_EQ("", m->fields.getString(1));
}

TEST_F(FriendsScreen, SearchSendsAnIdOrANameUnderTheScreensOwnBox) {
    reply(numberedRows(1), S::TAB_FRIEND);
    // Text made of digits that fits an int is an id; all else is a name. "-5" and "12a" hold other
    // characters, and 99999999999 is above 2147483647, so all three go out as names with id 0.
    struct Case {
        const char* input;
        int id;
        const char* name;
    } cases[] = {{"", 0, ""},
                 {"12345", 12345, ""},
                 {"abc", 0, "abc"},
                 {"12a", 0, "12a"},
                 {"-5", 0, "-5"},
                 {"99999999999", 0, "99999999999"},
                 {"老朋友", 0, "老朋友"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(std::make_pair(c.id, std::string(c.name)), S::searchFields(c.input));
        h.findAs<XoUIEditBox>("UIEditBoxInput")->setText(c.input);
        // An empty field is sent too, as id 0 with an empty name.
        call("UIButtonSearch", "onButtonSearch");
        auto m = server.expect(F, TProtocol::FRIEND_SearchFriend);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(c.id, m->fields.getInt(0));
        EXPECT_EQ(c.name, m->fields.getString(1));
        EXPECT_TRUE(loadingShown());
        // 777 matches none of the inputs, so the card's player can only have come from the reply.
        push(TMessage::FRIEND_SearchFriendOk{.playerId = 777});
        EXPECT_FALSE(registered());
        EXPECT_EQ(777, TScenePersonalInfo::getInstance().m_PlayerId);
        XoUIElement* card = TScenePersonalInfo::getInstance().m_Root;
        ASSERT_NE(nullptr, card) << "the card of that player is open";
        // The card asks for that player under its own box; refused here, it is closed again.
        h.frame();
        ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_CheckFriendInfo)) << server.lastError();
        // A refusal ends the card's own loading box without filling the card in.
        server.refuse(F, TProtocol::FRIEND_CheckFriendInfo, "x");
        h.frame();
        EXPECT_FALSE(loadingShown());
        // The card would otherwise stay open over the screen into the next case.
        card->removeFromParentAndCleanup(true);
        h.advance(3);  // the refusal's tip fades
    }
    // Unanswered, the screen's own box ends after 10 s with no tip, and the set is unregistered.
    call("UIButtonSearch", "onButtonSearch");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_SearchFriend));
    EXPECT_TRUE(registered());
    // Just past the 10 s limit.
    h.advance(10.2);
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(registered());
    EXPECT_FALSE(h.find("MsgBoxAutoDisappear")) << "no time-out tip";
}

TEST_F(FriendsScreen, DeletingAFriendAsksWithTheBlacklistPreselected) {
    struct Case {
        const char* what;
        int tick;  // 1 blacklist, 2 delete only, 0 neither
        int request;
        int reply;
        const char* tip;
    } cases[] = {
        {"blacklist", 1, TProtocol::FRIEND_SetBlackList, TProtocol::FRIEND_SetBlackListOk, "Msg_SetBlackListOk"},
        {"delete only", 2, TProtocol::FRIEND_DeleteFriend, TProtocol::FRIEND_DeleteFriendOk, "Msg_DeleteFriendOk"},
        {"neither", 0, 0, 0, nullptr},
    };
    // The list is asked for anew in each case, because the one before may have removed a row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        call("UICheckBoxFriend", "onTabPallowFriend");
        ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList));
        reply(numberedRows(3), S::TAB_FRIEND);
        // The middle row, so that sending the first row's id or removing the wrong neighbour would
        // show.
        selectRow("UITableFriendList", 1);
        call("UIButtonDelete", "onButtonDelete");
        EXPECT_TRUE(visible("UIContainerDeleteMsgBox"));
        auto* blacklist = h.findAs<XoUICheckBox>("UICheckBoxAddBlacklist");
        auto* only = h.findAs<XoUICheckBox>("UICheckBoxDelete");
        EXPECT_TRUE(blacklist->isChecked());
        EXPECT_FALSE(only->isChecked());
        EXPECT_TRUE(server.expectNothing()) << "nothing is sent before OK";
        // Both boxes are set directly, which also allows the state with neither ticked.
        blacklist->setCheckIndex(c.tick == 1);
        only->setCheckIndex(c.tick == 2);
        call("UIButtonSure", "onButtonSure");
        // With no choice made, OK sends nothing and leaves the box open; cancel is then what
        // closes it.
        if (!c.request) {
            EXPECT_TRUE(server.expectNothing());
            EXPECT_TRUE(visible("UIContainerDeleteMsgBox"));
            call("UIButtonCancel", "onButtonCancel");
            EXPECT_FALSE(visible("UIContainerDeleteMsgBox"));
            continue;
        }
        auto m = server.expect(F, c.request);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(5002, m->fields.getInt(0));
        // The box closes on the answer, not on the press.
        EXPECT_TRUE(visible("UIContainerDeleteMsgBox")) << "open until the reply";
        if (c.reply == TProtocol::FRIEND_SetBlackListOk)
            push(TMessage::FRIEND_SetBlackListOk{.playerId = 5002});
        else
            push(TMessage::FRIEND_DeleteFriendOk{.playerId = 5002});
        EXPECT_FALSE(visible("UIContainerDeleteMsgBox"));
        EXPECT_EQ(2, cells("UITableFriendList"));
        EXPECT_EQ(2, screen().m_PlayerData.m_playerDataSize);
        // The data shrinks together with the table's rows. If they fell out of step, a later click
        // would act on the wrong player.
        EXPECT_EQ((std::vector<int>{5001, 5003}), screen().m_PlayerData.m_playerId);
        // Row 1 was selected and is gone, so the choice goes back to row 0 and the card is drawn
        // again for 5001.
        EXPECT_EQ(0, screen().m_PlayerTag) << "the first remaining row is selected";
        EXPECT_EQ("玩家1", label("UILabelPlayerName"));
        EXPECT_EQ(TClientText::get(c.tip), boxText("MsgBoxAutoDisappear").value_or("(no tip)"));
        // Lets the tip go, so that the next case can't read this one's text.
        h.advance(2);
    }
}

TEST_F(FriendsScreen, DeletingABlacklistedPlayerSendsAtOnceAndTheLastRowLeavesTheTip) {
    call("UICheckBoxBlacklist", "onTabBlacklist");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetBlackList));
    reply(numberedRows(1, TFriendPlayerData::BLACKLISTED), S::TAB_BLACKLIST);
    // The player is on the blacklist already, so there is nothing to choose: no confirmation
    // opens, and the request goes out without the sure button.
    call("UIButtonDelete", "onButtonDelete");
    EXPECT_FALSE(visible("UIContainerDeleteMsgBox"));
    auto m = server.expect(F, TProtocol::FRIEND_DeleteFriend);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(5001, m->fields.getInt(0));
    push(TMessage::FRIEND_DeleteFriendOk{.playerId = 5001});
    // Removing the last row must leave the same view as an empty reply: the tip and no card.
    EXPECT_EQ(0, cells("UITablePlayerList"));
    EXPECT_TRUE(visible("noPlayerCont"));
    EXPECT_FALSE(visible("UICotainerPlayerInfo"));
}

TEST_F(FriendsScreen, ARelationReplyActsOnTheRowOfItsIdOrOnNone) {
    reply(numberedRows(3), S::TAB_FRIEND);
    // The first row is selected and blacklisted; the reply names the third.
    call("UIButtonDelete", "onButtonDelete");
    call("UIButtonSure", "onButtonSure");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_SetBlackList));
    push(TMessage::FRIEND_SetBlackListOk{.playerId = 5003});
    // 5003 is gone although 5001 was selected. The reply's id decides, not the current choice.
    EXPECT_EQ((std::vector<int>{5001, 5002}), screen().m_PlayerData.m_playerId);
    EXPECT_EQ(2, cells("UITableFriendList"));
    // An id no row has changes nothing.
    call("UIButtonDelete", "onButtonDelete");
    call("UIButtonSure", "onButtonSure");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_SetBlackList));
    push(TMessage::FRIEND_SetBlackListOk{.playerId = 9999});
    EXPECT_EQ((std::vector<int>{5001, 5002}), screen().m_PlayerData.m_playerId);
    // Relation codes are checked as well, since a wrong match could change a code without removing
    // a row.
    EXPECT_EQ((std::vector<int>{1, 1}), screen().m_PlayerData.m_isFirend);
    // The reply still ends the wait, even though it matched no row.
    EXPECT_FALSE(registered());

    // On the opponents list an added player keeps the row: add hides, gift and delete turn on.
    call("UICheckBoxOpponent", "onTabRecentlyOpponent");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetOpponentList));
    reply(numberedRows(2, TFriendPlayerData::NOT_FRIEND), S::TAB_OPPONENT);
    // In the order add, charm, chat, challenge, gift, delete.
    EXPECT_EQ((std::vector<bool>{true, true, true, true, false, false}), cardButtons());
    call("UIButtonAddFriend", "onButtonAddFriend");
    auto m = server.expect(F, TProtocol::FRIEND_AddFriend);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(5001, m->fields.getInt(0));
    push(TMessage::FRIEND_AddFriendOk{.playerId = 5001});
    // This list isn't made of friends alone, so a changed relation rewrites the row's code and
    // removes nothing.
    EXPECT_EQ(2, cells("UITablePlayerList"));
    EXPECT_EQ(TFriendPlayerData::FRIEND, screen().m_PlayerData.m_isFirend[0]);
    EXPECT_EQ((std::vector<bool>{false, true, true, true, true, true}), cardButtons());
    // A reply naming another row of the opponents list changes its code, not the card.
    call("UIButtonDelete", "onButtonDelete");
    call("UIButtonSure", "onButtonSure");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_SetBlackList));
    // The request was for the selected 5001, but the reply names 5002. Just that row's code may
    // change, and the card, still on 5001, must keep a friend's buttons.
    push(TMessage::FRIEND_SetBlackListOk{.playerId = 5002});
    EXPECT_EQ(TFriendPlayerData::BLACKLISTED, screen().m_PlayerData.m_isFirend[1]);
    EXPECT_EQ(TFriendPlayerData::FRIEND, screen().m_PlayerData.m_isFirend[0]);
    EXPECT_EQ((std::vector<bool>{false, true, true, true, true, true}), cardButtons());
}

TEST_F(FriendsScreen, AfterARemovalEachRowKeepsItsOwnVipLevel) {
    // numberedRows() gives the rows VIP levels 1, 2 and 3, so an icon tells which row its level
    // came from.
    reply(numberedRows(3), S::TAB_FRIEND);
    call("UIButtonDelete", "onButtonDelete");
    call("UIButtonSure", "onButtonSure");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_SetBlackList));
    push(TMessage::FRIEND_SetBlackListOk{.playerId = 5001});
    // With 5001 gone, row 0 is 5002 at level 2. If the level list hadn't been shortened along with
    // the ids, level 1's icon would show here.
    EXPECT_EQ("ui/vip/vip-ico2.png", h.find("UIImagePlayerSex")->getFile());
    selectRow("UITableFriendList", 1);
    EXPECT_EQ("ui/vip/vip-ico3.png", h.find("UIImagePlayerSex")->getFile());
    EXPECT_TRUE(visible("QmContainerVipFrame"));
    // With the membership switch off a member shows the sex icon and no frame.
    TModuleSwitchs::getInstance().vipOpen = false;
    // Moves to the other row on purpose: clicking the selected one doesn't draw the card again.
    selectRow("UITableFriendList", 0);
    EXPECT_FALSE(visible("QmContainerVipFrame"));
    EXPECT_EQ("ui/player/player_frame/frame_boy_ico.png", h.find("UIImagePlayerSex")->getFile());
    TModuleSwitchs::getInstance().vipOpen = true;
}

TEST_F(FriendsScreen, TwoCharmsInARowNeverShowTheSameFace) {
    reply(numberedRows(1), S::TAB_FRIEND);
    // The first charm takes 2. The second draws 2 and 2 again, refuses both as the face just
    // shown, and takes 4. The 1 is left over: a refused charm that still drew a face would show
    // it.
    std::vector<int> draws = {2, 2, 2, 4, 1};
    size_t next = 0;
    // The lambda refers to this test's local variables, so the source is set back to null before
    // they go out of scope.
    XoRandom::getInstance().setSource([&](int lo, int hi) {
        EXPECT_EQ(1, lo);
        EXPECT_EQ(4, hi);
        // Starts over at the end of the list, so extra draws can't read past it.
        return draws[next++ % draws.size()];
    });
    for (int expected : {2, 4}) {
        call("UIButtonCharismatic", "onButtonCharismatic");
        auto m = server.expect(F, TProtocol::FRIEND_SendCharm);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(5001, m->fields.getInt(0));
        push(TMessage::FRIEND_SendCharmOk{.given = true, .text = "魅力+1"});
        EXPECT_EQ(expected, screen().m_preFaceId);
        // One face at a time; the earlier one must be gone.
        EXPECT_EQ(1u, h.find("QmContainerFace")->getChildren().size());
        EXPECT_TRUE(visible("QmLabelAtlasAddOne"));
        h.advance(0.85);
        EXPECT_FALSE(visible("QmLabelAtlasAddOne")) << "the +1 hides after 0.8 s";
        h.advance(3);
        EXPECT_TRUE(h.find("QmContainerFace")->getChildren().empty()) << "the face is removed";
    }
    // A refused charm: the text only.
    call("UIButtonCharismatic", "onButtonCharismatic");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_SendCharm));
    push(TMessage::FRIEND_SendCharmOk{.given = false, .text = "今天已赠送过"});
    // A refusal must not touch the remembered face, or the next charm would be compared with one
    // that was never shown.
    EXPECT_EQ(4, screen().m_preFaceId);
    EXPECT_TRUE(h.find("QmContainerFace")->getChildren().empty());
    EXPECT_FALSE(visible("QmLabelAtlasAddOne"));
    XoRandom::getInstance().setSource(nullptr);
}

TEST_F(FriendsScreen, RepliesAfterTheScreenClosedChangeNothing) {
    reply(numberedRows(2), S::TAB_FRIEND);
    // Leaves two requests unanswered, a list and a charm, so the handlers are still registered
    // when the screen goes.
    call("UICheckBoxBlacklist", "onTabBlacklist");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetBlackList));
    call("UIButtonCharismatic", "onButtonCharismatic");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_SendCharm));
    EXPECT_TRUE(registered());
    call("ScenePallowFriend_Return", "onButtonReturn");
    h.frame();
    ASSERT_EQ("SceneSample", running());
    // A null root marks the screen as closed, while the object itself and its data can still be
    // read through getInstance().
    EXPECT_EQ(nullptr, screen().m_Root);
    // The late list, relation and charm replies reach the processor and change nothing.
    reply(numberedRows(5, TFriendPlayerData::BLACKLISTED, 7001), S::TAB_BLACKLIST);
    push(TMessage::FRIEND_DeleteFriendOk{.playerId = 5001});
    push(TMessage::FRIEND_SendCharmOk{.given = true, .text = "魅力+1"});
    // The last list received while the screen was open stays as it was, and the rows from 7001
    // must not replace it.
    EXPECT_EQ((std::vector<int>{5001, 5002}), screen().m_PlayerData.m_playerId);
    EXPECT_EQ(S::TAB_FRIEND, screen().m_PlayerData.m_friendType);
    // -1 means that no face has been shown.
    EXPECT_EQ(-1, screen().m_preFaceId);
    EXPECT_FALSE(registered());
    EXPECT_FALSE(loadingShown());
}

TEST_F(FriendsScreen, BackClosesTheDeleteConfirmationThenLeaves) {
    reply(numberedRows(1), S::TAB_FRIEND);
    call("UIButtonDelete", "onButtonDelete");
    ASSERT_TRUE(visible("UIContainerDeleteMsgBox"));
    h.keyBack();
    h.frame();
    EXPECT_FALSE(visible("UIContainerDeleteMsgBox"));
    EXPECT_EQ(S::kLayoutName, running());
    // An arrow press must neither leave the screen nor change the scene.
    h.keyArrow(KEY_LEFT);
    EXPECT_EQ(S::kLayoutName, running()) << "the arrows do nothing";
    h.keyBack();
    h.frame();
    EXPECT_EQ("SceneSample", running()) << "back to the screen it came from";
}

TEST_F(FriendsScreen, AListReplyWithShortListsGivesEveryRowItsOwnEntriesOrEmptyOnes) {
    // Three ids, but one name, two levels and no VIP levels.
    push(TMessage::FRIEND_GetFriendListOk{.serverName = {"三区", "三区", "三区"},
                                          .playerId = {5001, 5002, 5003},
                                          .playerName = {"只有一个"},
                                          .playerHeadIcon = {12, 12, 12},
                                          .playerLevel = {5, 6},
                                          .playerSex = {0, 1, 0},
                                          .playerTitle = {"", "", ""},
                                          .onlineStatus = {true, true, false},
                                          .battleStatus = {false, false, false},
                                          .isFirend = {1, 1, 1},
                                          .friendType = 0,
                                          .isVip = {true, true, true},
                                          .vipLevel = {}});
    // A reference to the screen's live data, read after the reply was taken in.
    const TFriendPlayerData& d = screen().m_PlayerData;
    ASSERT_EQ(3, d.m_playerDataSize);
    // The id list sets the row count, and the others are brought to that length so that one index
    // fits them all.
    for (size_t n : {d.m_serverName.size(), d.m_playerName.size(), d.m_playerLevel.size(), d.m_vipLevel.size(),
                     d.m_isVip.size(), d.m_isFirend.size()})
        EXPECT_EQ(3u, n);
    // Entries present stay at their own index and the gaps are filled at the end: an empty string
    // for a name, 0 for a level.
    EXPECT_EQ((std::vector<std::string>{"只有一个", "", ""}), d.m_playerName);
    EXPECT_EQ((std::vector<int>{5, 6, 0}), d.m_playerLevel);
    EXPECT_EQ(3, cells("UITableFriendList"));
    // The last row has neither a name nor a level of its own, so drawing its card reads the
    // filled-in entries.
    selectRow("UITableFriendList", 2);
    EXPECT_EQ("", label("UILabelPlayerName"));
}
