// The mailbox and its pop-ups by the remote's keys alone: the tabs, the rows
// row by row past those in view, ticks and the batch delete, a mail read and
// its attachment collected, a mail composed to a friend from the chooser and
// sent, and back closing the top-most (the chooser, the compose or reader
// pop-up, then the mailbox). The pop-ups are drawn above the mailbox.
#include <gtest/gtest.h>

#include "social/TScenePallowFriendMini.h"
#include "tests/input/TypingSupport.h"
#include "tests/mail/MailSupport.h"

using namespace mailtest;

namespace {
// Each test starts with the mailbox on screen and its first inbox request already taken from the
// scripted server. It then sends keys, takes the request they cause with expect, pushes the reply,
// and checks the ring or the pop-up. That order matters because rows and contents only exist once
// their reply is pushed. The pop-ups are reached through reader() and compose(), whose m_Root is
// null while they are closed.
class MailByRemote : public MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        // An ASSERT that fails in the base set-up returns from that function only, so the failure
        // is looked for here before the mailbox is entered.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(enterMailbox());
    }
    void keys(const std::string& k) { pressKeys(h, k, false); }
    // Walks the ring to the control, presses OK and runs a frame, so that whatever the press
    // opened is there for the next check. If the walk fails, nothing is pressed. A lookup such as
    // inRow may give null, hence the guarded name in the message.
    void pressByKeys(XoUIElement* control) {
        ASSERT_TRUE(arrowTo(h, control)) << (control ? control->getName() : "(none)");
        keys("O");
        h.frame();
    }
    // Ids count from 101 and names from 1, so row 1 has id 102 and the name 寄件人2. The other fields
    // keep the defaults of MailRow: type 1, unread, no attachment.
    std::vector<MailRow> mails(int n) {
        std::vector<MailRow> v;
        for (int i = 0; i < n; ++i) {
            MailRow r;
            r.id = 101 + i;
            r.name = "寄件人" + std::to_string(i + 1);
            v.push_back(r);
        }
        return v;
    }
    // Judged by the element's centre against the table's top and bottom in world coordinates,
    // edges excluded. A row partly cut off still counts while its centre is inside, and a null
    // element or a missing table counts as out of view.
    bool inView(const XoUIElement* e) {
        if (!e || !table()) return false;
        const XoPoint c = centreOf(e), a = table()->convertToWorldSpace({0, 0});
        return c.y > a.y && c.y < a.y + table()->getContentSize().height;
    }
};
}  // namespace

TEST_F(MailByRemote, TheRingOpensOnTheInboxTabAndTheFirstDownGoesIntoTheMailbox) {
    pushInbox(mails(3));
    EXPECT_EQ(h.find("emailTabInbox"), ringMarks()) << "the ring is seen as the mailbox opens";
    keys("D");
    const XoUIElement* bar = h.find("LayerTopInfoStyle2");
    ASSERT_TRUE(bar && ringMarks());
    EXPECT_FALSE(isWithin(ringMarks(), bar)) << "down goes into the mailbox, not up to the top bar";
}

TEST_F(MailByRemote, AMailIsReadAndItsAttachmentCollectedByKeys) {
    std::vector<MailRow> rows = mails(3);
    // List kind 0 with an attachment, together with the content of type 4 and default status 1
    // pushed below, gives a live collect button and no reply button.
    rows[1].type = 0, rows[1].attached = true;
    pushInbox(rows);
    pressByKeys(inRow(1, "ButtonItem"));
    ASSERT_TRUE(reader().m_Root) << "OK on a row opens its mail";
    auto m = server.expect(M, TProtocol::MAIL_GetMailContent);
    ASSERT_TRUE(m) << server.lastError();
    // Row 1 has id 101 + 1 = 102, and the collect request further down must carry the same id.
    EXPECT_EQ(102, m->fields.getInt(0));
    MailContent c;
    c.itemId = {1}, c.icon = {"ui/common/gold.png"}, c.itemNum = {200}, c.type = 4;
    push(c.record());
    h.frame();
    EXPECT_EQ("", drawnOver(reader().m_Root)) << "the reader is drawn above the mailbox";
    EXPECT_EQ(h.find("ButtonAllReceive"), ringMarks()) << "the ring starts on the mail's first button";
    // Four presses each way push against every edge of the reader; a ring that slipped through to
    // the mailbox would no longer lie within the reader's root.
    keys("DDDDLLLLUUUURRRR");
    EXPECT_TRUE(isWithin(ringMarks(), reader().m_Root)) << "the reader takes the arrows";
    pressByKeys(h.find("ButtonAllReceive"));
    m = server.expect(M, TProtocol::MAIL_ReceiveMailGift);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(102, m->fields.getInt(0));
    push(TMessage::MAIL_ReceiveMailGiftOk{.tipMsg = "附件领取成功"});
    h.frame();
    EXPECT_EQ(nullptr, reader().m_Root);
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
}

TEST_F(MailByRemote, BackClosesTheReaderThenLeavesTheMailbox) {
    pushInbox(mails(2));
    pressByKeys(inRow(0, "ButtonItem"));
    ASSERT_TRUE(reader().m_Root);
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetMailContent));
    push(MailContent{}.record());
    keys("B");
    EXPECT_EQ(nullptr, reader().m_Root) << "back closes the reader";
    EXPECT_EQ(TSceneEmail::kLayoutName, running()) << "and only it";
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail)) << "as its close button does, the box is asked again";
    // The list asked for again has to be answered first, because the row that the ring is compared
    // with comes from this reply.
    pushInbox(mails(2));
    h.frame();
    EXPECT_EQ(inRow(0, "ButtonItem"), ringMarks()) << "the ring is back on the row the mail was read from";
    keys("B");
    // Half a second lets the change of scene finish before the running scene is read.
    h.advance(0.5);
    EXPECT_EQ("SceneIsland", running());
}

TEST_F(MailByRemote, AMailIsComposedToAFriendAndSentByKeys) {
    pushInbox(mails(1));
    pressByKeys(h.find("ButtonWrite"));
    ASSERT_TRUE(compose().m_Root);
    EXPECT_EQ("", drawnOver(compose().m_Root)) << "the compose window is drawn above the mailbox";
    EXPECT_EQ(h.find("ButtonFriendsList"), ringMarks()) << "the ring starts on the receiver's chooser";
    pressByKeys(h.find("ButtonFriendsList"));
    auto& chooser = TScenePallowFriendMini::getInstance();
    ASSERT_TRUE(chooser.m_Root);
    ASSERT_TRUE(server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList));
    push(friendList(numberedRows(2), 0));
    h.frame();
    // Back closes the chooser and only it; opened again, its second friend is picked.
    keys("B");
    EXPECT_FALSE(chooser.m_Root);
    ASSERT_TRUE(compose().m_Root);
    pressByKeys(h.find("ButtonFriendsList"));
    // The chooser asks for the friends each time it opens, so the second opening needs its own
    // request taken and its own list pushed.
    ASSERT_TRUE(server.expect(TProtocol::MAIN_FRIEND, TProtocol::FRIEND_GetFriendList));
    push(friendList(numberedRows(2), 0));
    h.frame();
    auto* list = h.findAs<XoUITableContainer>("UITablePallowFriend");
    ASSERT_TRUE(list && list->getCellElement(1));
    EXPECT_EQ(list->getCellElement(0)->getChildElement("UIButtonItemSelect"), ringMarks())
        << "the chooser takes the ring onto its first friend";
    pressByKeys(list->getCellElement(1)->getChildElement("UIButtonItemSelect"));
    EXPECT_FALSE(chooser.m_Root);
    EXPECT_EQ("玩家2", edit("EditName"));
    EXPECT_EQ(h.find("ButtonFriendsList"), ringMarks()) << "closed, the chooser gives the ring back";
    // The text field: OK opens the keyboard.
    ASSERT_TRUE(arrowTo(h, h.find("EditText")));
    keys("O");
    ASSERT_TRUE(typing::keyboard().isOpen()) << "OK on the text field opens the keyboard";
    typing::spell(h, typing::Keys::Remote, "see you");
    typing::done(h, typing::Keys::Remote);
    h.frame();
    pressByKeys(h.find("ButtonSend"));
    auto m = server.expect(M, TProtocol::MAIL_SendMail);
    ASSERT_TRUE(m) << server.lastError();
    // Field 1 holds the picked friend's id, field 2 the name and field 4 the typed text. The id
    // and name are those of the second row, so a pick of the first friend would fail here.
    EXPECT_EQ(5002, m->fields.getInt(1));
    EXPECT_EQ("玩家2", m->fields.getString(2));
    EXPECT_EQ("see you", m->fields.getString(4));
    push(TMessage::MAIL_SendMailOk{});
    h.frame();
    EXPECT_EQ(nullptr, compose().m_Root);
}

TEST_F(MailByRemote, ARepliedMailsComposeIsDrawnAndWalkedAboveTheReader) {
    pushInbox(mails(1));
    pressByKeys(inRow(0, "ButtonItem"));
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetMailContent));
    push(MailContent{}.record());
    h.frame();
    // The rows from mails() have list kind 1, for which the reader shows a live reply button.
    pressByKeys(h.find("ButtonReply"));
    ASSERT_TRUE(compose().m_Root);
    EXPECT_EQ("", drawnOver(compose().m_Root));
    keys("DDRRUU");
    EXPECT_TRUE(isWithin(ringMarks(), compose().m_Root)) << "the compose window over the reader takes the arrows";
    // Two pop-ups are stacked now, and each press of back may take off only the upper one.
    keys("B");
    EXPECT_EQ(nullptr, compose().m_Root);
    EXPECT_TRUE(reader().m_Root) << "back closes the compose window, the reader stays";
    keys("B");
    EXPECT_EQ(nullptr, reader().m_Root);
}

TEST_F(MailByRemote, TheRowsAreWalkedRowByRowTickedAndDeletedByKeys) {
    pushInbox(mails(12));
    ASSERT_TRUE(arrowTo(h, tick(0)));
    // One Down must move the tick column by exactly one row and scroll that row into view. The
    // asserts stop at the first slip, since every later row would then be off as well.
    for (int i = 1; i < 12; ++i) {
        keys("D");
        ASSERT_EQ(tick(i), ringMarks()) << "row " << i;
        ASSERT_TRUE(inView(tick(i))) << "row " << i << " is scrolled into view";
    }
    keys("O");
    EXPECT_TRUE(tick(11)->isChecked());
    // Eleven Ups, for i from 10 to 0, lead from row 11 back to row 0.
    for (int i = 10; i >= 0; --i) keys("U");
    ASSERT_EQ(tick(0), ringMarks());
    keys("O");
    EXPECT_TRUE(tick(0)->isChecked());
    // Down past the last row leaves the list for the buttons under it.
    keys(std::string(12, 'D'));
    // Eleven of the twelve Downs reach row 11, and the twelfth steps out of the list.
    ASSERT_EQ(h.find("ButtonDel"), ringMarks());
    keys("O");
    auto del = server.expect(M, TProtocol::MAIL_DeleteMail);
    ASSERT_TRUE(del) << server.lastError();
    // Rows 0 and 11 are ticked, so the ids are 101 and 101 + 11 = 112. They come in row order
    // although row 11 was ticked first.
    EXPECT_EQ((std::vector<int32_t>{101, 112}), del->fields.getIntList(0).values());
    push(TMessage::MAIL_DeleteMailOk{.tipMsg = "删除成功"});
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
    pushInbox(mails(10));
    h.frame();
    keys("D");
    EXPECT_TRUE(ringMarks() && ringMarks()->getName() == "ButtonDel")
        << "after the delete the walk goes on from where it was, not from the top";
}

TEST_F(MailByRemote, TheOutboxTabAndTickAllAreReachedByKeys) {
    pushInbox(mails(2));
    pressByKeys(h.find("emailTabOutbox"));
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetOutboxMail)) << server.lastError();
    // The rows that tick-all works on come from this reply, so it is pushed before the box is
    // pressed.
    pushOutbox(mails(2));
    EXPECT_EQ(1, box().IsWhatEmail);
    pressByKeys(h.find("checkAll"));
    EXPECT_TRUE(tick(0)->isChecked());
    EXPECT_TRUE(tick(1)->isChecked());
    keys("U");
    ASSERT_EQ(h.find("emailTabInbox"), ringMarks()) << "up from tick-all";
    keys("O");
    EXPECT_EQ(0, box().IsWhatEmail);
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
}
