// The compose pop-up: a receiver chosen in the friend chooser or typed, the
// empty-field alerts, the sent mail, the outbox asked again for a new mail
// written from the outbox, and a reply with its receiver fixed.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "social/TScenePallowFriendMini.h"
#include "tests/input/TypingSupport.h"
#include "tests/mail/MailSupport.h"

using namespace mailtest;

namespace {
// Drives the compose pop-up through its buttons and edit boxes while the test plays the server.
// SetUp enters the mailbox, write opens the pop-up, and chooseFriend answers the chooser's request
// and picks a row. After a press on the send button, sent takes the mail from the server side and
// turns it into one line of text to compare. The tests then push an acceptance or an error and
// check the pop-up, the loading sign and which mail list, if any, is asked for again.
class Compose : public MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is checked here
        // before the mailbox is used.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(enterMailbox());
    }
    // The assertion leaves only this helper. Callers wrap it in ASSERT_NO_FATAL_FAILURE so that
    // the test stops too.
    void write() {
        press("ButtonWrite");
        ASSERT_TRUE(compose().m_Root);
    }
    // Picks friend i of two in the chooser.
    void chooseFriend(int i) {
        press("ButtonFriendsList");
        ASSERT_TRUE(TScenePallowFriendMini::getInstance().m_Root);
        // Opening the chooser asks for the friends. The two rows must be pushed before there is a
        // cell to pick.
        ASSERT_TRUE(server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList));
        push(friendList(numberedRows(2), 0));
        auto* t = h.findAs<XoUITableContainer>("UITablePallowFriend");
        ASSERT_NE(nullptr, t);
        // Calls the button's handler directly, without a touch on the cell.
        ASSERT_TRUE(t->getCellElement(i)->getChildElement("UIButtonItemSelect")->callHandler("onButtonPlayerSelect"));
        h.frame();
    }
    // The sent mail's receiver id and name, mail type and text.
    std::string sent() {
        auto m = server.expect(M, TProtocol::MAIL_SendMail);
        // A text in place of a mail, so the comparison in the test fails with a readable message.
        if (!m) return "(nothing sent)";
        EXPECT_EQ(player().playerId.value_or(-1), m->fields.getInt(0));
        return std::to_string(m->fields.getInt(1)) + " " + m->fields.getString(2) + " " +
               std::to_string(m->fields.getInt(3)) + " " + m->fields.getString(4);
    }
};
}  // namespace

TEST_F(Compose, TheComposeWindowIsDrawnOverEveryElementOfTheMailbox) {
    // One mail in the list, so that its row is among the elements that could cover the window.
    pushInbox({MailRow{}});
    write();
    EXPECT_EQ("", drawnOver(compose().m_Root)) << "mailbox elements drawn over the compose window";
}

// Index 1 is the second friend, with id 5002. An untouched pick sends that id with the name; after
// an edit the id is 0 and the name alone tells who is meant.
TEST_F(Compose, AChosenFriendGoesByIdAndAnEditedNameByName) {
    struct Case {
        const char* what;
        const char* typed;  // over the chosen name; none keeps it
        const char* want;
    } cases[] = {
        {"chosen, left as chosen", nullptr, "5002 玩家2 0 你好"},
        {"chosen, then edited", "玩家2号", "0 玩家2号 0 你好"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(write());
        EXPECT_TRUE(visible("ButtonFriendsList"));
        ASSERT_NO_FATAL_FAILURE(chooseFriend(1));
        EXPECT_EQ(nullptr, TScenePallowFriendMini::getInstance().m_Root) << "a mail's pick closes the chooser";
        EXPECT_EQ("玩家2", edit("EditName"));
        if (c.typed) type("EditName", c.typed);
        type("EditText", "你好");
        press("ButtonSend");
        EXPECT_EQ(c.want, sent());
        // The loading sign stays from the send until the server answers.
        EXPECT_TRUE(loadingShown());
        push(M, TProtocol::MAIL_SendMailOk);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(TClientText::get("tip_sendEmailOK"), tip());
        EXPECT_EQ(nullptr, compose().m_Root);
        EXPECT_TRUE(server.expectNothing()) << "written from the inbox: no list asked";
        h.advance(3);
    }
}

TEST_F(Compose, AMailToAFriendTypedOnTheKeyboardAndThroughTheHostIsSent) {
    ASSERT_NO_FATAL_FAILURE(write());
    ASSERT_NO_FATAL_FAILURE(chooseFriend(1));
    // The two ways of typing go into the same box one after the other, and the second adds to the
    // first.
    typing::typeInto(h, h.findAs<XoUIEditBox>("EditText"), "see you at 8!", typing::Way::Keyboard);
    typing::typeInto(h, h.findAs<XoUIEditBox>("EditText"), " 不见不散", typing::Way::HostText);
    press("ButtonSend");
    EXPECT_EQ("5002 玩家2 0 see you at 8! 不见不散", sent());
}

TEST_F(Compose, EmptyFieldsShowTheirAlertAndSendNothing) {
    ASSERT_NO_FATAL_FAILURE(write());
    press("ButtonSend");
    EXPECT_EQ(TClientText::get("tip_nosender"), boxText("MsgBoxConfirm").value_or("(none)"))
        << "both empty: the name's";
    // The alert is closed before the test types into the field beneath it.
    h.keyOk();
    h.frame();
    type("EditName", "月光女神");
    press("ButtonSend");
    EXPECT_EQ(TClientText::get("tip_noContent"), boxText("MsgBoxConfirm").value_or("(none)"));
    h.keyOk();
    h.frame();
    EXPECT_TRUE(server.expectNothing());
    EXPECT_EQ("月光女神", edit("EditName")) << "the pop-up keeps what was typed";
    type("EditText", " 晚上好 ");
    press("ButtonSend");
    // The two spaces before the text are the separator that sent() puts in and the leading space
    // as typed. The trailing one is kept as well.
    EXPECT_EQ("0 月光女神 0  晚上好 ", sent()) << "typed name, id 0, sent as typed";
}

TEST_F(Compose, ANewMailFromTheOutboxAsksForTheOutboxWhenSentOrClosed) {
    pushInbox({});
    pressTab(1);
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetOutboxMail));
    pushOutbox({});
    ASSERT_NO_FATAL_FAILURE(write());
    // The outbox is asked for again on closing, even though nothing was sent.
    press("sendClose");
    EXPECT_EQ(nullptr, compose().m_Root);
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetOutboxMail)) << "closed without sending";

    ASSERT_NO_FATAL_FAILURE(write());
    type("EditName", "月光女神");
    type("EditText", "你好");
    press("ButtonSend");
    EXPECT_EQ("0 月光女神 0 你好", sent());
    push(M, TProtocol::MAIL_SendMailOk);
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetOutboxMail));
    // The receiver is cleared after sending, so it does not stay behind in the compose scene.
    EXPECT_EQ(0, compose().serviceId);
    EXPECT_EQ("", compose().serviceName);

    // Closing a new mail from the inbox asks nothing.
    pressTab(0);
    // The tab itself asks for the inbox. That request is taken here, so expectNothing below sees
    // only what closing causes.
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
    ASSERT_NO_FATAL_FAILURE(write());
    press("sendClose");
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(Compose, AReplyFixesTheReceiverAndCarriesTheSendersId) {
    pushInbox({MailRow{5, "月光女神", 36, 1, true}});
    ASSERT_NO_FATAL_FAILURE(openRow(0, 5));
    MailContent c;
    // The reply takes its receiver's id from the opened mail's content, so 2002 must come back in
    // the sent mail.
    c.sendId = 2002;
    push(c.record());
    press("ButtonReply");
    ASSERT_TRUE(compose().m_Root);
    EXPECT_TRUE(reader().m_Root) << "the reader stays beneath";
    EXPECT_FALSE(visible("ButtonFriendsList"));
    EXPECT_EQ("月光女神", edit("EditName"));
    // The name cannot be edited in a reply, so it cannot come apart from the id.
    EXPECT_FALSE(h.find("EditName")->isTouchEnabled());
    type("EditText", "好啊");
    press("ButtonSend");
    EXPECT_EQ("2002 月光女神 0 好啊", sent());
    push(M, TProtocol::MAIL_SendMailOk);
    EXPECT_EQ(nullptr, compose().m_Root);
    EXPECT_TRUE(reader().m_Root);
    EXPECT_TRUE(server.expectNothing()) << "a reply asks for no list";
    // Back to 0 once the reply is sent and the pop-up is closed.
    EXPECT_EQ(0, compose().m_type);
}

TEST_F(Compose, ARefusedMailKeepsThePopUpAndItsTexts) {
    ASSERT_NO_FATAL_FAILURE(write());
    type("EditName", "无名氏");
    type("EditText", "你好");
    press("ButtonSend");
    ASSERT_EQ("0 无名氏 0 你好", sent());
    // The error names the request it answers by main and sub id. It ends the loading sign as an
    // acceptance would, but leaves the pop-up open.
    push(TMessage::ERROR_ProtocolError{
        .errorNo = 1, .text = "没有这个玩家", .mainId = M, .subId = TProtocol::MAIL_SendMail});
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("没有这个玩家", tip());
    EXPECT_TRUE(compose().m_Root);
    EXPECT_EQ("你好", edit("EditText"));
}
