// The local server's mailboxes: a new role's sample mails and unread count,
// reading, collecting once, answering an item request once with the payment,
// mail between roles by name and by id, suggestions, deleting only one's own
// mails, and giving and asking from the shop.
#include <gtest/gtest.h>

#include "tests/localserver/LocalServerTestSupport.h"
#include "tools/local-server/LocalMail.h"

namespace {
using P = TProtocol;

// Parallel lists: the same index in each of them describes one mail, the newest mail first.
struct Lists {
    std::vector<int32_t> ids;
    std::vector<std::string> names;
    std::vector<int32_t> types;
    std::vector<std::string> summaries;
};
// Asks for either box and copies the lists out of the reply. The replies differ in layout: the
// summaries are in field 6 for the inbox and in field 5 for the outbox.
Lists inbox(GameWire& wire, bool outbox = false) {
    if (outbox)
        wire.send(P::MAIN_MAIL, P::MAIL_GetOutboxMail);
    else
        wire.send(TMessage::MAIL_GetInboxMail{.mailBoxType = 0});
    // The outbox listing is answered by MAIL_SendOutboxMail, which has no Ok in its name.
    auto m = wire.expect(P::MAIN_MAIL, outbox ? P::MAIL_SendOutboxMail : P::MAIL_GetInboxMailOk);
    // A missing reply gives empty lists, so callers assert the size before they index into them.
    if (!m) return {};
    const int summaries = outbox ? 5 : 6;
    return {m->getIntList(0).values(), m->getStringList(1).values(), m->getIntList(3).values(),
            m->getStringList(summaries).values()};
}
// Returns -1 when no reply came, a value that no real count equals, so a lost reply shows up as a
// failed comparison.
int unread(GameWire& wire) {
    wire.send(P::MAIN_MAIL, P::MAIL_LoginCheckMail);
    auto m = wire.expect(P::MAIN_MAIL, P::MAIL_LoginCheckMailOk);
    return m ? m->getInt(1) : -1;
}
// The receiver is given either by id with an empty name or by name with id 0. The sender id is a
// parameter so that a test can also send a false one.
TMessage::MAIL_SendMail mail(int sender, int receiver, const std::string& name, const std::string& text) {
    return {.senderId = sender, .receiverId = receiver, .receiverName = name, .mailType = 0, .content = text};
}
}  // namespace

TEST(LocalMail, ANewRoleHasTheSampleMailsAndReadingOneLowersTheUnreadCount) {
    RunningServer s;
    GameWire wire(s.server);
    ASSERT_GT(wire.loginWithRole("11:22:33:44:66:01", "收信人"), 0);
    EXPECT_EQ(LocalMail::kSampleUnread, unread(wire));
    Lists in = inbox(wire);
    // Fatal because the entries are indexed below.
    ASSERT_EQ(3u, in.ids.size());
    EXPECT_EQ((std::vector<int32_t>{1, 5, 0}), in.types) << "system, item request, personal";
    // Opening the mail is what marks it as read: the same reply already carries 1 in field 6, and
    // the next count is one lower.
    wire.send(TMessage::MAIL_GetMailContent{.mailId = in.ids[0]});
    auto c = wire.expect(P::MAIN_MAIL, P::MAIL_GetMailContentOk);
    ASSERT_TRUE(c);
    EXPECT_EQ((std::vector<int32_t>{LocalMail::kSampleGold}), c->getIntList(4).values());
    EXPECT_EQ(1, c->getInt(6)) << "read now";
    EXPECT_EQ(LocalMail::kSampleUnread - 1, unread(wire));
    // 999 is the id of no mail in this box; the request is refused rather than answered with an
    // empty mail.
    wire.send(TMessage::MAIL_GetMailContent{.mailId = 999});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_MAIL, P::MAIL_GetMailContent));
}

TEST(LocalMail, AnAttachmentIsCollectedOnceAndARequestAnsweredOnceWithItsPayment) {
    RunningServer s;
    GameWire wire(s.server);
    const int playerId = wire.loginWithRole("11:22:33:44:66:02", "答复者");
    ASSERT_GT(playerId, 0);
    LocalRole* role = s.server.world().role(playerId);
    // role points at the server's live role, which the requests below change, so the starting
    // amounts are copied first.
    const int gold = role->playerGold, tickets = role->playerTickets;
    Lists in = inbox(wire);
    ASSERT_EQ(3u, in.ids.size());
    // The first mail is the system one, which carries the gold. The gift goes straight into the
    // role, and the change is pushed to the client as a record.
    wire.send(TMessage::MAIL_ReceiveMailGift{.mailId = in.ids[0]});
    EXPECT_TRUE(wire.expect(P::MAIN_MAIL, P::MAIL_ReceiveMailGiftOk));
    EXPECT_EQ(gold + LocalMail::kSampleGold, role->playerGold);
    EXPECT_TRUE(wire.expectRecord());
    wire.send(TMessage::MAIL_ReceiveMailGift{.mailId = in.ids[0]});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_MAIL, P::MAIL_ReceiveMailGift)) << "collected once";
    // The third mail is the personal one, which has nothing attached. It is refused just like a
    // gift already collected.
    wire.send(TMessage::MAIL_ReceiveMailGift{.mailId = in.ids[2]});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_MAIL, P::MAIL_ReceiveMailGift)) << "no attachment";

    // The second mail is the item request. Confirming it makes this role pay the price out of its
    // tickets, and field 2 of the reply holds what is left.
    wire.send(TMessage::MAIL_ConfirmMail{.mailId = in.ids[1]});
    auto ok = wire.expect(P::MAIN_MAIL, P::MAIL_ConfirmMailOk);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->getBool(0));
    EXPECT_EQ(tickets - LocalMail::kSampleRequestPrice, ok->getInt(2));
    EXPECT_EQ(1, ok->getInt(4)) << "paid in diamonds";
    EXPECT_EQ(LocalMail::kSampleRequestItem, ok->getInt(5));
    EXPECT_EQ(tickets - LocalMail::kSampleRequestPrice, role->playerTickets);
    EXPECT_TRUE(wire.expectRecord());
    wire.send(TMessage::MAIL_ConfirmMail{.mailId = in.ids[1]});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_MAIL, P::MAIL_ConfirmMail)) << "answered once";
    // Confirming and refusing share the one answer a request can have, so a confirmed request
    // cannot be refused afterwards either.
    wire.send(TMessage::MAIL_RefuseMail{.mailId = in.ids[1]});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_MAIL, P::MAIL_RefuseMail)) << "answered once";
}

TEST(LocalMail, MailGoesBetweenRolesAndOnlyOnesOwnMailsAreDeleted) {
    RunningServer s;
    GameWire to(s.server);
    const int toId = to.loginWithRole("11:22:33:44:66:03", "收件者");
    GameWire from(s.server);
    const int fromId = from.loginWithRole("11:22:33:44:66:04", "寄件者");
    ASSERT_GT(toId, 0);
    ASSERT_GT(fromId, 0);
    // Counted after both logins and before the first mail, so the later checks depend on the
    // difference and not on how many sample mails a role starts with.
    const size_t before = inbox(to).ids.size();
    // Receiver id 0 with a name: the server finds the role by its name.
    from.send(mail(fromId, 0, "收件者", "按名字"));
    EXPECT_TRUE(from.expect(P::MAIN_MAIL, P::MAIL_SendMailOk));
    // Its summary: the first 30 bytes, cut before a character they would split.
    from.send(mail(fromId, toId, "", "按编号" + std::string("a") + "一二三四五六七八九十"));
    EXPECT_TRUE(from.expect(P::MAIN_MAIL, P::MAIL_SendMailOk));
    // Three refusals: a name no role has, a sender id that is not the role of this connection, and
    // an empty text.
    for (const TMessage::MAIL_SendMail& bad :
         {mail(fromId, 0, "没有这人", "你好"), mail(toId, toId, "", "冒名"), mail(fromId, toId, "", "")}) {
        from.send(bad);
        EXPECT_TRUE(from.expectRefusal(P::MAIN_MAIL, P::MAIL_SendMail));
    }
    // The receiver, online, is told each new unread count.
    for (int unread : {LocalMail::kSampleUnread + 1, LocalMail::kSampleUnread + 2}) {
        // The pushes arrive in the order of the mails. Listing the inbox above did not lower the
        // unread count, which is why the first push is the sample count plus one.
        auto told = to.expect(P::MAIN_MAIL, P::MAIL_HasNewMail);
        ASSERT_TRUE(told);
        EXPECT_EQ(unread, told->getInt(0));
    }
    Lists in = inbox(to);
    // Exactly two more: the three refused mails left nothing in the box.
    ASSERT_EQ(before + 2, in.ids.size());
    EXPECT_EQ("寄件者", in.names[0]);
    // A Chinese character here takes three bytes in UTF-8. The first three make 9, the letter a
    // makes 10 and six more characters make 28; a seventh would reach 31, past the limit of 30.
    EXPECT_EQ("按编号a一二三四五六", in.summaries[0]) << "28 bytes, not 30";
    Lists out = inbox(from, true);
    ASSERT_EQ(2u, out.ids.size());
    // In the outbox the names are those of the receivers. Index 1 is the older mail, the one sent
    // by name.
    EXPECT_EQ("收件者", out.names[1]);

    // A suggestion is counted, not filed.
    from.send(TMessage::MAIL_SendMail{
        .senderId = fromId, .receiverId = 0, .receiverName = "", .mailType = 1, .content = "多出点题"});
    // With mailType 1 the mail is accepted though it has neither a receiver id nor a name.
    EXPECT_TRUE(from.expect(P::MAIN_MAIL, P::MAIL_SendMailOk));
    EXPECT_EQ(1, s.server.world().role(fromId)->suggestions);
    EXPECT_EQ(2u, inbox(from, true).ids.size());

    // Deleting: the recipient's ids in the sender's request remove nothing of theirs.
    XoVectorInt theirs;
    for (int32_t i : in.ids) theirs.push(i);
    from.send(TMessage::MAIL_DeleteMail{.mailId = theirs});
    // The reply is Ok even though nothing was removed, so only the receiver's own inbox can show
    // that its mails are still there.
    EXPECT_TRUE(from.expect(P::MAIN_MAIL, P::MAIL_DeleteMailOk));
    EXPECT_EQ(in.ids.size(), inbox(to).ids.size());
    to.send(TMessage::MAIL_DeleteMail{.mailId = XoVectorInt{in.ids[0], in.ids[1]}});
    EXPECT_TRUE(to.expect(P::MAIN_MAIL, P::MAIL_DeleteMailOk));
    EXPECT_EQ(in.ids.size() - 2, inbox(to).ids.size());
}

TEST(LocalMail, AGiftAndAnAskFromTheShopFileMailsForTheFriend) {
    RunningServer s;
    GameWire friendWire(s.server);
    // The friend's role has to exist before anything can be sent to its id, and its connection
    // stays open to receive the notices.
    const int friendId = friendWire.loginWithRole("11:22:33:44:66:05", "好友甲");
    GameWire wire(s.server);
    ASSERT_GT(wire.loginWithRole("11:22:33:44:66:06", "送礼者"), 0);
    ASSERT_GT(friendId, 0);
    const size_t before = inbox(friendWire).ids.size();
    wire.send(TMessage::TRATE_SendItem{.itemId = 3101, .itemPriceId = 2, .playerId = friendId, .message = "送你"});
    // A gift is answered with the same reply as a purchase.
    auto give = wire.expect(P::MAIN_TRATE, P::TRATE_BuyItemsOK);
    ASSERT_TRUE(give);
    EXPECT_TRUE(give->getBool(0));
    wire.send(TMessage::TRATE_DemandItem{.itemId = 3101,
                                         .itemName = "幸运草",
                                         .playerId = friendId,
                                         .count = 1,
                                         .costType = 1,
                                         .priceId = 2,
                                         .message = "送我"});
    EXPECT_TRUE(wire.expect(P::MAIN_TRATE, P::TRATE_DemandItemOk));
    // One notice for each mail, the gift's and the ask's.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(friendWire.expect(P::MAIN_MAIL, P::MAIL_HasNewMail)) << i;
    Lists in = inbox(friendWire);
    ASSERT_EQ(before + 2, in.ids.size());
    // Type 5 is also the type of the sample item request, so an ask from the shop is filed as the
    // same kind of mail.
    EXPECT_EQ(5, in.types[0]) << "the ask, newest first";
    EXPECT_EQ(4, in.types[1]) << "the gift";
    // The same ask for a player id that no role has; only the receiver differs from the accepted
    // one.
    wire.send(TMessage::TRATE_DemandItem{.itemId = 3101,
                                         .itemName = "幸运草",
                                         .playerId = 999,
                                         .count = 1,
                                         .costType = 1,
                                         .priceId = 2,
                                         .message = "送我"});
    EXPECT_TRUE(wire.expectRefusal(P::MAIN_TRATE, P::TRATE_DemandItem));
}
