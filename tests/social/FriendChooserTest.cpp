// The friend chooser: its list with levels, state marks and the empty hint,
// picking a friend for a caller, the check of an ask, closing, and a late
// reply after its owner went away.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "mail/TSceneSendAndDemand.h"
#include "platform/socket/XoWireCodec.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUILabelTTF.h"
#include "platform/ui/XoUITableContainer.h"
#include "social/TProtocolProcessorScenePallowFriendMini.h"
#include "social/TScenePallowFriendMini.h"
#include "tests/social/FriendTestSupport.h"

using namespace friendtest;

namespace {
using M = TScenePallowFriendMini;
constexpr int F = TProtocol::MAIN_FRIEND;

// Opens the chooser for an owner element on the running frame, as a calling screen would, and
// records each pick as one line of text. The chooser is a shared instance that lives from open()
// until a pick, its close button or the owner's removal ends it.
class FriendChooser : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        if (HasFatalFailure()) return;
        owner = std::make_shared<XoUIContainer>();
        owner->setName("ChooserOwner");
        h.runningFrame()->addChild(owner);
    }
    M& chooser() { return M::getInstance(); }
    // True while a reply processor of the chooser is listed; the list has to be empty again once
    // the chooser is gone.
    bool registered() { return !TProtocolProcessorScenePallowFriendMini::getInstance().processorList.empty(); }
    // Opens the chooser and takes its friend-list request, so that later server checks start from
    // nothing. It asserts inside, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop when
    // opening fails.
    void open() {
        ASSERT_TRUE(chooser().createChooseFriend(
            &TSceneChatSystem::getInstance(), owner.get(),
            [this](XoObject* o, int id, const std::string& name, int head, int sex, bool vip, bool isOnline) {
                // Turns the callback's arguments into one comparable line, for example "5002 玩家2
                // 12 1 vip offline": id, name, head, sex, membership and online state.
                picked.push_back(std::to_string(id) + " " + name + " " + std::to_string(head) + " " +
                                 std::to_string(sex) + " " + (vip ? "vip" : "-") + " " +
                                 (isOnline ? "online" : "offline"));
                // The object given when opening must come back unchanged as the callback's first
                // argument.
                EXPECT_EQ(&TSceneChatSystem::getInstance(), o);
            }));
        h.frame();
        ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_GetFriendList)) << server.lastError();
    }
    XoUIElement* row(int i) {
        auto* t = h.findAs<XoUITableContainer>("UITablePallowFriend");
        return t ? t->getCellElement(i) : nullptr;
    }
    // Presses the select button of a row. The row must be in view, because row() is null
    // otherwise.
    void pick(int i) {
        ASSERT_NE(nullptr, row(i));
        ASSERT_TRUE(row(i)->getChildElement("UIButtonItemSelect")->callHandler("onButtonPlayerSelect"));
        h.frame();
    }
    // The fixture keeps its own share of the owner, so the pointer stays valid after the owner is
    // taken off the frame.
    XoUIElementPtr owner;
    std::vector<std::string> picked;
};
}  // namespace

TEST_F(FriendChooser, ListsTheFriendsWithLevelsAndMarks) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(registered());
    EXPECT_TRUE(loadingShown());
    std::vector<FriendRow> rows = numberedRows(3);
    // Levels are padded to two digits: 5 shows as "05", while 100 keeps its three.
    rows[0].level = 5, rows[0].inMatch = true;
    rows[1].level = 100, rows[1].sex = 1;
    // Offline and in a match at once: offline must win, giving the grey background and no match
    // mark.
    rows[2].online = false, rows[2].inMatch = true;
    push(friendList(rows, 0));
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(registered()) << "registered for the chooser's life";
    auto level = [&](int i) {
        return XoUIElement::castTo<XoUILabelAtlasFont>(row(i)->getChildElement("UIAtlasFontItemLevel"))->getText();
    };
    EXPECT_EQ("05", level(0));
    EXPECT_EQ("100", level(1));
    EXPECT_EQ("ui/friend/friend_list.png", row(0)->getChildElement("UIImagePlayerListItemBg")->getFile());
    EXPECT_TRUE(row(0)->getChildElement("UIImageItemState")->isVisible());
    EXPECT_EQ("ui/friend/ico_state_game.png", row(0)->getChildElement("UIImageItemState")->getFile());
    EXPECT_FALSE(row(1)->getChildElement("UIImageItemState")->isVisible());
    EXPECT_EQ("ui/rankings/head_girl_bg.png", row(1)->getChildElement("UIImageItemHeadBackground")->getFile());
    EXPECT_EQ("ui/friend/friend_list_off.png", row(2)->getChildElement("UIImagePlayerListItemBg")->getFile());
    EXPECT_FALSE(row(2)->getChildElement("UIImageItemState")->isVisible()) << "offline: no in-match mark";
    EXPECT_FALSE(visible("noPlayerCont"));
}

TEST_F(FriendChooser, ALongListBuildsOnlyTheRowsInViewAndAFarRowIsPicked) {
    ASSERT_NO_FATAL_FAILURE(open());
    // About the longest list a reply holds (1 MiB), cut to kMaxListRows by the decode.
    push(friendList(numberedRows(20000), 0));
    auto* table = h.findAs<XoUITableContainer>("UITablePallowFriend");
    ASSERT_NE(nullptr, table);
    // Waits up to 50 frames for the rows to appear; the check after the loop reports a list that
    // never came.
    for (int i = 0; i < 50 && table->getCellCount() == 0; ++i) h.frame();
    EXPECT_EQ((int)XoWire::kMaxListRows, table->getCellCount());
    EXPECT_GT(table->getCellsMade(), 0);
    EXPECT_LE(table->getCellsMade(), 40) << "a view of rows and the spares";
    // Row 4000 has no element until the table is scrolled to it, so this must come before the
    // pick.
    ASSERT_NE(nullptr, table->showCellElement(4000));
    ASSERT_NO_FATAL_FAILURE(pick(4000));
    ASSERT_EQ(1u, picked.size());
    // Ids start at 5001 and names at 1, so index 4000 is player 9001, named 玩家4001. Finding the
    // text at position 0 means the line starts with it, and the closing space rules out a longer
    // number.
    EXPECT_EQ(0u, picked[0].find("9001 玩家4001 ")) << picked[0];
}

TEST_F(FriendChooser, AnEmptyListShowsTheHint) {
    ASSERT_NO_FATAL_FAILURE(open());
    push(friendList({}, 0));
    EXPECT_TRUE(visible("noPlayerCont"));
    // Compared with the client's text table and not with a literal, so rewording the hint does not
    // break the test.
    EXPECT_EQ(TClientText::get("Msg_EmptyTipFriend"), label("QmLabelTip"));
    EXPECT_EQ(nullptr, row(0));
}

TEST_F(FriendChooser, APickGoesToTheCallerAndClosesTheChooser) {
    ASSERT_NO_FATAL_FAILURE(open());
    std::vector<FriendRow> rows = numberedRows(2);
    rows[1].online = false, rows[1].sex = 1;
    push(friendList(rows, 0));
    // Row 1 is offline, which does not stop it from being picked.
    pick(1);
    EXPECT_EQ((std::vector<std::string>{"5002 玩家2 12 1 vip offline"}), picked);
    // The pick must leave nothing behind: no root, no layout on the frame and no listed processor.
    EXPECT_EQ(nullptr, chooser().m_Root);
    EXPECT_EQ(nullptr, h.find(M::kLayoutName));
    EXPECT_FALSE(registered());
    EXPECT_TRUE(server.expectNothing()) << "no check for a give or a chat";
}

TEST_F(FriendChooser, AnAskWaitsForTheCheckAndANegativeOneShowsTheText) {
    XoUIContainer demand;
    auto& sd = TSceneSendAndDemand::getInstance();
    for (bool mutual : {true, false}) {
        SCOPED_TRACE(mutual ? "mutual" : "not mutual");
        // A send-and-demand screen that is present and not in send mode is what makes the next
        // pick an ask and so brings the mutual check.
        sd.m_Root = &demand;
        sd.m_isSend = false;
        // The list outlives a pass, so the count of 1 below needs it empty each time.
        picked.clear();
        ASSERT_NO_FATAL_FAILURE(open());
        push(friendList(numberedRows(1), 0));
        pick(0);
        // The caller has its friend already at the pick; the check delays only the closing of the
        // chooser.
        EXPECT_EQ(1u, picked.size());
        auto m = server.expect(F, TProtocol::FRIEND_CheckIsMutualFriend);
        ASSERT_TRUE(m) << server.lastError();
        EXPECT_EQ(5001, m->fields.getInt(0));
        EXPECT_TRUE(chooser().m_Root) << "open until the check's reply";
        // Both passes send the same text, so the missing tip of the mutual pass comes from the
        // flag and not from an empty text.
        push(TMessage::FRIEND_CheckIsMutualFriendOk{.mutual = mutual, .text = "对方不是你的好友"});
        EXPECT_EQ(nullptr, chooser().m_Root);
        EXPECT_EQ(mutual ? "(no tip)" : "对方不是你的好友", boxText("MsgBoxAutoDisappear").value_or("(no tip)"));
        // Gives the self-closing box time to go, so no tip is carried over.
        h.advance(2);
    }
    // The container is local to this test and the scene is shared, so the pointer must be cleared
    // before the test returns, and the send mode put back for the tests that follow.
    sd.m_Root = nullptr;
    sd.m_isSend = true;
}

TEST_F(FriendChooser, TheCloseButtonAndTheOwnersRemovalCloseItAndLateRepliesAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(h.find("UIButtonFriendMiniClose")->callHandler("onCloseChooseFriend"));
    EXPECT_EQ(nullptr, chooser().m_Root);
    EXPECT_FALSE(registered());
    ASSERT_NO_FATAL_FAILURE(open());
    // The second way out: no handler is called, and the chooser has to notice by itself that its
    // owner left.
    owner->removeFromParentAndCleanup(true);
    h.frame();
    EXPECT_EQ(nullptr, chooser().m_Root);
    EXPECT_FALSE(registered());
    // The reply to the second opening arrives with no chooser left. The data size of 0 shows that
    // its two rows were not stored.
    push(friendList(numberedRows(2), 0));
    EXPECT_EQ(0, chooser().m_PlayerData.m_playerDataSize);
    EXPECT_TRUE(picked.empty());
}
