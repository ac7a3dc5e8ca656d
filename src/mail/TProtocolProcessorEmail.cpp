#include "mail/TProtocolProcessorEmail.h"

#include "core/SceneFunctions.h"
#include "mail/TSceneEmail.h"
#include "mail/TSceneSendContent.h"
#include "mail/TSceneSendEmail.h"
#include "net/TMessageReader.h"
#include "net/TProtocol.h"
#include "platform/socket/KMutiRegSocket.h"
#include "platform/socket/XoMessageFields.h"

namespace {
using P = TProtocolProcessorEmail;
constexpr int M = TProtocol::MAIN_MAIL;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    {M, TProtocol::MAIL_GetInboxMailOk, XO_NAMED(P, Parse_MAIL_GetInboxMailOk)},
    {M, TProtocol::MAIL_SendOutboxMail, XO_NAMED(P, Parse_MAIL_SendOutboxMail)},
    {M, TProtocol::MAIL_GetMailContentOk, XO_NAMED(P, Parse_MAIL_GetMailContentOk)},
    {M, TProtocol::MAIL_SendMailOk, XO_NAMED(P, Parse_MAIL_SendMailOk)},
    {M, TProtocol::MAIL_DeleteMailOk, XO_NAMED(P, Parse_MAIL_DeleteMailOk)},
    {M, TProtocol::MAIL_ReceiveMailGiftOk, XO_NAMED(P, Parse_MAIL_ReceiveMailGiftOk)},
    {M, TProtocol::MAIL_RefuseMailOk, XO_NAMED(P, Parse_MAIL_RefuseMailOk)},
    {M, TProtocol::MAIL_ConfirmMailOk, XO_NAMED(P, Parse_MAIL_ConfirmMailOk)},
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

void TProtocolProcessorEmail::Parse_MAIL_GetInboxMailOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneEmail::MailList l;
    l.mailId = r.readIntList().values();
    l.senderName = r.readStringList().values();
    l.headIcon = r.readIntList().values();
    l.mailType = r.readIntList().values();
    l.isRead = r.readBoolList().values();
    l.isAttacg = r.readBoolList().values();
    l.mailInfo = r.readStringList().values();
    l.overDays = r.readIntList().values();
    l.count = r.readInt();
    TSceneEmail::getInstance().setServiceEmail(l);
}

void TProtocolProcessorEmail::Parse_MAIL_SendOutboxMail(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneEmail::MailList l;
    l.outbox = true;
    l.mailId = r.readIntList().values();
    l.senderName = r.readStringList().values();
    l.headIcon = r.readIntList().values();
    l.mailType = r.readIntList().values();
    l.isAttacg = r.readBoolList().values();
    l.mailInfo = r.readStringList().values();
    l.overDays = r.readIntList().values();
    l.count = r.readInt();
    TSceneEmail::getInstance().setServiceEmail(l);
}

void TProtocolProcessorEmail::Parse_MAIL_GetMailContentOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneSendContent::Content c;
    c.content = r.readString();
    c.sendId = r.readInt();
    c.itemId = r.readIntList().values();
    c.icon = r.readStringList().values();
    c.itemNum = r.readIntList().values();
    c.mailType = r.readInt();
    c.mailStatus = r.readInt();
    TSceneSendContent::getInstance().getDataOK(c);
}

void TProtocolProcessorEmail::Parse_MAIL_SendMailOk(const XoMessageFields&) {
    TSceneSendEmail::getInstance().SendMailOk();
}

void TProtocolProcessorEmail::Parse_MAIL_DeleteMailOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneEmail::getInstance().DeleteOKBack(r.readString());
}

void TProtocolProcessorEmail::Parse_MAIL_ReceiveMailGiftOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneSendContent::getInstance().getGiftOk(r.readString());
}

void TProtocolProcessorEmail::Parse_MAIL_RefuseMailOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    TSceneSendContent::getInstance().RefuseMailOk(r.readString());
}

void TProtocolProcessorEmail::Parse_MAIL_ConfirmMailOk(const XoMessageFields& fields) {
    TMessageReader r(fields);
    const bool confirmResult = r.readBool();
    const std::string content = r.readString();
    const int costTicks = r.readInt(), costGold = r.readInt(), costType = r.readInt(), shopItemId = r.readInt();
    TSceneSendContent::getInstance().ConfirmMailOk(confirmResult, content, costTicks, costGold, costType, shopItemId);
}

void TProtocolProcessorEmail::Parse_MAIL_LoginCheckMailOk(const XoMessageFields&) {}
void TProtocolProcessorEmail::Parse_MAIL_HasNewMail(const XoMessageFields&) {}
