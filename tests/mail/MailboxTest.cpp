// The mailbox: both boxes' lists and their empty states, tabs, a late list
// for the other box, select all, deleting several, the scroll position kept
// across the reader, and pushes that leave it alone.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "mail/TProtocolProcessorEmail.h"
#include "tests/mail/MailSupport.h"

using namespace mailtest;

namespace {
// The tests press tabs, ticks and buttons, push list replies and check the rows along with the
// state the mailbox keeps between them: the box shown, the row count, the ticked ids and the
// scroll position saved when a mail is opened. The set-up takes the entry's inbox request but
// leaves it unanswered, so each test pushes its own first list.
class Mailbox : public MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(enterMailbox());
    }
    // Ids 11 and 12 are unread and 13 is read, which gives the unread count "(2)". Only 11 has an
    // attachment, and its type 0 gives it the system icon, so the three rows differ in both
    // pictures.
    std::vector<MailRow> three() {
        MailRow sys{11, "系统", -1, 0, false, true, "见面礼", 30};
        MailRow ask{12, "答题小能手", 35, 5, false, false, "索要幸运草", 6};
        MailRow hello{13, "月光女神", 36, 1, true, false, "一起答题吗", 2};
        return {sys, ask, hello};
    }
};
}  // namespace

TEST_F(Mailbox, EntryAsksForTheInboxWithoutALoadingBoxAndRegistersWhileOpen) {
    EXPECT_FALSE(loadingShown());
    EXPECT_FALSE(TProtocolProcessorEmail::getInstance().processorList.empty());
    EXPECT_EQ(0, box().IsWhatEmail);
    replaceScene("SceneSample", false);
    h.frame();
    // The processor list is filled while the mailbox is open and emptied when another scene
    // replaces it.
    EXPECT_TRUE(TProtocolProcessorEmail::getInstance().processorList.empty());
    EXPECT_EQ(nullptr, box().m_Root);
}

TEST_F(Mailbox, TheInboxListsItsRowsAndCountsTheUnread) {
    pushInbox(three(), 9);  // the trailing count is not relied on
    ASSERT_EQ(3, rows());
    // The count follows the three rows received, not the 9 sent with them.
    EXPECT_EQ(3, box().tcount);
    struct Row {
        const char* read;
        const char* icon;
        const char* name;
        const char* days;
    } want[] = {
        {"ui/mail/mail_notread_add.png", "ui/mail/sys_headIcon.png", "系统", "还有30天"},
        {"ui/mail/mail_notread.png", "headIcon/headIcon35.png", "答题小能手", "还有6天"},
        {"ui/mail/mail_read.png", "headIcon/headIcon36.png", "月光女神", "还有2天"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(want[i].read, inRow(i, "MailRead")->getFile());
        EXPECT_EQ(want[i].icon, inRow(i, "iconImg")->getFile());
        EXPECT_EQ(want[i].name, rowLabel(i, "ShowName"));
        EXPECT_EQ(want[i].days, rowLabel(i, "ShowOverTime"));
        // The button's tag is the row index plus one, while the row itself is tagged with the
        // plain index: row 0 has 1 and 0. Code that finds a mail from a tag must know which of the
        // two it holds.
        EXPECT_EQ(i + 1, inRow(i, "ButtonItem")->getTag());
        EXPECT_EQ(i, row(i)->getTag());
    }
    EXPECT_EQ("索要幸运草", rowLabel(1, "ShowContent"));
    EXPECT_EQ("(2)", label("systemCount"));
    EXPECT_FALSE(visible("noEmailIcon"));
    EXPECT_TRUE(visible("ButtonDel"));
    // The write button stands here beside the delete button; in the empty state, where the delete
    // button is hidden, it moves to 0.513425.
    EXPECT_DOUBLE_EQ(0.7, h.find("ButtonWrite")->getRelativePosition().x);
    EXPECT_TRUE(h.find("checkAll")->isTouchEnabled());
}

TEST_F(Mailbox, AnEmptyOutboxAfterAFullInboxShowsTheEmptyStateAndKeepsTheUnreadCount) {
    pushInbox(three());
    pressTab(1);
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetOutboxMail)) << server.lastError();
    // The rows go before the reply comes, so no inbox mail is left standing under the outbox tab
    // meanwhile.
    EXPECT_EQ(0, rows()) << "emptied at the press";
    EXPECT_EQ(TClientText::get("txt_receiver"), label("emailFromTxt"));
    pushOutbox({});
    // The number belongs to the inbox, so an outbox reply must not set it to zero.
    EXPECT_EQ("(2)", label("systemCount"));
    EXPECT_TRUE(visible("noEmailIcon"));
    EXPECT_TRUE(visible("noEmailTxt"));
    EXPECT_FALSE(visible("ButtonDel"));
    EXPECT_DOUBLE_EQ(0.513425, h.find("ButtonWrite")->getRelativePosition().x);
    EXPECT_FALSE(h.find("checkAll")->isTouchEnabled());

    // A late inbox list while the outbox shows is ignored.
    pushInbox(three());
    EXPECT_EQ(0, rows());
    pressTab(1);
    EXPECT_TRUE(server.expectNothing()) << "the shown tab again does nothing";

    pushOutbox({MailRow{21, "月光女神", 36, 0, true, true, "礼物", 5}});
    ASSERT_EQ(1, rows());
    // The outbox reply has no read flags, and its row takes the read picture, here the one with an
    // attachment.
    EXPECT_EQ("ui/mail/mail_read_add.png", inRow(0, "MailRead")->getFile());
    EXPECT_EQ("headIcon/headIcon36.png", inRow(0, "iconImg")->getFile()) << "no system look in the outbox";
}

TEST_F(Mailbox, AnEmptyInboxShowsZeroAndTheFirstInboxTabPressLoadsItAgain) {
    pushInbox({}, 4);
    EXPECT_EQ("(0)", label("systemCount"));
    EXPECT_TRUE(visible("noEmailIcon"));
    EXPECT_FALSE(visible("ButtonDel"));
    // IsWhatEmail is already 0 at entry, but the check for a repeated press goes by the tab last
    // pressed, so this first press still sends.
    pressTab(0);
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail)) << "the tab pressed last is not set at entry";
    pressTab(0);
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(Mailbox, SelectAllTicksEveryRowAndASecondPressClearsThem) {
    pushInbox(three());
    touchBox(h.findAs<XoUICheckBox>("checkAll"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tick(i)->isChecked()) << i;
    touchBox(h.findAs<XoUICheckBox>("checkAll"));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tick(i)->isChecked()) << i;
    touchBox(h.findAs<XoUICheckBox>("checkAll"));
    // This reply arrives while everything is ticked. If the toggle kept its state across the
    // reply, the next press would clear the new rows.
    pushInbox(three());
    touchBox(h.findAs<XoUICheckBox>("checkAll"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(tick(i)->isChecked()) << "a list reply makes the next press tick";
}

TEST_F(Mailbox, DeletingSeveralSendsTheTickedIdsAndAsksForTheBoxAgain) {
    pushInbox(three());
    press("ButtonDel");
    EXPECT_EQ(TClientText::get("tip_noDelete"), tip());
    EXPECT_TRUE(server.expectNothing()) << "nothing ticked: nothing sent";
    // The first tip has to be gone before the delete's own tip is read.
    h.advance(3);

    touchBox(tick(0));
    touchBox(tick(2));
    press("ButtonDel");
    auto del = server.expect(M, TProtocol::MAIL_DeleteMail);
    ASSERT_TRUE(del) << server.lastError();
    // Rows 0 and 2 are ticked, so id 12 between them must be left out.
    EXPECT_EQ((std::vector<int32_t>{11, 13}), del->fields.getIntList(0).values());
    EXPECT_TRUE(loadingShown());

    push(TMessage::MAIL_DeleteMailOk{.tipMsg = "删除成功"});
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("删除成功", tip());
    EXPECT_EQ(0, rows());
    // The count drops by the two deleted mails, 3 - 2 = 1, while the table stays empty until the
    // new list arrives.
    EXPECT_EQ(1, box().tcount);
    // The ids are dropped with the confirmation, so a later delete cannot send them again.
    EXPECT_TRUE(box().selecttMailId.empty());
    EXPECT_EQ(1, box().m_FromContentBackisDeleteok);
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
    pushInbox({three()[1]});
    EXPECT_DOUBLE_EQ(0, table()->getMovePositionY()) << "a batch delete starts at the default position";
}

TEST_F(Mailbox, TheReaderReturnsToTheSavedPositionPlusFortyAfterItsDelete) {
    pushInbox(three());
    table()->setMovePositionY(25);
    ASSERT_NO_FATAL_FAILURE(openRow(1, 12));
    // The row count is saved when a mail is opened. The next list is compared with it to decide
    // whether the old scroll position still fits.
    EXPECT_EQ(3, box().m_saveOutCount1);
    push(MailContent().record());
    press("contentClose");
    EXPECT_EQ(nullptr, reader().m_Root);
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
    pushInbox(three());
    EXPECT_DOUBLE_EQ(25, table()->getMovePositionY()) << "closed without change";
    pushInbox(three());
    EXPECT_DOUBLE_EQ(0, table()->getMovePositionY()) << "one restore, then the default";

    // Deleting in the reader, then the mailbox's own confirmation.
    table()->setMovePositionY(25);
    ASSERT_NO_FATAL_FAILURE(openRow(0, 11));
    push(MailContent{}.record());
    press("ButtonDelete");
    EXPECT_EQ(nullptr, reader().m_Root) << "closed at once";
    // The count goes from 3 to 2 at the press, before the server has confirmed.
    EXPECT_EQ(2, box().tcount);
    auto del = server.expect(M, TProtocol::MAIL_DeleteMail);
    ASSERT_TRUE(del);
    EXPECT_EQ((std::vector<int32_t>{11}), del->fields.getIntList(0).values());
    push(TMessage::MAIL_DeleteMailOk{.tipMsg = "删除成功"});
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
    pushInbox({three()[1], three()[2]});
    // The saved 25 plus 40 gives 65, as the list came back one row shorter after a delete in the
    // reader.
    EXPECT_DOUBLE_EQ(65, table()->getMovePositionY());
    EXPECT_EQ(0, box().m_FromContentBackisDeleteok);

    // A list grown since the mail was opened starts at the default position.
    table()->setMovePositionY(25);
    ASSERT_NO_FATAL_FAILURE(openRow(0, 12));
    press("contentClose");
    // The mail was opened with two rows in the list and three come back, so the saved 25 is not
    // used.
    pushInbox(three());
    EXPECT_DOUBLE_EQ(0, table()->getMovePositionY());
}

TEST_F(Mailbox, ANewMailPushChangesNothingOnTheOpenMailbox) {
    pushInbox(three());
    push(TMessage::MAIL_HasNewMail{.count = 5});
    EXPECT_EQ(3, rows());
    // The 5 in the push is not taken over as the unread count, which still comes from the last
    // inbox list.
    EXPECT_EQ("(2)", label("systemCount"));
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(Mailbox, BackClosesTheComposeWindowFirstThenLeavesTheMailbox) {
    pushInbox(three(), 3);
    h.touch("ButtonWrite");
    h.frame();
    ASSERT_NE(nullptr, h.find(TSceneSendEmail::kLayoutName));
    h.keyArrow(KEY_DOWN);
    h.keyArrow(KEY_DOWN);
    h.frame();
    EXPECT_TRUE(isWithin(ringMarks(), compose().m_Root)) << "the arrows walk the compose window, not the mailbox";
    h.keyBack();
    h.frame();
    EXPECT_EQ(nullptr, h.find(TSceneSendEmail::kLayoutName)) << "back closed the compose window";
    EXPECT_EQ(TSceneEmail::kLayoutName, running()) << "and only it";
    // No pop-up is left now, so this second back acts on the mailbox itself.
    h.keyBack();
    h.advance(0.5);
    EXPECT_EQ("SceneIsland", running()) << "back left the mailbox";
}
