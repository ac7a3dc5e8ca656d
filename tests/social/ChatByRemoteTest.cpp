// The chat window and the friend chooser over it by the remote's keys alone:
// the arrows walk over what the window shows, OK presses and types, back
// closes the top-most (the type chooser, the friend chooser, then the window).
#include <gtest/gtest.h>

#include "platform/ui/XoUITableContainer.h"
#include "social/TScenePallowFriendMini.h"
#include "tests/core/FocusWalkSupport.h"
#include "tests/input/TypingSupport.h"
#include "tests/social/FriendTestSupport.h"

using namespace friendtest;

namespace {
using T = TSceneChatSystem;

class ChatByRemote : public ChatFixture {
protected:
    void open(int type) {
        chat().showChatWindow(type);
        h.advance(0.5);
    }
    void keys(const std::string& k) { pressKeys(h, k, false); }
    // Walks to the control and presses OK on it.
    void pressByKeys(XoUIElement* control) {
        ASSERT_TRUE(arrowTo(h, control)) << (control ? control->getName() : "(none)");
        keys("O");
        h.frame();
    }
    // Walks to the composer, opens the keyboard with OK and types the line.
    void typeByKeys(const std::string& text) {
        // Down to the window's bottom row first, then along it.
        ASSERT_TRUE(arrowTo(h, inWindow("SceneChatSystem_ChatType")));
        ASSERT_TRUE(arrowTo(h, input()));
        keys("O");
        ASSERT_TRUE(typing::keyboard().isOpen()) << "OK on the composer opens the keyboard";
        typing::spell(h, typing::Keys::Remote, text);
        typing::done(h, typing::Keys::Remote);
        h.frame();
    }
    std::optional<ScriptedMessage> sentLine() {
        h.frame();
        return server.expect(TProtocol::MAIN_CHAT, TProtocol::CHAT_SendMessage);
    }
};
}  // namespace

TEST_F(ChatByRemote, AWorldLineIsTypedAndSentByKeys) {
    open(T::Current);
    // The channel tabs: the world tab by the arrows and OK.
    pressByKeys(inWindow("SceneChatSystem_ChatMenu0"));
    EXPECT_EQ(T::World, chat().m_iChatTypeIndex);
    typeByKeys("hi all");
    EXPECT_EQ("hi all", input()->getText());
    pressByKeys(inWindow("SceneChatSystem_SendContent"));
    auto m = sentLine();
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(0, m->fields.getInt(0));
    EXPECT_EQ("hi all", m->fields.getString(3));
}

TEST_F(ChatByRemote, TheTypeChooserIsWalkedInsideAndBackClosesItBeforeTheWindow) {
    open(T::World);
    pressByKeys(inWindow("SceneChatSystem_ChatType"));
    XoUIElement* chooser = inWindow("SceneChatSystem_ChooseTypeContainer");
    ASSERT_TRUE(chooser && chooser->isVisible());
    // The walk stays inside the open chooser: the current type, down to it, OK.
    ASSERT_TRUE(arrowTo(h, inWindow("SceneChatSystem_ChooseType3")));
    keys("UUUUUUDDDDDDDD");
    EXPECT_TRUE(isWithin(ringMarks(), chooser)) << "the arrows do not leave the open chooser";
    keys("B");
    EXPECT_FALSE(chooser->isVisible()) << "back closes the chooser";
    EXPECT_TRUE(chat().m_Root->isVisible()) << "and only it";
    pressByKeys(inWindow("SceneChatSystem_ChatType"));
    ASSERT_TRUE(arrowTo(h, inWindow("SceneChatSystem_ChooseType3")));
    keys("O");
    EXPECT_EQ(T::Current, chat().m_iChatTypeIndex);
    EXPECT_TRUE(chooser->isVisible()) << "a pick switches the type with the chooser left open";
    keys("B");
    EXPECT_FALSE(chooser->isVisible());
    keys("B");
    h.advance(0.5);
    EXPECT_FALSE(chat().m_Root->isVisible() && chat().m_Root->getParent()) << "back closes the window";
}

TEST_F(ChatByRemote, APrivatePartnerIsChosenAndALineSentByKeys) {
    open(T::World);
    pressByKeys(inWindow("SceneChatSystem_ChatMenu2"));
    ASSERT_EQ(T::Private, chat().m_iChatTypeIndex);
    pressByKeys(inWindow("SceneChatSystem_PrivateAdd"));
    auto& mini = TScenePallowFriendMini::getInstance();
    ASSERT_TRUE(mini.m_Root) << "add opens the friend chooser";
    ASSERT_TRUE(server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList));
    FriendRow a, b;
    b.id = 4004, b.name = "乙";
    push(friendList({a, b}, 0));
    h.frame();
    auto* table = XoUIElement::castTo<XoUITableContainer>(inWindow("UITablePallowFriend"));
    ASSERT_TRUE(table && table->getCellElement(1));
    // The chooser takes the keys: its second row's pick, by the arrows.
    pressByKeys(table->getCellElement(1)->getChildElement("UIButtonItemSelect"));
    EXPECT_FALSE(mini.m_Root) << "closed after the pick";
    auto& d = chat().m_PrivateDetail;
    ASSERT_EQ(1, d.count);
    ASSERT_EQ(0, d.nowIndex);
    typeByKeys("zai ma");
    pressByKeys(inWindow("SceneChatSystem_SendContent"));
    auto m = sentLine();
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(4, m->fields.getInt(0));
    EXPECT_EQ("乙", m->fields.getString(2));
    EXPECT_EQ("zai ma", m->fields.getString(3));
    // The partner menu: a second partner, then the first picked by the arrows and deleted.
    chat().addPrivateBack(5005, "丙", 12, 0, false);
    chat().selectPrivatePeopleByIdx(1);
    h.frame();
    pressByKeys(inWindow("SceneChatSystem_PrivateMenuCell0"));
    EXPECT_EQ(0, d.nowIndex);
    pressByKeys(inWindow("SceneChatSystem_PrivateDel"));
    if (boxText("MsgBoxConfirmCancel")) keys("LO");
    EXPECT_EQ(1, d.count);
}

TEST_F(ChatByRemote, BackClosesTheFriendChooserThenTheWindow) {
    open(T::Private);
    pressByKeys(inWindow("SceneChatSystem_PrivateAdd"));
    auto& mini = TScenePallowFriendMini::getInstance();
    ASSERT_TRUE(mini.m_Root);
    keys("B");
    EXPECT_FALSE(mini.m_Root) << "back closes the chooser";
    EXPECT_TRUE(chat().m_Root->isVisible());
    keys("B");
    h.advance(0.5);
    EXPECT_FALSE(chat().m_Root->isVisible() && chat().m_Root->getParent());
}
