// The friends screen by the remote's keys alone: the tabs, the list row by
// row past those in view, the card's add and delete, the delete confirmation
// walked inside and closed by back before the screen, and a search typed on
// the on-screen keyboard whose player is added on his card and then deleted.
#include <gtest/gtest.h>

#include "core/screen/TKeyOwners.h"
#include "platform/ui/XoUIButton.h"
#include "platform/ui/XoUITableContainer.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TScenePallowFriend.h"
#include "tests/core/FocusWalkSupport.h"
#include "tests/input/TypingSupport.h"
#include "tests/social/FriendTestSupport.h"

using namespace friendtest;

namespace {
using S = TScenePallowFriend;
constexpr int F = TProtocol::MAIN_FRIEND;

// Driven by the remote's keys alone. The base SetUp has already taken the first friends-list
// request but not answered it, so a test must call reply() before it looks for a row.
class FriendsByRemote : public FriendsScreenFixture {
protected:
    // One letter is one key: U, D, L and R are the arrows, O is OK and B is back.
    void keys(const std::string& k) { pressKeys(h, k, false); }
    // Walks the ring to the control with the arrows and then presses OK, so a control that the
    // arrows can't reach fails the test even if its handler works. A failed ASSERT ends this
    // helper but not the test that called it.
    void pressByKeys(XoUIElement* control) {
        ASSERT_TRUE(arrowTo(h, control)) << (control ? control->getName() : "(none)");
        keys("O");
        h.frame();
    }
    XoUITableContainer* list(const char* name) { return h.findAs<XoUITableContainer>(name); }
    // Null when the table, the row or its button isn't there. Look the button up again after a
    // scroll instead of keeping the pointer, because a long list builds its rows as they come into
    // view.
    XoUIElement* rowButton(const char* table, int i) {
        XoUIElement* row = list(table) ? list(table)->getCellElement(i) : nullptr;
        return row ? row->getChildElement("UIButtonItemSelect") : nullptr;
    }
    // Whether the element lies inside the list's view.
    bool inView(const XoUIElement* e, const char* table) {
        // Judged by the element's centre and by height alone, so a row cut by the edge still
        // counts while its centre is inside. With the table's origin at y 100 and a height of 300,
        // a centre at 399 is in view and one at 400 is not.
        const XoUIElement* t = list(table);
        if (!e || !t) return false;
        const XoPoint c = centreOf(e), a = t->convertToWorldSpace({0, 0});
        const XoSize s = t->getContentSize();
        return c.y > a.y && c.y < a.y + s.height;
    }
};
}  // namespace

TEST_F(FriendsByRemote, TheRingOpensOnTheFriendsTabAndTheFirstDownGoesIntoTheScreen) {
    reply(numberedRows(2), S::TAB_FRIEND);
    EXPECT_EQ(h.find("UICheckBoxFriend"), ringMarks()) << "the ring is seen as the screen opens";
    keys("D");
    const XoUIElement* bar = h.find("LayerTopInfoStyle2");
    // Both must exist first, or the "not within" check below would prove nothing.
    ASSERT_TRUE(bar && ringMarks());
    EXPECT_FALSE(isWithin(ringMarks(), bar)) << "down goes into the screen, not up to the top bar";
}

TEST_F(FriendsByRemote, AnOnlinePlayerIsAddedByKeys) {
    reply(numberedRows(1), S::TAB_FRIEND);
    pressByKeys(h.find("UICheckBoxOnline"));
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetOnlineList)) << server.lastError();
    // Ids from 6001 keep these rows apart from the friends list's 5001, so a leftover row would
    // show in the id that is sent. NOT_FRIEND is what makes the card offer add.
    std::vector<FriendRow> rows = numberedRows(2, TFriendPlayerData::NOT_FRIEND, 6001);
    reply(rows, S::TAB_ONLINE);
    // The second row chosen by the arrows and OK; the card shows add.
    pressByKeys(rowButton("UITablePlayerList", 1));
    // The tag is the row's index from 0, so 1 stands for player 6002.
    EXPECT_EQ(1, S::getInstance().m_PlayerTag);
    pressByKeys(h.find("UIButtonAddFriend"));
    auto m = server.expect(F, TProtocol::FRIEND_AddFriend);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(6002, m->fields.getInt(0));
    // The relation changes on this reply, not on the press, and the row is found by the id it
    // carries.
    push(TMessage::FRIEND_AddFriendOk{.playerId = 6002});
    h.frame();
    EXPECT_EQ(TFriendPlayerData::FRIEND, S::getInstance().m_PlayerData.m_isFirend[1]);
    EXPECT_FALSE(h.find("UIButtonAddFriend")->isVisible()) << "a friend now: add is gone, the ring with it";
    // The control under the ring has just been hidden. The next arrow must still start from its
    // old place and not from the top of the screen.
    keys("U");
    EXPECT_EQ(h.find("UIButtonHead"), ringMarks()) << "the walk goes on from where add was, up to the card's head";
}

TEST_F(FriendsByRemote, AFriendIsDeletedByKeysAndBackClosesTheConfirmationBeforeTheScreen) {
    reply(numberedRows(3), S::TAB_FRIEND);
    pressByKeys(rowButton("UITableFriendList", 1));
    ASSERT_EQ(1, S::getInstance().m_PlayerTag);
    pressByKeys(h.find("UIButtonDelete"));
    XoUIElement* box = h.find("UIContainerDeleteMsgBox");
    ASSERT_TRUE(box && box->isVisible());
    EXPECT_EQ(h.find("UIButtonSure"), ringMarks()) << "the ring goes into the confirmation";
    // Four presses each way, starting at the sure button, try to leave the box on all four sides.
    keys("UUUULLLLDDDDRRRR");
    EXPECT_TRUE(isWithin(ringMarks(), box)) << "the arrows stay inside the open confirmation";
    keys("B");
    EXPECT_FALSE(box->isVisible()) << "back closes the confirmation";
    EXPECT_EQ(S::kLayoutName, running()) << "and only it";
    EXPECT_EQ(h.find("UIButtonDelete"), ringMarks()) << "the walk goes on from delete";
    // Closing by back is a cancel: no request may have gone out.
    EXPECT_TRUE(server.expectNothing());

    // Delete only: the delete choice ticked by keys, then confirm.
    keys("O");
    // OK was pressed without walking first, so the box opens again only if the ring really went
    // back to delete.
    ASSERT_TRUE(box->isVisible());
    pressByKeys(h.find("UICheckBoxDelete"));
    EXPECT_TRUE(h.findAs<XoUICheckBox>("UICheckBoxDelete")->isChecked());
    // No key was pressed on this box. It starts ticked when the confirmation opens, so ticking the
    // other choice must have cleared it.
    EXPECT_FALSE(h.findAs<XoUICheckBox>("UICheckBoxAddBlacklist")->isChecked());
    pressByKeys(h.find("UIButtonSure"));
    auto m = server.expect(F, TProtocol::FRIEND_DeleteFriend);
    ASSERT_TRUE(m) << server.lastError();
    // Ids start at 5001, so row 1 is 5002.
    EXPECT_EQ(5002, m->fields.getInt(0));
    push(TMessage::FRIEND_DeleteFriendOk{.playerId = 5002});
    h.frame();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(2, list("UITableFriendList")->getCellCount());
    // Back now leaves the screen.
    keys("B");
    h.advance(0.5);
    EXPECT_EQ("SceneSample", running());
}

TEST_F(FriendsByRemote, DownWalksTheListRowByRowPastTheRowsInViewAndUpComesBack) {
    reply(numberedRows(30), S::TAB_FRIEND);
    ASSERT_TRUE(arrowTo(h, rowButton("UITableFriendList", 0)));
    // The ring is already on row 0. One press must move it exactly one row, 29 times, with no row
    // skipped at the edge of the view.
    for (int i = 1; i < 30; ++i) {
        keys("D");
        // Looked up after the key, since the row may not have been built until the scroll brought
        // it in.
        XoUIElement* want = rowButton("UITableFriendList", i);
        ASSERT_TRUE(want) << "row " << i << " is built";
        ASSERT_EQ(want, ringMarks()) << "row " << i;
        ASSERT_TRUE(inView(want, "UITableFriendList")) << "row " << i << " is scrolled into view";
    }
    keys("O");
    EXPECT_EQ(29, S::getInstance().m_PlayerTag) << "OK chooses the row the ring is on";
    // The ring is still on row 29 after OK, so the first up must land on row 28.
    for (int i = 28; i >= 0; --i) {
        keys("U");
        ASSERT_EQ(rowButton("UITableFriendList", i), ringMarks()) << "row " << i;
        ASSERT_TRUE(inView(ringMarks(), "UITableFriendList")) << "row " << i;
    }
}

TEST_F(FriendsByRemote, ASearchIsTypedOnTheKeyboardAndSentByKeys) {
    reply(numberedRows(1), S::TAB_FRIEND);
    auto* input = h.findAs<XoUIEditBox>("UIEditBoxInput");
    ASSERT_TRUE(arrowTo(h, input));
    keys("O");
    ASSERT_TRUE(typing::keyboard().isOpen()) << "OK on the search field opens the keyboard";
    // Digits alone go out as an id in field 0, and the name in field 1 stays empty.
    typing::spell(h, typing::Keys::Remote, "5005");
    typing::done(h, typing::Keys::Remote);
    h.frame();
    EXPECT_EQ("5005", input->getText());
    pressByKeys(h.find("UIButtonSearch"));
    auto m = server.expect(F, TProtocol::FRIEND_SearchFriend);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(5005, m->fields.getInt(0));
    EXPECT_EQ("", m->fields.getString(1));
}

TEST_F(FriendsByRemote, TheReturnButtonIsReachedAndLeaves) {
    reply(numberedRows(2), S::TAB_FRIEND);
    pressByKeys(h.find("ScenePallowFriend_Return"));
    h.advance(0.5);
    EXPECT_EQ("SceneSample", running());
}

TEST_F(FriendsByRemote, TheHeadOpensTheProfileCardWhichTakesTheKeysTillBackClosesIt) {
    reply(numberedRows(2), S::TAB_FRIEND);
    pressByKeys(h.find("UIButtonHead"));
    XoUIElement* card = TScenePersonalInfo::getInstance().m_Root;
    ASSERT_TRUE(card) << "OK on the head opens the player's profile card";
    // Holds the card alive after the screen lets go of it, so that its missing parent can still be
    // read below as the sign that it closed.
    XoUIElementPtr keep = card->getSharedPtr();
    EXPECT_EQ(card, TKeyOwners::top());
    keys("DDLLUURR");
    EXPECT_TRUE(isWithin(ringMarks(), card)) << "the arrows walk the card, not the screen under it";
    keys("B");
    h.frame();
    EXPECT_FALSE(keep->getParent()) << "back closes the card";
    EXPECT_EQ(S::kLayoutName, running()) << "and only it";
    EXPECT_EQ(h.find("UIButtonHead"), ringMarks()) << "the ring goes back to the head";
}

TEST_F(FriendsByRemote, APlayerSearchedByNameIsAddedOnHisCardAndThenDeletedWithTheConfirmation) {
    reply(numberedRows(1), S::TAB_FRIEND);
    // The name typed through the on-screen keyboard, the search sent.
    auto* input = h.findAs<XoUIEditBox>("UIEditBoxInput");
    ASSERT_TRUE(arrowTo(h, input));
    keys("O");
    ASSERT_TRUE(typing::keyboard().isOpen());
    // Not a number, so it goes out in the name field.
    typing::spell(h, typing::Keys::Remote, "lao");
    typing::done(h, typing::Keys::Remote);
    h.frame();
    pressByKeys(h.find("UIButtonSearch"));
    auto search = server.expect(F, TProtocol::FRIEND_SearchFriend);
    ASSERT_TRUE(search) << server.lastError();
    EXPECT_EQ("lao", search->fields.getString(1));
    // The reply carries just an id. It opens the card, which then asks for the player's details
    // itself.
    push(TMessage::FRIEND_SearchFriendOk{.playerId = 6001});
    // His card opens over the screen and takes the keys; not a friend yet, it offers add.
    XoUIElement* card = TScenePersonalInfo::getInstance().m_Root;
    ASSERT_TRUE(card);
    XoUIElementPtr keep = card->getSharedPtr();
    h.frame();
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_CheckFriendInfo)) << server.lastError();
    TMessage::FRIEND_CheckFriendInfoOk info{.isFriend = 0, .isOnline = true, .isBattle = false};
    info.serverName = "三区", info.playerId = 6001, info.playerName = "lao", info.playerHeadIcon = 12;
    info.playerLevel = 7;
    server.push(info);
    h.advance(1);  // the ring buttons settle
    EXPECT_EQ(card, TKeyOwners::top());
    // Searched for inside the card, because the friends screen underneath has a button of the same
    // name.
    pressByKeys(findChildElement(card, "UIButtonAddFriend"));
    auto add = server.expect(F, TProtocol::FRIEND_AddFriend);
    ASSERT_TRUE(add) << server.lastError();
    EXPECT_EQ(6001, add->fields.getInt(0));
    push(TMessage::FRIEND_AddFriendOk{.playerId = 6001});
    h.frame();
    // The card stays, add gone; the friends list is asked again; back closes the card.
    ASSERT_TRUE(keep->getParent());
    EXPECT_FALSE(findChildElement(card, "UIButtonAddFriend")->isVisible());
    // A successful add asks for the friends list again. That request stays open until the reply
    // further down brings the new row.
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList)) << server.lastError();
    keys("B");
    h.frame();
    EXPECT_FALSE(keep->getParent()) << "back closes the card";
    ASSERT_EQ(S::kLayoutName, running()) << "and only it";
    // The list as the server would now send it: 5001 first, then the added player as row 1. His
    // other fields keep FriendRow's defaults, which make him a friend.
    std::vector<FriendRow> rows = numberedRows(1);
    FriendRow lao;
    lao.id = 6001, lao.name = "lao";
    rows.push_back(lao);
    reply(rows, S::TAB_FRIEND);
    // Deleted again by keys: his row, delete, the delete choice ticked, confirm.
    pressByKeys(rowButton("UITableFriendList", 1));
    ASSERT_EQ(1, S::getInstance().m_PlayerTag);
    pressByKeys(h.find("UIButtonDelete"));
    ASSERT_TRUE(h.find("UIContainerDeleteMsgBox")->isVisible());
    pressByKeys(h.find("UICheckBoxDelete"));
    pressByKeys(h.find("UIButtonSure"));
    auto del = server.expect(F, TProtocol::FRIEND_DeleteFriend);
    ASSERT_TRUE(del) << server.lastError();
    EXPECT_EQ(6001, del->fields.getInt(0));
    push(TMessage::FRIEND_DeleteFriendOk{.playerId = 6001});
    h.frame();
    // Two rows less the deleted one.
    EXPECT_EQ(1, list("UITableFriendList")->getCellCount());
}
