// The earlier friends screen: its entry, each tab and the table its reply
// fills, rows and their status pictures, the row menus and the profile card,
// the menu entries that change a relation, and the search.
#include <gtest/gtest.h>

#include "core/msgbox/TMsgManager.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIEditBox.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TProtocolProcessorSceneFriend.h"
#include "social/TSceneFriend.h"
#include "tests/social/FriendTestSupport.h"

using namespace friendtest;

namespace {
using S = TSceneFriend;
constexpr int F = TProtocol::MAIN_FRIEND;

// Builds an online-players reply as parallel lists: entry i of each list belongs to row i. The
// status vector is read with the same index, so it needs at least as many entries as there are
// rows. Room and mode fields are plain zeros; only the status decides the row's state picture in
// these tests.
TMessage::PLAYER_GetOnlinePlayerOk onlinePlayers(const std::vector<FriendRow>& rows, const std::vector<int>& status) {
    XoVectorInt id, level, sex, room, mode, roomMode, battle;
    XoVectorString name;
    XoVectorBool online;
    for (size_t i = 0; i < rows.size(); ++i) {
        id.push(rows[i].id), name.push(rows[i].name), level.push(rows[i].level), sex.push(rows[i].sex);
        online.push(rows[i].online), room.push(0), mode.push(0), roomMode.push(0), battle.push(status[i]);
    }
    return TMessage::PLAYER_GetOnlinePlayerOk{.playerId = id,
                                              .playerName = name,
                                              .level = level,
                                              .sex = sex,
                                              .online = online,
                                              .roomId = room,
                                              .battleMode = mode,
                                              .roomMode = roomMode,
                                              .battleStatus = battle};
}

// Puts the earlier friends screen on the running frame before each test and drives it by calling
// the layout's handlers by name. Entering the screen sends a friends request, so each test takes
// that request from the server first; otherwise it would still be waiting when later requests are
// checked.
class EarlierFriends : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the setup would go on with a half-built harness.
        if (HasFatalFailure()) return;
        // The chat's channel change is none of this screen's traffic; ignoring it keeps it out of
        // the checks for a certain request or for silence.
        server.ignore(TProtocol::MAIN_CHAT, TProtocol::CHAT_ChangeChannel);
        replaceScene(S::kLayoutName, false);
        h.frame();
        h.frame();
        ASSERT_EQ(S::kLayoutName, running());
    }
    S& screen() { return S::getInstance(); }
    // Gives -1 when the table is not found, so a missing table cannot pass for an empty one, which
    // gives 0.
    int cells(const char* table) {
        auto* t = h.findAs<XoUITableContainer>(table);
        return t ? t->getCellCount() : -1;
    }
    // Null when the table is missing, and also when the row is out of view, since the table holds
    // elements only for rows near the view. A far row has to be brought in with showCellElement
    // first.
    XoUIElement* cell(const char* table, int i) {
        auto* t = h.findAs<XoUITableContainer>(table);
        return t ? t->getCellElement(i) : nullptr;
    }
    // Calls the handler of the button inside the row, so no touch position matters. Unlike call(),
    // it runs no frame afterwards. A failed assertion here leaves only this helper, and the
    // calling test carries on.
    void touchRow(const char* table, int i) {
        ASSERT_NE(nullptr, cell(table, i));
        ASSERT_TRUE(cell(table, i)->getChildElement("UIItemButton")->callHandler("onClickItemButton"));
    }
    // Runs one handler of a named element and then one frame, so that the checks after it see the
    // screen and the server after the handler's work has had a frame to take effect.
    void call(const std::string& element, const std::string& method) {
        XoUIElement* e = h.find(element);
        ASSERT_NE(nullptr, e) << element;
        ASSERT_TRUE(e->callHandler(method)) << method;
        h.frame();
    }
};
}  // namespace

TEST_F(EarlierFriends, EnteringAsksForTheFriendsAndFillsTheFriendTable) {
    // The loading box stands from the entry until the list reply, which takes it away below.
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(visible("UISearchContainer"));
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList)) << server.lastError();
    std::vector<FriendRow> rows = numberedRows(3);
    rows[1].online = false;
    // Row 2 is online and in a match, so it gets the game picture, while row 0 with the same
    // online flag gets the free one. Sex 1 selects the girl picture.
    rows[2].inMatch = true, rows[2].sex = 1;
    // The second argument is the reply's type; 0 sends the rows to the friend table.
    push(friendList(rows, 0));
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(3, cells("UIFriendTable"));
    EXPECT_TRUE(visible("UIFriendTable"));
    EXPECT_FALSE(visible("UIPlayerTable"));
    EXPECT_EQ((std::vector<int>{5001, 5002, 5003}), screen().m_playerID);
    // The id and online lists run parallel to the rows of the reply: index 1 is player 5002, who
    // is offline.
    EXPECT_EQ((std::vector<bool>{true, false, true}), screen().m_isOnline);
    EXPECT_EQ("image/old/ui/friend/friend-player-list.png",
              cell("UIFriendTable", 0)->getChildElement("UIItemBackground")->getFile());
    EXPECT_EQ("image/old/ui/friend/status_free.png",
              cell("UIFriendTable", 0)->getChildElement("UIItemState")->getFile());
    EXPECT_EQ("image/old/ui/friend/friend-player-list_off.png",
              cell("UIFriendTable", 1)->getChildElement("UIItemBackground")->getFile())
        << "an offline row keeps the layout's look";
    // The state picture is checked here on UIItemState_sel, a second element beside UIItemState,
    // so row code that sets only one of the two would fail the test.
    EXPECT_EQ("image/old/ui/friend/status_game.png",
              cell("UIFriendTable", 2)->getChildElement("UIItemState_sel")->getFile());
    EXPECT_EQ("image/old/ui/friend/sex_girl.png", cell("UIFriendTable", 2)->getChildElement("UIItemSex")->getFile());
}

TEST_F(EarlierFriends, LongRepliesBuildOnlyTheRowsInViewAndASecondOneAddsItsRowsUnderTheFirst) {
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList));
    // About the longest list a reply holds (1 MiB), cut to kMaxListRows by the decode.
    const std::vector<FriendRow> rows = numberedRows(20000);
    // Cast to int because the cell count is compared with it and row indices are computed from it.
    const int cut = (int)XoWire::kMaxListRows;
    auto* table = h.findAs<XoUITableContainer>("UIFriendTable");
    ASSERT_NE(nullptr, table);
    push(friendList(rows, 0));
    // The table may take several frames to reach its full count. The loop stops as soon as it does
    // and gives up after 50 frames, leaving the check below to report the failure.
    for (int i = 0; i < 50 && cells("UIFriendTable") != cut; ++i) h.frame();
    EXPECT_EQ(cut, cells("UIFriendTable"));
    // Kept as the measure for the rest of the test: the number of cells built so far, which must
    // depend on the view and not on the length of the list.
    const long long screenful = table->getCellsMade();
    EXPECT_GT(screenful, 0);
    EXPECT_LE(screenful, 40) << "a view of rows and the spares";
    // No tab was touched in between, so nothing clears the table and the rows add up to twice the
    // cut length.
    push(friendList(rows, 0));
    for (int i = 0; i < 50 && cells("UIFriendTable") != 2 * cut; ++i) h.frame();
    EXPECT_EQ(2 * cut, cells("UIFriendTable")) << "the second reply's rows go under the first's";
    EXPECT_EQ(screenful, table->getCellsMade()) << "rows out of view are not built";
    // Far down the list: a row of the second reply, with its index in its reply.
    XoUIElement* row = table->showCellElement(cut + 3904);
    ASSERT_NE(nullptr, row);
    // The tag counts within the reply: row cut + 3904 of the table is row 3904 of the second
    // reply. It is not the position in the table, so code that looks up a player by tag must use
    // the lists of one reply.
    EXPECT_EQ(3904, row->getTag());
    EXPECT_EQ(nullptr, table->getCellElement(0)) << "the first rows are out of view";
    // Jumping down may build some further cells, but nothing like the thousands of rows passed
    // over.
    EXPECT_LE(table->getCellsMade(), 3 * screenful);
}

TEST_F(EarlierFriends, EachTabClearsThePageAndTheReplysTypeChoosesTheTable) {
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList));
    push(friendList(numberedRows(2), 0));
    struct Case {
        const char* tab;
        const char* handler;
        int mainId, request;
        int tabType;
    } cases[] = {{"UITabBlacklist", "onTabBlacklist", F, TProtocol::FRIEND_GetBlackList, 1},
                 {"UITabOnline", "onTabOnlinePlayer", TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetOnlinePlayer, 2},
                 {"UITabFriend", "onTabFriend", F, TProtocol::FRIEND_GetFriendList, 0}};
    // The friend tab comes last, so the loop also ends on it and the replies below arrive while it
    // is shown. Only the first pass starts with filled tables, so it is the one that proves the
    // clearing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        call(c.tab, c.handler);
        EXPECT_EQ(c.tabType, screen().m_tabType);
        EXPECT_EQ(0, cells("UIFriendTable"));
        EXPECT_EQ(0, cells("UIPlayerTable"));
        // The search box belongs to the friend tab alone, type 0.
        EXPECT_EQ(c.tabType == 0, visible("UISearchContainer"));
        ASSERT_TRUE(server.expect(c.mainId, c.request)) << server.lastError();
    }
    // A blacklist reply fills the player table whatever tab shows; another type fills none but keeps its ids.
    push(friendList(numberedRows(2, 2, 7001), 1));
    EXPECT_EQ(2, cells("UIPlayerTable"));
    EXPECT_EQ(0, cells("UIFriendTable"));
    // Type 3 has no table, so the count stays at 2, but the id list is replaced by this reply's
    // single id.
    push(friendList(numberedRows(1, 0, 8001), 3));
    EXPECT_EQ(2, cells("UIPlayerTable"));
    EXPECT_EQ((std::vector<int>{8001}), screen().m_playerID);
    // The online players fill the player table; the friend ids stay.
    push(onlinePlayers(numberedRows(2, 0, 9001), {2, 7}));
    EXPECT_EQ(4, cells("UIPlayerTable"));
    EXPECT_EQ("image/old/ui/friend/status_wait.png",
              cell("UIPlayerTable", 2)->getChildElement("UIItemState")->getFile());
    EXPECT_EQ("image/old/ui/friend/status_off.png", cell("UIPlayerTable", 3)->getChildElement("UIItemState")->getFile())
        << "a status outside 1 to 3 keeps the layout's picture";
    EXPECT_EQ((std::vector<int>{9001, 9002}), screen().m_playerID);
    // Two id lists are kept: the online reply replaces m_playerID, while m_friendID still holds
    // what the last friend-list reply brought.
    EXPECT_EQ((std::vector<int>{8001}), screen().m_friendID);
}

TEST_F(EarlierFriends, RowMenusAndTheirEntries) {
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList));
    std::vector<FriendRow> rows = numberedRows(2);
    rows[1].online = false;
    push(friendList(rows, 0));
    // Row 0 is online and is used for the follow entry; row 1 is offline, where follow is
    // disabled, and is used for the mail entry. Both entries close the menu and shield and send
    // nothing.
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        touchRow("UIFriendTable", i);
        EXPECT_EQ(i, screen().m_currentSelectTag);
        EXPECT_TRUE(visible("UIFriendPopupMenu"));
        EXPECT_TRUE(visible("UIShieldImage"));
        EXPECT_EQ(i == 0, h.find("UIFollowButton")->isTouchEnabled()) << "follow only for an online friend";
        call(i ? "UISendEmailButton" : "UIFollowButton", i ? "onClickSendEmail" : "onClickFollow");
        EXPECT_FALSE(visible("UIFriendPopupMenu"));
        EXPECT_FALSE(visible("UIShieldImage"));
        EXPECT_TRUE(server.expectNothing());
    }
    // The shield closes the menu; talk only closes it.
    touchRow("UIFriendTable", 1);
    call("UIShieldImage", "onShieldTouchEnd");
    EXPECT_FALSE(visible("UIFriendPopupMenu"));
    touchRow("UIFriendTable", 1);
    call("UITalkButton", "onClickTalk");
    EXPECT_FALSE(visible("UIFriendPopupMenu"));
    EXPECT_TRUE(server.expectNothing());
    // Check opens the card.
    touchRow("UIFriendTable", 1);
    call("UICheckButton", "onClickCheck");
    // Row 1 is player 5002, so the tag of the touched row has been turned into the right id.
    EXPECT_EQ(5002, TScenePersonalInfo::getInstance().m_PlayerId);
    // The card asks for that player under its loading box; closed again here, unanswered.
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_CheckFriendInfo)) << server.lastError();
    ASSERT_NE(nullptr, TScenePersonalInfo::getInstance().m_Root);
    // The card's request gets no reply here, so its frame and its loading box are taken down by
    // hand. A box left up would make the loading check after the blacklist move pass without that
    // move raising one.
    TScenePersonalInfo::getInstance().m_Root->removeFromParentAndCleanup(true);
    TMsgManager::getInstance().endLoadding();
    h.frame();
    // Moving to the blacklist asks again for the friends list after the reply.
    touchRow("UIFriendTable", 0);
    call("UIMoveToBlacklistButton", "onClickMoveToBlacklist");
    EXPECT_FALSE(visible("UIFriendPopupMenu"));
    EXPECT_TRUE(loadingShown());
    auto m = server.expect(F, TProtocol::FRIEND_SetBlackList);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(5001, m->fields.getInt(0));
    // The success reply does not edit the table. It makes the screen ask again for the list of the
    // current tab, which is type 0 and so the friends list.
    push(TMessage::FRIEND_SetBlackListOk{.playerId = 5001});
    EXPECT_EQ(0, screen().m_tabType);
    EXPECT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList)) << "the shown tab again";
    // The private-chat reply changes nothing.
    push(F, TProtocol::FRIEND_SetPrivateChatOk);
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(EarlierFriends, TheBlacklistMenuAndTheOnlineCard) {
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList));
    // The tab is changed before the first friends request is answered, so the screen must cope
    // with a request left open.
    call("UITabBlacklist", "onTabBlacklist");
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetBlackList));
    push(friendList(numberedRows(1, 2, 7001), 1));
    // The same row button leads to different menus: on the blacklist tab it opens the blacklist
    // menu.
    touchRow("UIPlayerTable", 0);
    EXPECT_TRUE(visible("UIBlacklistPopupMenu"));
    EXPECT_FALSE(visible("UIFriendPopupMenu"));
    call("UIMoveToFriendButton", "onClickMoveToFriend");
    auto m = server.expect(F, TProtocol::FRIEND_AddFriend);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(7001, m->fields.getInt(0));
    // The refresh follows the current tab again: here the reply leads to a blacklist request, not
    // to a friends request.
    push(TMessage::FRIEND_AddFriendOk{.playerId = 7001});
    EXPECT_TRUE(server.expect(F, TProtocol::FRIEND_GetBlackList));

    call("UITabOnline", "onTabOnlinePlayer");
    ASSERT_TRUE(server.expect(TProtocol::MAIN_PLAYER, TProtocol::PLAYER_GetOnlinePlayer));
    // Changing the tab has cleared the player table, so row 0 is now player 9001 and no longer the
    // blacklisted 7001.
    push(onlinePlayers(numberedRows(1, 0, 9001), {1}));
    // On the online tab a touch opens the card at once, with no menu between.
    touchRow("UIPlayerTable", 0);
    EXPECT_FALSE(visible("UIBlacklistPopupMenu"));
    EXPECT_FALSE(visible("UIFriendPopupMenu"));
    EXPECT_EQ(9001, TScenePersonalInfo::getInstance().m_PlayerId);
    EXPECT_NE(nullptr, TScenePersonalInfo::getInstance().m_Root) << "that player's card on the running frame";
}

TEST_F(EarlierFriends, SearchSendsTheNumberTheTextReadsAsAndTheText) {
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList));
    struct Case {
        const char* input;
        // The id is the whole text read as a number, or 0 if it is not wholly one: "12a" gives 0,
        // not 12. The text itself goes along unchanged in the second field, even when empty.
        int id;
    } cases[] = {{"12345", 12345}, {"abc", 0}, {"", 0}, {"12a", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        h.findAs<XoUIEditBox>("UIEditBox")->setText(c.input);
        call("UISearchButton", "onClickSearchButton");
        EXPECT_TRUE(loadingShown());
        auto m = server.expect(F, TProtocol::FRIEND_SearchFriend);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(c.id, m->fields.getInt(0));
        EXPECT_EQ(c.input, m->fields.getString(1));
    }
    // One reply is enough to show that the card opens for the id the server found, 777, whatever
    // was typed last.
    push(TMessage::FRIEND_SearchFriendOk{.playerId = 777});
    EXPECT_EQ(777, TScenePersonalInfo::getInstance().m_PlayerId);
}
