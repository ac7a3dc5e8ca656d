/*
 * Keeps an inbox and an outbox for each role in memory and serves the mail requests, along with
 * the shop's gifts and item requests, which travel as mails. The handlers share one Mailboxes
 * object, so what one role sends appears in another's inbox. A handler first finds the role
 * through the connection's session, then finds the mail in that role's own box, checks its status
 * and changes it. A box is filled with sample mails when it is first used, whether by its owner or
 * by a mail arriving for it.
 */
#include "tools/local-server/LocalMail.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/TProtocol.h"
#include "platform/socket/XoWireCodec.h"
#include "tools/local-server/LocalFriends.h"
#include "tools/local-server/LocalGameServer.h"
#include "tools/local-server/LocalIsland.h"
#include "tools/local-server/LocalWorld.h"

namespace {
using P = TProtocol;
using Request = LocalGameServer::Request;

// These numbers go to the client as the mail's type. Only kItemRequest is tested here, when a
// request is refused or confirmed.
constexpr int kPersonal = 0, kSystem = 1, kAttachment = 4, kItemRequest = 5;
// One field holds both reading and answering, so a later state replaces an earlier one. Whatever
// is not kUnread counts as read.
constexpr int kUnread = 0, kRead = 1, kCollected = 3, kRefused = 4, kConfirmed = 5;
constexpr int kGoldItem = 1;  // an attached item of this id is gold

struct Item {
    int id;
    std::string icon;
    int num;
};

struct Mail {
    int id = 0;
    int senderId = 0;
    std::string senderName;
    // Stays -1 for the sample system mail, the one mail here without a sender's head icon.
    int senderHead = -1;
    std::string receiverName;
    int receiverHead = 0;
    int type = kPersonal;
    int status = kUnread;
    std::string content;
    std::vector<Item> items;
    int overDays = 7;
    // An item request: the good, its price and the price-list code (0 diamonds, 1 gold).
    int shopItemId = 0, price = 0, costType = 0;

    // Decided by the items, not by the type: the sample gift is of type kSystem and still has an
    // attachment.
    bool attached() const { return !items.empty(); }
    // The first 30 bytes of the text, cut on a character boundary.
    std::string summary() const {
        // A text of up to 30 bytes is kept whole. In a longer one the cut moves back while it
        // points at a UTF-8 continuation byte. Ten three-byte characters fill 30 bytes exactly;
        // with one ASCII letter in front, byte 30 lies inside the character starting at 28, so 28
        // bytes are kept.
        size_t end = std::min<size_t>(content.size(), 30);
        while (end > 0 && end < content.size() && ((unsigned char)content[end] & 0xC0) == 0x80) --end;
        return content.substr(0, end);
    }
};

// Delivered mails are put at the front, so both lists run from the newest to the oldest.
struct Box {
    std::vector<Mail> inbox, outbox;
};

// Owns the boxes and hands out references and pointers into them. A Mail pointer holds only until
// its list gains or loses a mail, so look it up anew for each request.
class Mailboxes {
public:
    Mailboxes(LocalGameServer& s, LocalWorld& w) : m_server(s), m_world(w) {}

    // The role of the request, or none after refusing it.
    LocalRole* role(const Request& r) {
        LocalRole* role = m_world.role(m_world.session(r.conn).playerId);
        if (!role) m_server.refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        return role;
    }
    // try_emplace adds a box only if the role has none, so the samples come once and do not return
    // after being deleted. References to a box stay valid when others are added, because std::map
    // does not move its elements.
    Box& box(const LocalRole& role) {
        auto [it, made] = m_boxes.try_emplace(role.playerId);
        if (made) fillSamples(it->second);
        return it->second;
    }
    // Used where only a received mail may be acted on: collecting an attachment, refusing or
    // confirming a request.
    Mail* inboxMail(Box& b, int id) {
        for (Mail& m : b.inbox)
            if (m.id == id) return &m;
        return nullptr;
    }
    // An id occurs at most once in a box: the counter is shared by all roles, and the two copies
    // of a delivered mail go to two different roles.
    Mail* anyMail(Box& b, int id) {
        if (Mail* m = inboxMail(b, id)) return m;
        for (Mail& m : b.outbox)
            if (m.id == id) return &m;
        return nullptr;
    }
    // Goes through box(), so a role that never opened its mailbox gets the samples here and counts
    // 2.
    int unread(const LocalRole& role) {
        int n = 0;
        for (const Mail& m : box(role).inbox) n += m.status == kUnread ? 1 : 0;
        return n;
    }
    int nextId() { return m_nextId++; }

    // Files a mail in a role's inbox (when the receiver is a role) and a copy in
    // the sender's outbox; a receiver online is told his new unread count.
    void deliver(LocalRole& sender, Mail mail, LocalRole* receiver) {
        // The id is set before the copy is made, so sender and receiver know the mail by the same
        // number.
        mail.id = nextId();
        Mail copy = mail;
        // The sender's copy starts as read; the receiver's keeps its own status from then on.
        copy.status = kRead;
        box(sender).outbox.insert(box(sender).outbox.begin(), copy);
        // Without a receiving role, as for a sample player, the mail exists only in the sender's
        // outbox.
        if (!receiver) return;
        box(*receiver).inbox.insert(box(*receiver).inbox.begin(), mail);
        // The count is taken after filing, so it includes this mail: a role whose box is first
        // made by this delivery is told 3, two samples and the new one.
        if (auto conn = m_world.connectionOfRole(receiver->playerId))
            m_server.sendRecord(*conn, TMessage::MAIL_HasNewMail{.count = unread(*receiver)});
    }

    // A mail from the shop to a friend (a role, or a sample player who takes
    // it silently); false after refusing the request for any other id.
    template <class Fill>
    bool fileForFriend(LocalWorld& world, const Request& r, LocalRole& sender, int friendId, int type,
                       const std::string& content, Fill fill) {
        LocalRole* to = world.role(friendId);
        // Refuses an id that is neither a role nor a sample player, and also the sender's own.
        if ((!to && !LocalFriends::samplePlayer(friendId)) || to == &sender) {
            m_server.refuse(r.conn, r.mainId, r.subId, "没有这个好友");
            return false;
        }
        // For a sample player nothing is filed, not even in the sender's outbox, yet the caller
        // may go on and report success.
        if (!to) return true;
        Mail m;
        m.senderId = sender.playerId, m.senderName = sender.playerName, m.senderHead = sender.playerHeadIcon;
        m.receiverName = to->playerName, m.receiverHead = to->playerHeadIcon, m.type = type, m.content = content;
        // `fill` adds what differs between a gift and an item request. It must run before deliver,
        // which copies the mail for the outbox.
        fill(m);
        deliver(sender, m, to);
        return true;
    }

    // Both lists are gathered in the inbox record. For the outbox the name and head icon are the
    // receiver's, and the result is copied into the outbox message.
    void sendList(const Request& r, const LocalRole& role, bool outbox) {
        const std::vector<Mail>& mails = outbox ? box(role).outbox : box(role).inbox;
        TMessage::MAIL_GetInboxMailOk in;  // the outbox's list: the same without the read flags
        // Each pass adds one entry to every list, so the same index describes the same mail
        // throughout; skipping one push would shift the rest.
        for (const Mail& m : mails) {
            in.mailId.push(m.id);
            in.senderName.push(outbox ? m.receiverName : m.senderName);
            in.headIcon.push(outbox ? m.receiverHead : m.senderHead);
            in.mailType.push(m.type);
            in.isRead.push(m.status != kUnread);
            in.isAttacg.push(m.attached());
            in.mailInfo.push(m.summary());
            in.overDays.push(m.overDays);
        }
        in.count = (int)mails.size();
        if (!outbox) return m_server.sendRecord(r.conn, in);
        m_server.sendRecord(r.conn, TMessage::MAIL_SendOutboxMail{.mailId = in.mailId,
                                                                  .receiverName = in.senderName,
                                                                  .headIcon = in.headIcon,
                                                                  .mailType = in.mailType,
                                                                  .isAttacg = in.isAttacg,
                                                                  .mailInfo = in.mailInfo,
                                                                  .overDays = in.overDays,
                                                                  .count = in.count});
    }

private:
    // Gives a new box three mails: a gift to collect, an item request to answer and a plain mail
    // already read.
    void fillSamples(Box& b) {
        Mail gift;
        gift.id = nextId(), gift.senderName = "系统", gift.type = kSystem, gift.overDays = 30;
        gift.content = "欢迎来到答题世界！送你一份见面礼，请查收附件。";
        gift.items = {{kGoldItem, "ui/common/gold.png", LocalMail::kSampleGold}};
        Mail ask;
        // The sender's data comes from the sample friends, with fixed values should player 2001
        // not be among them.
        const LocalFriends::Player* f = LocalFriends::samplePlayer(2001);
        ask.id = nextId(), ask.senderId = f ? f->playerId : 2001, ask.senderName = f ? f->playerName : "答题小能手";
        ask.senderHead = f ? f->playerHeadIcon : 35, ask.type = kItemRequest;
        ask.content = "好友向你索要：幸运草，价格30钻石。";
        ask.shopItemId = LocalMail::kSampleRequestItem, ask.price = LocalMail::kSampleRequestPrice, ask.costType = 0;
        Mail hello;
        hello.id = nextId(), hello.senderId = 2002, hello.senderName = "月光女神", hello.senderHead = 36;
        // Read from the start, which leaves the gift and the request as the two unread mails.
        hello.status = kRead, hello.content = "今晚一起答题吗？";
        b.inbox = {gift, ask, hello};
    }

    LocalGameServer& m_server;
    LocalWorld& m_world;
    std::map<int, Box> m_boxes;
    // Starts at 1, so the 0 of a mail not yet filed never matches a filed one.
    int m_nextId = 1;
};
// Compares two constants, not the mails themselves: a change to the statuses in fillSamples needs
// kSampleUnread changed by hand.
static_assert(LocalMail::kSampleUnread == LocalIsland::kUnreadMails, "the hub's sample count is the mailbox's");
}  // namespace

namespace LocalMail {

void install(LocalGameServer& server, LocalWorld& world) {
    LocalGameServer* s = &server;
    LocalWorld* wd = &world;
    // Each handler that uses the boxes holds a share of this object, so it lives as long as they
    // do, after install has returned.
    auto boxes = std::make_shared<Mailboxes>(server, world);

    s->serve(P::MAIN_MAIL, P::MAIL_LoginCheckMail, [s, boxes](const Request& r) {
        LocalRole* role = boxes->role(r);
        if (!role) return;
        const int n = boxes->unread(*role);
        s->sendRecord(r.conn, TMessage::MAIL_LoginCheckMailOk{.checkMail = n > 0, .count = n});
    });
    // mailBoxType (always 0)
    s->serve(P::MAIN_MAIL, P::MAIL_GetInboxMail, [boxes](const Request& r) {
        if (LocalRole* role = boxes->role(r)) boxes->sendList(r, *role, false);
    });
    s->serve(P::MAIN_MAIL, P::MAIL_GetOutboxMail, [boxes](const Request& r) {
        if (LocalRole* role = boxes->role(r)) boxes->sendList(r, *role, true);
    });
    // mailId: only the role's own mails are read; reading marks an unread mail read.
    s->serve(P::MAIN_MAIL, P::MAIL_GetMailContent, [s, boxes](const Request& r) {
        LocalRole* role = boxes->role(r);
        if (!role) return;
        // Looks in both boxes, so a role can open the mails it has sent too.
        Mail* m = boxes->anyMail(boxes->box(*role), LocalGameServer::record<TMessage::MAIL_GetMailContent>(r).mailId);
        if (!m) return s->refuse(r.conn, r.mainId, r.subId, "没有这封邮件");
        // Only an unread mail changes; writing kRead regardless would wipe out a collected,
        // refused or confirmed state and let the mail be acted on again.
        if (m->status == kUnread) m->status = kRead;
        TMessage::MAIL_GetMailContentOk c;
        c.content = m->content, c.sendId = m->senderId, c.mailType = m->type, c.mailStatus = m->status;
        for (const Item& i : m->items) c.itemId.push(i.id), c.icon.push(i.icon), c.itemNum.push(i.num);
        s->sendRecord(r.conn, c);
    });
    // senderId, receiverId, receiverName, mailType, content
    s->serve(P::MAIN_MAIL, P::MAIL_SendMail, [s, wd, boxes](const Request& r) {
        LocalRole* role = boxes->role(r);
        if (!role) return;
        const auto q = LocalGameServer::record<TMessage::MAIL_SendMail>(r);
        // The sender named in the request must be the role of this connection, so nobody writes in
        // another role's name.
        if (role->playerId != q.senderId) return s->refuse(r.conn, r.mainId, r.subId, "请先登录角色");
        const int receiverId = q.receiverId;
        const std::string& name = q.receiverName;
        const std::string& content = q.content;
        if (content.empty()) return s->refuse(r.conn, r.mainId, r.subId, "邮件内容不能为空");
        // No receiver id and no name means a suggestion: it is counted on the role, and no mail is
        // filed. The test for empty text comes first and holds for suggestions as well.
        if (receiverId == 0 && name.empty()) {  // a suggestion
            ++role->suggestions;
            return s->sendRecord(r.conn, TMessage::MAIL_SendMailOk{});
        }
        // A chosen friend goes by id, a typed name by name.
        LocalRole* to = receiverId != 0 ? wd->role(receiverId) : wd->roleNamed(name);
        // Searched in the same way as the role, by id or by name, so the two results speak of the
        // same receiver.
        const LocalFriends::Player* sample =
            receiverId != 0 ? LocalFriends::samplePlayer(receiverId) : LocalFriends::samplePlayerNamed(name);
        if ((!to && !sample) || to == role) return s->refuse(r.conn, r.mainId, r.subId, "没有这个玩家");
        Mail m;
        m.senderId = role->playerId, m.senderName = role->playerName, m.senderHead = role->playerHeadIcon;
        // When `to` is null, `sample` is set, because the refusal above has dealt with the case of
        // neither.
        m.receiverName = to ? to->playerName : sample->playerName;
        m.receiverHead = to ? to->playerHeadIcon : sample->playerHeadIcon;
        m.content = content;
        // A null `to` is fine here: mail to a sample player still shows in the sender's outbox,
        // unlike a shop gift to one.
        boxes->deliver(*role, m, to);
        s->sendRecord(r.conn, TMessage::MAIL_SendMailOk{});
    });
    // mailId list: the role's own mails are removed, others ignored.
    s->serve(P::MAIN_MAIL, P::MAIL_DeleteMail, [s, boxes](const Request& r) {
        LocalRole* role = boxes->role(r);
        if (!role) return;
        Box& b = boxes->box(*role);
        const std::vector<int32_t> ids = LocalGameServer::record<TMessage::MAIL_DeleteMail>(r).mailId.values();
        auto listed = [&ids](const Mail& m) { return std::find(ids.begin(), ids.end(), m.id) != ids.end(); };
        // Only this role's boxes change, so the other party keeps its copy. The reply is the same
        // when no id matched.
        std::erase_if(b.inbox, listed);
        std::erase_if(b.outbox, listed);
        s->sendRecord(r.conn, TMessage::MAIL_DeleteMailOk{.tipMsg = "删除成功"});
    });
    // mailId: the attachment once; gold goes to the role.
    s->serve(P::MAIN_MAIL, P::MAIL_ReceiveMailGift, [s, boxes](const Request& r) {
        LocalRole* role = boxes->role(r);
        if (!role) return;
        // Searches the inbox only, so a sender cannot collect the attachment from the copy in the
        // outbox.
        Mail* m =
            boxes->inboxMail(boxes->box(*role), LocalGameServer::record<TMessage::MAIL_ReceiveMailGift>(r).mailId);
        if (!m || !m->attached()) return s->refuse(r.conn, r.mainId, r.subId, "这封邮件没有附件");
        // Together with the status set below, this makes an attachment count once: a second
        // request for the same mail ends here, before any gold is added.
        if (m->status == kCollected) return s->refuse(r.conn, r.mainId, r.subId, "附件已经领取过了");
        for (const Item& i : m->items)
            if (i.id == kGoldItem) role->playerGold += i.num;
        m->status = kCollected;
        s->sendRecord(r.conn, TMessage::MAIL_ReceiveMailGiftOk{.tipMsg = "附件领取成功"});
    });
    // mailId: an unanswered item request.
    s->serve(P::MAIN_MAIL, P::MAIL_RefuseMail, [s, boxes](const Request& r) {
        LocalRole* role = boxes->role(r);
        if (!role) return;
        Mail* m = boxes->inboxMail(boxes->box(*role), LocalGameServer::record<TMessage::MAIL_RefuseMail>(r).mailId);
        // Read and unread requests are both still open; only a refused or confirmed one is closed.
        // An unknown id or another type of mail gets the same text.
        if (!m || m->type != kItemRequest || m->status == kRefused || m->status == kConfirmed)
            return s->refuse(r.conn, r.mainId, r.subId, "这个请求已经处理过了");
        m->status = kRefused;
        s->sendRecord(r.conn, TMessage::MAIL_RefuseMailOk{.tipMsg = "已拒绝好友的请求"});
    });
    // mailId: pays for the good of an unanswered item request.
    s->serve(P::MAIN_MAIL, P::MAIL_ConfirmMail, [s, boxes](const Request& r) {
        LocalRole* role = boxes->role(r);
        if (!role) return;
        Mail* m = boxes->inboxMail(boxes->box(*role), LocalGameServer::record<TMessage::MAIL_ConfirmMail>(r).mailId);
        if (!m || m->type != kItemRequest || m->status == kRefused || m->status == kConfirmed)
            return s->refuse(r.conn, r.mainId, r.subId, "这个请求已经处理过了");
        const bool gold = m->costType == 1;
        // A reference to the total the request is priced in, so the test and the payment below
        // touch the same one.
        int& purse = gold ? role->playerGold : role->playerTickets;
        const bool paid = purse >= m->price;
        // With a price of 30, a purse of 30 pays and drops to 0, while 29 pays nothing. Unpaid,
        // the mail keeps its status and can be confirmed or refused later.
        if (paid) {
            purse -= m->price;
            m->status = kConfirmed;
        }
        // Sent in both cases, with confirmResult telling them apart. Its costType is 1 for
        // diamonds and 2 for gold, not the mail's own 0 and 1.
        s->sendRecord(r.conn,
                      TMessage::MAIL_ConfirmMailOk{.confirmResult = paid,
                                                   .content = paid ? "赠送成功" : (gold ? "金币不足" : "钻石不足"),
                                                   .costTicks = role->playerTickets,
                                                   .costGold = role->playerGold,
                                                   .costType = gold ? 2 : 1,
                                                   .shopItemId = m->shopItemId,
                                                   .spare = 0});
    });
    // itemId, itemPriceId, playerId, message: a gift mail to a role; a sample player takes it silently.
    s->serve(P::MAIN_TRATE, P::TRATE_SendItem, [s, wd, boxes](const Request& r) {
        LocalRole* role = boxes->role(r);
        const auto q = LocalGameServer::record<TMessage::TRATE_SendItem>(r);
        // The order of the test matters: without a role fileForFriend is not called. Whichever
        // part fails has already refused the request, so returning without a reply is right.
        if (!role || !boxes->fileForFriend(*wd, r, *role, q.playerId, kAttachment, q.message, [&q](Mail& m) {
                // A gift is one piece of the item, with no icon path of its own.
                m.items = {{q.itemId, "", 1}};
            }))
            return;
        // Nothing is taken from the sender here, so the reply carries the totals as they stand.
        s->sendRecord(r.conn, TMessage::TRATE_BuyItemsOK{.buyResult = true,
                                                         .content = "赠送成功",
                                                         .costTicks = role->playerTickets,
                                                         .costGold = role->playerGold,
                                                         .costType = 1,
                                                         .shopItemId = q.itemId,
                                                         .spare1 = 0,
                                                         .spare2 = 0});
    });
    // itemId, itemName, playerId, count, costType, priceId, message: an item request to a role.
    s->serve(P::MAIN_TRATE, P::TRATE_DemandItem, [s, wd, boxes](const Request& r) {
        LocalRole* role = boxes->role(r);
        const auto q = LocalGameServer::record<TMessage::TRATE_DemandItem>(r);
        // The item's name is put in brackets after the player's message, so the mail's text shows
        // what is asked for.
        const std::string text = q.message + "（" + q.itemName + "）";
        if (!role || !boxes->fileForFriend(*wd, r, *role, q.playerId, kItemRequest, text, [&q](Mail& m) {
                // Only 1 stays gold; any other code is stored as 0, diamonds, so the confirming
                // handler meets just these two. The price is the sample constant, not a value from
                // the request.
                m.shopItemId = q.itemId, m.costType = q.costType == 1 ? 1 : 0;
                m.price = LocalMail::kSampleRequestPrice;
            }))
            return;
        s->sendRecord(r.conn, TMessage::TRATE_DemandItemOk{.content = "索要请求已发送"});
    });
}

}  // namespace LocalMail
