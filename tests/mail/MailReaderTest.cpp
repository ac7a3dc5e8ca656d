// The mail reader: the buttons of every kind of mail as a table, the item
// slots, collecting, refusing and confirming a friend's item request with the
// totals it sets, and replies that come after the reader closed.
#include <gtest/gtest.h>

#include "core/TClientText.h"
#include "platform/ui/XoUIFreeListContainer.h"
#include "tests/mail/MailSupport.h"

using namespace mailtest;

namespace {
// Each test opens one mail, pushes its content and checks what the reader shows or sends. Two
// replies decide the look together: the list row gives the list kind and the attachment flag, the
// content gives the mail's own kind, its status and its items. Closing the reader asks for its box
// again, and the tests take that request so that a later expectNothing sees only what came after
// it.
class MailReader : public MailFixture {
protected:
    void SetUp() override {
        MailFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(enterMailbox());
    }
    // Row 1 of the inbox as given, opened, its content pushed.
    void read(const MailRow& row, const MailContent& content) {
        pushInbox({row});
        // openRow also takes the content request and checks its mail id. If it fails, the helper
        // ends here, so the content is pushed only with a reader open to receive it.
        ASSERT_NO_FATAL_FAILURE(openRow(0, row.id));
        push(content.record());
    }
};

// What a button shows: "-" hidden, "on" shown and taking touches, "dead"
// shown without touches.
std::string look(XoUIElement* e) {
    if (!e) return "(none)";
    // Visibility is tested first, so a hidden button reads "-" whether or not it still takes
    // touches. A missing element reads "(none)", which no case expects, so a renamed button fails
    // instead of passing as hidden.
    if (!e->isVisible()) return "-";
    return e->isTouchEnabled() ? "on" : "dead";
}
}  // namespace

TEST_F(MailReader, EachKindOfMailShowsItsButtons) {
    struct Case {
        const char* what;
        // Sent in the list row. Kind 0 hides the reply button, while kinds 1, 4 and 5 show it. It
        // also changes a collected mail: with kind 0 the collect button is hidden, with kind 4 it
        // stays visible but dead.
        int listKind;
        bool attached;
        // Sent in the content reply, apart from the list kind. In these cases kind 4 is collected
        // at status 3 and waiting at 0 or 1; kind 5 is answered at 4 or 5 and open at 0 or 1.
        int kind, status;
        // Values as look() returns them. The last one stands for three buttons at once,
        // ButtonSure, ButtonRefuse and ButtonNext, which must always agree. While an attachment
        // waits the delete button is dead, and while a request is open it is hidden.
        const char *reply, *collect, *del, *request;
        // Whether the item container shows; it is hidden in just the cases whose content kind is
        // 5.
        bool items;
    } cases[] = {
        // list kind 0: no reply button in any case
        {"kind 0, collected", 0, true, 4, 3, "-", "-", "on", "-", true},
        {"kind 0, attachment waiting", 0, true, 4, 1, "-", "on", "dead", "-", true},
        {"kind 0, request answered", 0, false, 5, 4, "-", "-", "on", "-", false},
        {"kind 0, request open", 0, false, 5, 1, "-", "-", "-", "on", false},
        {"kind 0, plain", 0, false, 1, 1, "-", "-", "on", "-", true},
        // every other list kind: reply shown and live
        {"kind 4, collected", 4, true, 4, 3, "on", "dead", "on", "-", true},
        {"kind 4, attachment waiting", 4, true, 4, 0, "on", "on", "dead", "-", true},
        {"kind 5, request confirmed", 5, false, 5, 5, "on", "-", "on", "-", false},
        {"kind 5, request open", 5, false, 5, 0, "on", "-", "-", "on", false},
        {"kind 1, plain", 1, false, 1, 1, "on", "-", "on", "-", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailRow row{31, "答题小能手", 35, c.listKind, false, c.attached};
        MailContent content;
        content.type = c.kind, content.status = c.status;
        ASSERT_NO_FATAL_FAILURE(read(row, content));
        EXPECT_EQ(c.reply, look(h.find("ButtonReply")));
        EXPECT_EQ(c.collect, look(h.find("ButtonAllReceive")));
        EXPECT_EQ(c.del, look(h.find("ButtonDelete")));
        for (const char* n : {"ButtonSure", "ButtonRefuse", "ButtonNext"}) EXPECT_EQ(c.request, look(h.find(n))) << n;
        EXPECT_EQ(c.items, visible("goodsContainer"));
        EXPECT_EQ("答题小能手", label("nameTxt"));
        EXPECT_EQ(TClientText::get("txt_sender"), label("nameTitleTxt"));
        press("contentClose");
        // The request caused by closing is taken in each round, so none is left over for the next
        // case.
        ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
    }
}

TEST_F(MailReader, AnOutboxMailOffersOnlyTheDeleteButtonCentred) {
    pushInbox({});
    pressTab(1);
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetOutboxMail));
    // In the inbox, list kind 4 with an attachment and content kind 4 would show the reply and
    // collect buttons, so it is the outbox alone that hides them here.
    pushOutbox({MailRow{41, "月光女神", 36, 4, true, true}});
    ASSERT_NO_FATAL_FAILURE(openRow(0, 41));
    MailContent c;
    c.itemId = {7}, c.icon = {"ui/shop/clover.png"}, c.itemNum = {2}, c.type = 4;
    push(c.record());
    EXPECT_TRUE(live("ButtonDelete"));
    // The position is a share of the parent's width, close to one half. The comparison allows only
    // rounding error, so moving the button in the reader means changing this number too.
    EXPECT_DOUBLE_EQ(0.498958, h.find("ButtonDelete")->getRelativePosition().x);
    for (const char* n : {"ButtonReply", "ButtonAllReceive", "ButtonSure", "ButtonRefuse", "ButtonNext"})
        EXPECT_FALSE(visible(n)) << n;
    // Hiding the button is not enough for this check: its touches must be off as well.
    EXPECT_FALSE(h.find("ButtonReply")->isTouchEnabled());
    // Hidden although the content above does bring an item.
    EXPECT_FALSE(visible("goodsContainer"));
    EXPECT_EQ(TClientText::get("txt_receiver"), label("nameTitleTxt"));
    press("contentClose");
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetOutboxMail)) << "back asks for the reader's box";
}

TEST_F(MailReader, TheTextAndTheItemSlotsAreFilled) {
    MailContent c;
    c.text = "第一行\n第二行";
    // The three lists run in parallel, one index for each slot. Slot 2 has an amount but no
    // picture, slot 3 a picture but the amount -1, and slot 4 has no entry at all.
    c.itemId = {1, 2, 3}, c.icon = {"ui/common/gold.png", "", "ui/shop/clover.png"}, c.itemNum = {200, 5, -1};
    c.type = 4, c.status = 1;
    ASSERT_NO_FATAL_FAILURE(read(MailRow{51, "系统", -1, 0, false, true}, c));
    auto* text = h.findAs<XoUIFreeListContainer>("moveFreeCon");
    // The whole text is one element, line break included, and is not split into an element for
    // each line.
    ASSERT_EQ(1, text->getElementCount());
    EXPECT_EQ("第一行\n第二行",
              XoUIElement::castTo<XoUILabelTTF>(text->getElement(0)->getChildElement("contentTxt"))->getText());
    EXPECT_TRUE(visible("goodsImg1"));
    EXPECT_EQ("ui/common/gold.png", h.find("goodsImg1")->getFile());
    EXPECT_EQ("200", h.findAs<XoUILabelAtlasFont>("goodsAmount1")->getText());
    EXPECT_FALSE(visible("goodsImg2")) << "an empty picture leaves its slot empty";
    EXPECT_FALSE(visible("goodsBg2"));
    // Picture and amount are judged separately: the 5 of slot 2 still shows beside its missing
    // picture.
    EXPECT_TRUE(visible("goodsAmount2"));
    EXPECT_TRUE(visible("goodsImg3"));
    EXPECT_FALSE(visible("goodsAmount3")) << "-1 shows no amount";
    EXPECT_FALSE(visible("goodsImg4"));
}

TEST_F(MailReader, CollectingSendsWithTheBoxAndTheReplyClosesTheReader) {
    MailContent c;
    c.itemId = {1}, c.icon = {"ui/common/gold.png"}, c.itemNum = {200}, c.type = 4;
    ASSERT_NO_FATAL_FAILURE(read(MailRow{61, "系统", -1, 0, false, true}, c));
    press("ButtonAllReceive");
    auto m = server.expect(M, TProtocol::MAIL_ReceiveMailGift);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(61, m->fields.getInt(0));
    // The loading box stands from the request until the reply, which takes it down again below.
    EXPECT_TRUE(loadingShown());
    push(TMessage::MAIL_ReceiveMailGiftOk{.tipMsg = "附件领取成功"});
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ("附件领取成功", tip());
    EXPECT_EQ(nullptr, reader().m_Root);
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
}

TEST_F(MailReader, RefusingARequestSendsItAndTheReplyClosesTheReader) {
    MailContent c;
    c.type = 5, c.status = 0;
    ASSERT_NO_FATAL_FAILURE(read(MailRow{71, "答题小能手", 35, 5}, c));
    press("ButtonRefuse");
    auto m = server.expect(M, TProtocol::MAIL_RefuseMail);
    ASSERT_TRUE(m);
    EXPECT_EQ(71, m->fields.getInt(0));
    // Refusing waits for the server's reply before the reader closes, whereas confirming closes it
    // at once.
    EXPECT_TRUE(reader().m_Root) << "open until the answer";
    push(TMessage::MAIL_RefuseMailOk{.tipMsg = "已拒绝好友的请求"});
    EXPECT_EQ("已拒绝好友的请求", tip());
    EXPECT_EQ(nullptr, reader().m_Root);
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));

    // Later: back without sending anything else.
    ASSERT_NO_FATAL_FAILURE(read(MailRow{71, "答题小能手", 35, 5}, c));
    press("ButtonNext");
    EXPECT_EQ(nullptr, reader().m_Root);
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
    EXPECT_TRUE(server.expectNothing());
}

TEST_F(MailReader, ConfirmingARequestAsksFirstThenPaysAndSetsTheTotalOfItsCurrency) {
    MailContent c;
    c.type = 5, c.status = 0;
    ASSERT_NO_FATAL_FAILURE(read(MailRow{81, "答题小能手", 35, 5}, c));
    press("ButtonSure");
    // If no box is open, the fallback text makes this a readable mismatch instead of an access to
    // an empty optional.
    EXPECT_EQ(TSceneSendContent::kConfirmText, boxText("MsgBoxConfirmCancel").value_or("(none)"));
    h.keyBack();  // no
    h.frame();
    EXPECT_TRUE(server.expectNothing()) << "cancelled: nothing sent";
    EXPECT_TRUE(reader().m_Root);

    press("ButtonSure");
    h.keyOk();  // yes
    h.frame();
    auto m = server.expect(M, TProtocol::MAIL_ConfirmMail);
    ASSERT_TRUE(m) << server.lastError();
    EXPECT_EQ(81, m->fields.getInt(0));
    EXPECT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail)) << "the inbox asked at once, before the answer";
    // The reader is already closed here, so the totals pushed below must be set without it.
    EXPECT_EQ(nullptr, reader().m_Root);

    // The answer's totals: the currency paid with, only on success.
    struct Case {
        bool ok;
        // Names the currency paid with: 1 changes the tickets, 2 the gold.
        int costType;
        // The totals expected after the reply, not the amounts spent.
        int tickets, gold;
    } cases[] = {{true, 1, 20, 1200}, {true, 2, 50, 900}, {false, 1, 50, 1200}, {false, 2, 50, 1200}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.ok) + " " + std::to_string(k.costType));
        // Both totals are reset in each round because a successful case changes one of them. The
        // reply carries new totals: with cost type 1 the tickets go from 50 to 20, not to 50 - 20
        // = 30, and the gold stays at 1200 although the reply also says 900.
        player().playerTickets = 50, player().playerGold = 1200;
        push(TMessage::MAIL_ConfirmMailOk{.confirmResult = k.ok,
                                          .content = k.ok ? "赠送成功" : "钻石不足",
                                          .costTicks = 20,
                                          .costGold = 900,
                                          .costType = k.costType,
                                          .shopItemId = 3101,
                                          .spare = 0});
        EXPECT_EQ(k.tickets, player().playerTickets);
        EXPECT_EQ(k.gold, player().playerGold);
        EXPECT_EQ(k.ok ? "赠送成功" : "钻石不足", tip());
        // Three seconds let the tip go away, so that tip() reads the next round's message.
        h.advance(3);
    }
}

TEST_F(MailReader, AConfirmationWhileTheReaderIsOpenStopsItsRequestButtons) {
    MailContent c;
    c.type = 5, c.status = 0;
    ASSERT_NO_FATAL_FAILURE(read(MailRow{91, "答题小能手", 35, 5}, c));
    // This reply arrives with no button pressed, so the reader is still open when it comes.
    push(TMessage::MAIL_ConfirmMailOk{.confirmResult = true,
                                      .content = "赠送成功",
                                      .costTicks = 20,
                                      .costGold = 900,
                                      .costType = 1,
                                      .shopItemId = 3101,
                                      .spare = 0});
    EXPECT_FALSE(h.find("ButtonSure")->isTouchEnabled());
    EXPECT_FALSE(h.find("ButtonRefuse")->isTouchEnabled());
    // A confirmation only switches off the buttons and leaves the reader open, unlike the replies
    // to collecting and refusing, which close it.
    EXPECT_TRUE(reader().m_Root);
}

TEST_F(MailReader, ALateReplyAfterTheReaderClosedShowsItsTipAndDoesNothingElse) {
    MailContent c;
    c.itemId = {1}, c.icon = {"ui/common/gold.png"}, c.itemNum = {200}, c.type = 4;
    ASSERT_NO_FATAL_FAILURE(read(MailRow{95, "系统", -1, 0, false, true}, c));
    press("ButtonAllReceive");
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_ReceiveMailGift));
    press("contentClose");
    // Closing has asked for the list once. With that request taken, expectNothing below would
    // catch a second one sent by the late reply.
    ASSERT_TRUE(server.expect(M, TProtocol::MAIL_GetInboxMail));
    push(TMessage::MAIL_ReceiveMailGiftOk{.tipMsg = "附件领取成功"});
    EXPECT_EQ("附件领取成功", tip());
    EXPECT_TRUE(server.expectNothing()) << "no second list asked";
    push(c.record());
    EXPECT_EQ(nullptr, h.find(TSceneSendContent::kLayoutName)) << "a late content lays nothing out";
}
