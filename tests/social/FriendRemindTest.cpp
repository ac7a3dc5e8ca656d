// The friend-online reminder: held back as it should be, its timing and hold
// on the manual clock, its two rows, the indices renumbered when one leaves
// (the charm's "+1" following its friend), and its three buttons.
#include <gtest/gtest.h>

#include "core/TGlobal.h"
#include "hub/TUIMatch.h"
#include "match/TSceneQuestion.h"
#include "platform/ui/XoUIContainer.h"
#include "platform/ui/XoUILabelTTF.h"
#include "progress/TScenePersonalInfo.h"
#include "social/TProtocolProcessorUIPallowFriendRemind.h"
#include "social/TUIPallowFriendRemind.h"
#include "tests/social/FriendTestSupport.h"

using namespace friendtest;

namespace {
using R = TUIPallowFriendRemind;
constexpr int F = TProtocol::MAIN_FRIEND;

// Raises reminders through the login message the server sends and reads the shared reminder
// object, whose lists hold one entry per reminder shown. Time moves only through the harness, so
// the waits below are exact to within a few frames.
class FriendRemind : public ChatFixture {
protected:
    R& remind() { return R::getInstance(); }
    // Only id, name and membership vary; the fixed head, level and sex let later checks compare
    // against known values.
    void online(int id, const std::string& name = "老朋友", bool vip = false) {
        push(TMessage::ACCOUNT_LoginRemind{.content = "上线了",
                                           .playerId = id,
                                           .playerName = name,
                                           .playerHeadIcon = 36,
                                           .playerLevel = 9,
                                           .playerSex = 1,
                                           .isVip = vip});
    }
    // Reminders are counted from 1 here, as in the tags and in m_clickIndex, while the lists start
    // at 0: reminder 1 is m_Root[0]. Outside 1 to m_index the result is null.
    XoUIElement* element(int k) {
        return k >= 1 && k <= remind().m_index ? remind().m_Root[(size_t)k - 1].get() : nullptr;
    }
    XoUIElement* in(int k, const char* name) { return element(k) ? element(k)->getChildElement(name) : nullptr; }
    // Calls a touch handler on the reminder's background. False can mean that there is no such
    // reminder or that the handler gave false.
    bool press(int k, const char* method) {
        XoUIElement* bg = in(k, "QmImageRemindBg");
        return bg && bg->callHandler(method);
    }
    // Counts reminders by layout name among the frame's children, independently of m_index, so an
    // element left on the frame after its entry was dropped is noticed.
    int onFrame() {
        int n = 0;
        for (auto& c : h.runningFrame()->getChildren()) n += c->getName() == R::kLayoutName;
        return n;
    }
};
}  // namespace

TEST_F(FriendRemind, OneForAFriendNoneForOneselfOrWhileHeldBack) {
    // The player's own login must not raise a reminder.
    online(RoleLogin().playerId);
    EXPECT_EQ(0, remind().m_index);
    online(3003, "老朋友", true);
    ASSERT_EQ(1, remind().m_index);
    EXPECT_EQ(1, onFrame());
    EXPECT_EQ(3003, remind().playerId[0]);
    auto* name = XoUIElement::castTo<XoUILabelTTF>(in(1, "QmLabelPlayerName"));
    ASSERT_NE(nullptr, name);
    EXPECT_EQ("老朋友", name->getText());
    EXPECT_EQ((XoColor{209, 7, 23}), name->getFontColor()) << "a member's name";
    auto* text = XoUIElement::castTo<XoUILabelTTF>(in(1, "QmLabelText"));
    // The message starts with spaces to make room for the name drawn over it: one, plus the number
    // of whole font sizes that fit in the name's width. A name 60 wide at size 20 gives 1 + 3 = 4
    // spaces; an empty name gives 1.
    const int spaces = 1 + (int)(name->getLabelContentSize().width / name->getFontSize());
    EXPECT_EQ(std::string((size_t)spaces, ' ') + "上线了", text->getText());

    // Held back: reminders off, a match on screen, a challenge pop-up open.
    XoUIContainer screen;
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    } cases[] = {
        {"reminders off", [](bool on) { TGlobal::getInstance().m_bIsFriendRemind = !on; }},
        {"a match", [&](bool on) { TSceneQuestion::getInstance().m_Root = on ? &screen : nullptr; }},
        {"a challenge pop-up", [&](bool on) { TUIMatch::getInstance().m_Root = on ? &screen : nullptr; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The condition is lifted again before the count is read. That restores the shared objects
        // and also shows that the reminder does not turn up once the way is free.
        c.set(true);
        online(4004);
        c.set(false);
        EXPECT_EQ(1, remind().m_index) << "dropped, not queued";
    }
    // The same player as in the blocked cases now gets a reminder, so it was the conditions that
    // held it back and not the id.
    online(4004, "");
    ASSERT_EQ(2, remind().m_index);
    EXPECT_EQ(" 上线了", XoUIElement::castTo<XoUILabelTTF>(in(2, "QmLabelText"))->getText())
        << "a name of no width gets one space";
}

TEST_F(FriendRemind, SlidesInStaysThreeSecondsFadesAndLeaves) {
    online(3003);
    XoUIElement* e = element(1);
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(0.5, e->getRelativePosition().x);
    EXPECT_NEAR(0.4, e->getRelativePosition().y, 0.02) << "from 0.4 (two frames in)";
    // The flag stays false during the slide and turns true on arrival; presses count only from
    // then on.
    EXPECT_FALSE(remind().m_touchFlag[0]);
    h.advance(0.15);
    // Fails only if the press was taken and also stopped the slide. The handler may return true as
    // long as the movement goes on.
    EXPECT_FALSE(press(1, "onTouchBegin") && e->getNumberOfRunningActions() == 0)
        << "a press while sliding in is ignored";
    EXPECT_GT(e->getNumberOfRunningActions(), 0u);
    h.advance(0.2);
    EXPECT_TRUE(remind().m_touchFlag[0]);
    EXPECT_EQ((XoPoint{0.5, 0.5}), e->getRelativePosition());
    EXPECT_EQ(255, e->getOpacity());
    // The steps add up to 3.25 seconds: past the slide but still within the three-second stay, so
    // the opacity is full.
    h.advance(2.9);
    EXPECT_EQ(255, e->getOpacity()) << "still staying";
    // At 3.75 seconds the fade is under way, and at 4.25 the reminder is gone from both the list
    // and the frame.
    h.advance(0.5);
    EXPECT_LT(e->getOpacity(), 255) << "fading";
    EXPECT_GT(e->getOpacity(), 0);
    h.advance(0.5);
    EXPECT_EQ(0, remind().m_index);
    EXPECT_EQ(0, onFrame());
}

TEST_F(FriendRemind, APressHoldsItAndTheReleaseStartsTheWaitAgain) {
    online(3003);
    h.advance(0.4 + 3.5);  // arrived and well into the fade
    XoUIElement* e = element(1);
    ASSERT_NE(nullptr, e);
    EXPECT_LT(e->getOpacity(), 255);
    // A press during the fade must stop it and bring back full opacity at once, on the name label
    // as well as on the reminder itself.
    ASSERT_TRUE(press(1, "onTouchBegin"));
    EXPECT_EQ(255, e->getOpacity());
    EXPECT_EQ(255, in(1, "QmLabelPlayerName")->getOpacity());
    h.advance(20);
    EXPECT_EQ(1, remind().m_index) << "held while pressed";
    // The release starts a fresh stay: after 2.9 seconds the opacity is still full, and one second
    // later the fade has ended and the reminder is gone. Had the old wait gone on, it would have
    // left sooner.
    ASSERT_TRUE(press(1, "onTouchEnd"));
    h.advance(2.9);
    EXPECT_EQ(255, e->getOpacity());
    h.advance(1);
    EXPECT_EQ(0, remind().m_index);
}

TEST_F(FriendRemind, ReminderRowsAlternateAndAReleaseWhileSlidingChangesNothing) {
    // Raised one after another with no waiting, so all four are still sliding when the release
    // below arrives.
    for (int id : {3001, 3002, 3003, 3004}) online(id);
    const double heights[] = {0.5, 0.7, 0.5, 0.7};
    h.advance(0.1);
    // The handler still reports true, but the release must neither end the slide nor leave the
    // reminder short of its place; the heights below would show it.
    ASSERT_TRUE(press(1, "onTouchEnd"));  // still sliding: ignored like a press
    h.advance(0.3);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(heights[k - 1], element(k)->getRelativePosition().y) << k;
        // The tag of the message box is the row number: odd reminders are in row 1 at 0.5, even
        // ones in row 2 at 0.7.
        EXPECT_EQ(k % 2 ? 1 : 2, in(k, "QmContainerRemindMsgBox")->getTag()) << k;
    }
    // One counter per row, with two reminders in each.
    EXPECT_EQ((std::array<int, 2>{2, 2}), remind().m_count);
}

TEST_F(FriendRemind, TheCharmIndexFollowsItsReminderWhenAnotherLeaves) {
    for (int id : {3001, 3002, 3003}) online(id);
    h.advance(0.4);
    ASSERT_TRUE(in(3, "QmButtonRemindCharm")->callHandler("onButtonClick"));
    h.frame();
    auto m = server.expect(F, TProtocol::FRIEND_SendCharm);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(3003, m->fields.getInt(0));
    // The index of the reminder whose charm was pressed is remembered until the reply. The reply
    // built below carries no player id, so this index is what ties it to a reminder.
    EXPECT_EQ(3, remind().m_clickIndex);
    // Reminder 1 closes: the charm's reminder is now 2, and the former 2 closes with its own button.
    ASSERT_TRUE(in(1, "QmButtonCloseRemind")->callHandler("onClosePallowFriendRemind"));
    EXPECT_EQ(2, remind().m_index);
    EXPECT_EQ(2, remind().m_clickIndex);
    // The first entry is gone from the id list too; the parallel lists must shrink together or ids
    // and elements would no longer match.
    EXPECT_EQ((std::vector<int>{3002, 3003}), remind().playerId);
    // The button's tag moves with its reminder: the former second reminder now carries 1.
    EXPECT_EQ(1, in(1, "QmButtonCloseRemind")->getTag());
    push(TMessage::FRIEND_SendCharmOk{.given = true, .text = "魅力+1"});
    EXPECT_TRUE(in(2, "QmLabelAtlasAddOne")->isVisible()) << "the +1 on the same friend's reminder";
    EXPECT_FALSE(in(1, "QmLabelAtlasAddOne")->isVisible());
    // The processor is there for one reply only and leaves the list when that reply has been
    // handled.
    EXPECT_TRUE(TProtocolProcessorUIPallowFriendRemind::getInstance().processorList.empty());
    // The "+1" shows for a moment and is hidden again by 0.85 seconds; the second half of the test
    // needs it hidden.
    h.advance(0.85);
    EXPECT_FALSE(in(2, "QmLabelAtlasAddOne")->isVisible());

    // The charm's own reminder leaves: the index is 0 and the +1 is skipped.
    ASSERT_TRUE(in(2, "QmButtonRemindCharm")->callHandler("onButtonClick"));
    h.frame();
    ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_SendCharm));
    ASSERT_TRUE(in(2, "QmButtonCloseRemind")->callHandler("onClosePallowFriendRemind"));
    // 0 means no reminder, as counting starts at 1. Had the index stayed at 2 it would point past
    // the end of the one-entry list.
    EXPECT_EQ(0, remind().m_clickIndex);
    push(TMessage::FRIEND_SendCharmOk{.given = true, .text = "魅力+1"});
    // The reminder that is left belongs to 3002, who got no charm. The reply must still end the
    // loading box.
    EXPECT_FALSE(in(1, "QmLabelAtlasAddOne")->isVisible());
    EXPECT_FALSE(loadingShown());
}

TEST_F(FriendRemind, ACharmRaisesTheCardOnlyWhenItShowsTheSameFriend) {
    online(3003);
    h.advance(0.4);
    XoUIContainer card;
    auto& info = TScenePersonalInfo::getInstance();
    for (int shown : {4004, 3003}) {
        SCOPED_TRACE(shown);
        // Reset in each pass, so the result is exactly 0 or 1 and does not depend on the pass
        // before.
        info.m_PlayerData.charmCount = 0;
        info.m_Root = &card;
        info.m_PlayerId = shown;
        ASSERT_TRUE(in(1, "QmButtonRemindCharm")->callHandler("onButtonClick"));
        h.frame();
        ASSERT_TRUE(server.expect(F, TProtocol::FRIEND_SendCharm));
        push(TMessage::FRIEND_SendCharmOk{.given = true, .text = "魅力+1"});
        // The charm goes to 3003 in both passes; the card's count rises only in the second, where
        // the card shows that same player.
        EXPECT_EQ(shown == 3003 ? 1 : 0, info.m_PlayerData.charmCount);
    }
    // The card is local to this test while the info scene is shared, so the pointer must not
    // outlive it.
    info.m_Root = nullptr;
}

TEST_F(FriendRemind, ChatAndChallengeButtonsActOnTheirFriend) {
    online(3003, "老朋友");
    h.advance(0.4);
    ASSERT_TRUE(in(1, "QmButtonRemindVs")->callHandler("onButtonClick"));
    TUIMatch& popup = TUIMatch::getInstance();
    EXPECT_EQ(TUIMatch::TYPE_REQUESTER, popup.m_MsgType) << "my challenge to the friend";
    // The pop-up is filled from the reminder's own data: id, name and head are those the login
    // message brought.
    EXPECT_EQ(3003, popup.m_PlayerData.playerId);
    EXPECT_EQ("老朋友", popup.m_PlayerData.playerName);
    EXPECT_EQ(36, popup.m_PlayerData.playerHeadIcon);
    XoUIElement* open = popup.m_Root;
    ASSERT_NE(nullptr, open);
    // A second press while the pop-up is open must leave the same root in place and not build
    // another.
    ASSERT_TRUE(in(1, "QmButtonRemindVs")->callHandler("onButtonClick"));
    EXPECT_EQ(open, popup.m_Root) << "one challenge pop-up at a time";
    // The pop-up object is shared, and while it is open new reminders are held back, so it is
    // closed before the test goes on.
    popup.closeMessageBox();
    ASSERT_TRUE(in(1, "QmButtonRemindChat")->callHandler("onButtonClick"));
    h.frame();
    ASSERT_TRUE(chat().m_Root);
    EXPECT_TRUE(chat().m_Root->isVisible());
    // The chat opens on the private channel, not on the one last used by default.
    EXPECT_EQ(TSceneChatSystem::Private, chat().m_iChatTypeIndex);
    EXPECT_EQ(1, remind().m_index) << "the reminder stays and keeps its own timing";
}

TEST_F(FriendRemind, AScreenChangeTakesEveryReminderWithIt) {
    for (int id : {3001, 3002}) online(id);
    ASSERT_EQ(2, remind().m_index);
    // The reminders hang on the old frame, but their lists belong to a shared object that survives
    // the change, so these must be emptied along with it.
    replaceScene("SceneSample", false);
    h.frame();
    h.frame();
    EXPECT_EQ(0, remind().m_index);
    // The row counters have to return to 0 as well; the next reminder then slides into row 1, from
    // 0.4 to 0.5, as the first one ever did.
    EXPECT_EQ((std::array<int, 2>{0, 0}), remind().m_count);
    online(3003);
    EXPECT_NEAR(0.4, element(1)->getRelativePosition().y, 0.02);
    h.advance(0.4);
    EXPECT_DOUBLE_EQ(0.5, element(1)->getRelativePosition().y) << "row 1 again";
}

// Uses a bare harness and no fixture, because ChatFixture would bring a running frame.
TEST(FriendRemindWithoutAFrame, NothingShowsWhileNoFrameRuns) {
    ClientHarness h;
    // Guards the precondition: with a frame running, the null result below would prove nothing.
    ASSERT_EQ(nullptr, getRunningFrame());
    // Called directly, since no server or screen is set up to deliver the login message. The
    // arguments are an ordinary friend's, so the missing frame is the reason for the null.
    EXPECT_EQ(nullptr, R::getInstance().createPallowFriendRemind("上线了", 3003, "老朋友", 36, 9, 1, false));
    EXPECT_EQ(0, R::getInstance().m_index);
    EXPECT_TRUE(R::getInstance().m_Root.empty()) << "nothing is kept for later";
}
