#include "mail/TProtocolProcessorEmail.h"

#include "core/SceneFunctions.h"
#include "mail/TSceneEmail.h"
#include "mail/TSceneSendContent.h"
#include "mail/TSceneSendEmail.h"
#include "net/TProtocol.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/socket/XoMessageFields.h"

namespace {
using P = TProtocolProcessorEmail;
constexpr int M = TProtocol::MAIN_MAIL;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_MAIL_GetInboxMailOk),
    XO_REPLY(P, Parse_MAIL_SendOutboxMail),
    XO_REPLY(P, Parse_MAIL_GetMailContentOk),
    {M, TProtocol::MAIL_SendMailOk, XO_NAMED(P, Parse_MAIL_SendMailOk)},
    XO_REPLY(P, Parse_MAIL_DeleteMailOk),
    XO_REPLY(P, Parse_MAIL_ReceiveMailGiftOk),
    XO_REPLY(P, Parse_MAIL_RefuseMailOk),
    XO_REPLY(P, Parse_MAIL_ConfirmMailOk),
    {M, TProtocol::MAIL_LoginCheckMailOk, XO_NAMED(P, Parse_MAIL_LoginCheckMailOk)},
    {M, TProtocol::MAIL_HasNewMail, XO_NAMED(P, Parse_MAIL_HasNewMail)},
};

KProtocolSenderPtr mail(int subId) { return TProtocol::getSender(M, subId); }
// Sent without a loading box and without restarting the heartbeat countdown.
void sendQuiet(const KProtocolSenderPtr& s) {
    if (s) KMutiRegSocket::getInstance().send(s);
}
// A request that changes the server's state: with the loading box.
void sendWithBox(int subId, int mailId) {
    auto s = mail(subId);
    if (!s) return;
    s->writeInt(mailId);
    sendProtocol(s, true);
}
}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorEmail);

TProtocolProcessorEmail::TProtocolProcessorEmail() : TProtocolProcessorBase("TProtocolProcessorEmail") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorEmail::regAll() { regReplies(kReplies); }

// ---- requests ----

void TProtocolProcessorEmail::Send_MAIL_GetInboxMail(int mailBoxType) {
    auto s = mail(TProtocol::MAIL_GetInboxMail);
    if (!s) return;
    s->writeInt(mailBoxType);
    sendQuiet(s);
}

void TProtocolProcessorEmail::Send_MAIL_GetOutboxMail() { sendQuiet(mail(TProtocol::MAIL_GetOutboxMail)); }

void TProtocolProcessorEmail::Send_MAIL_GetMailContent(int mailId) {
    auto s = mail(TProtocol::MAIL_GetMailContent);
    if (!s) return;
    s->writeInt(mailId);
    sendQuiet(s);
}

void TProtocolProcessorEmail::Send_MAIL_SendMail(int senderId, int receiverId, const std::string& receiverName,
                                                 int mailType, const std::string& content) {
    auto s = mail(TProtocol::MAIL_SendMail);
    if (!s) return;
    s->writeInt(senderId);
    s->writeInt(receiverId);
    s->writeString(receiverName);
    s->writeInt(mailType);
    s->writeString(content);
    sendProtocol(s, true);
}

void TProtocolProcessorEmail::Send_MAIL_DeleteMail(const std::vector<int>& mailId) {
    auto s = mail(TProtocol::MAIL_DeleteMail);
    if (!s) return;
    XoVectorInt ids;
    for (int id : mailId) ids.push(id);
    s->writeInts(ids);
    sendProtocol(s, true);
}

void TProtocolProcessorEmail::Send_MAIL_ReceiveMailGift(int mailId) {
    sendWithBox(TProtocol::MAIL_ReceiveMailGift, mailId);
}
void TProtocolProcessorEmail::Send_MAIL_RefuseMail(int mailId) { sendWithBox(TProtocol::MAIL_RefuseMail, mailId); }
void TProtocolProcessorEmail::Send_MAIL_ConfirmMail(int mailId) { sendWithBox(TProtocol::MAIL_ConfirmMail, mailId); }

// ---- replies ----

void TProtocolProcessorEmail::Parse_MAIL_GetInboxMailOk(const TMessage::MAIL_GetInboxMailOk& rec) {
    TSceneEmail::MailList l;
    l.mailId = rec.mailId.values();
    l.senderName = rec.senderName.values();
    l.headIcon = rec.headIcon.values();
    l.mailType = rec.mailType.values();
    l.isRead = rec.isRead.values();
    l.isAttacg = rec.isAttacg.values();
    l.mailInfo = rec.mailInfo.values();
    l.overDays = rec.overDays.values();
    l.count = rec.count;
    TSceneEmail::getInstance().setServiceEmail(l);
}

void TProtocolProcessorEmail::Parse_MAIL_SendOutboxMail(const TMessage::MAIL_SendOutboxMail& rec) {
    TSceneEmail::MailList l;
    l.outbox = true;
    l.mailId = rec.mailId.values();
    l.senderName = rec.receiverName.values();
    l.headIcon = rec.headIcon.values();
    l.mailType = rec.mailType.values();
    l.isAttacg = rec.isAttacg.values();
    l.mailInfo = rec.mailInfo.values();
    l.overDays = rec.overDays.values();
    l.count = rec.count;
    TSceneEmail::getInstance().setServiceEmail(l);
}

void TProtocolProcessorEmail::Parse_MAIL_GetMailContentOk(const TMessage::MAIL_GetMailContentOk& rec) {
    TSceneSendContent::Content c;
    c.content = rec.content;
    c.sendId = rec.sendId;
    c.itemId = rec.itemId.values();
    c.icon = rec.icon.values();
    c.itemNum = rec.itemNum.values();
    c.mailType = rec.mailType;
    c.mailStatus = rec.mailStatus;
    TSceneSendContent::getInstance().getDataOK(c);
}

void TProtocolProcessorEmail::Parse_MAIL_SendMailOk(const XoMessageFields&) {
    TSceneSendEmail::getInstance().SendMailOk();
}

void TProtocolProcessorEmail::Parse_MAIL_DeleteMailOk(const TMessage::MAIL_DeleteMailOk& rec) {
    TSceneEmail::getInstance().DeleteOKBack(rec.tipMsg);
}

void TProtocolProcessorEmail::Parse_MAIL_ReceiveMailGiftOk(const TMessage::MAIL_ReceiveMailGiftOk& rec) {
    TSceneSendContent::getInstance().getGiftOk(rec.tipMsg);
}

void TProtocolProcessorEmail::Parse_MAIL_RefuseMailOk(const TMessage::MAIL_RefuseMailOk& rec) {
    TSceneSendContent::getInstance().RefuseMailOk(rec.tipMsg);
}

void TProtocolProcessorEmail::Parse_MAIL_ConfirmMailOk(const TMessage::MAIL_ConfirmMailOk& rec) {
    const bool confirmResult = rec.confirmResult;
    const std::string content = rec.content;
    const int costTicks = rec.costTicks, costGold = rec.costGold, costType = rec.costType, shopItemId = rec.shopItemId;
    TSceneSendContent::getInstance().ConfirmMailOk(confirmResult, content, costTicks, costGold, costType, shopItemId);
}

void TProtocolProcessorEmail::Parse_MAIL_LoginCheckMailOk(const XoMessageFields&) {}
void TProtocolProcessorEmail::Parse_MAIL_HasNewMail(const XoMessageFields&) {}
