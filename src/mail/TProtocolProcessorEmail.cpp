#include "mail/TProtocolProcessorEmail.h"

#include "core/SceneFunctions.h"
#include "mail/TSceneEmail.h"
#include "mail/TSceneSendContent.h"
#include "mail/TSceneSendEmail.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorEmail;
constexpr TProtocolProcessorBase::Reply<P> kReplies[] = {
    XO_REPLY(P, Parse_MAIL_GetInboxMailOk),   XO_REPLY(P, Parse_MAIL_SendOutboxMail),
    XO_REPLY(P, Parse_MAIL_GetMailContentOk), XO_REPLY(P, Parse_MAIL_SendMailOk),
    XO_REPLY(P, Parse_MAIL_DeleteMailOk),     XO_REPLY(P, Parse_MAIL_ReceiveMailGiftOk),
    XO_REPLY(P, Parse_MAIL_RefuseMailOk),     XO_REPLY(P, Parse_MAIL_ConfirmMailOk),
    XO_REPLY(P, Parse_MAIL_LoginCheckMailOk), XO_REPLY(P, Parse_MAIL_HasNewMail),
};

}  // namespace

XO_REGISTER_GLOBAL(TProtocolProcessorEmail);

TProtocolProcessorEmail::TProtocolProcessorEmail() : TProtocolProcessorBase("TProtocolProcessorEmail") {
    XO_BIND(regAll);
    XO_BIND(unregAll);
    bindReplies(this, kReplies);
}

void TProtocolProcessorEmail::regAll() { regReplies(kReplies); }

// ---- requests ----

// The list and content requests: without a loading box and without restarting the heartbeat countdown.
void TProtocolProcessorEmail::Send_MAIL_GetInboxMail(int mailBoxType) {
    queueRecord(TMessage::MAIL_GetInboxMail{.mailBoxType = mailBoxType});
}

void TProtocolProcessorEmail::Send_MAIL_GetOutboxMail() { queueRecord(TMessage::MAIL_GetOutboxMail{}); }

void TProtocolProcessorEmail::Send_MAIL_GetMailContent(int mailId) {
    queueRecord(TMessage::MAIL_GetMailContent{.mailId = mailId});
}

// The requests that change the server's state: with the loading box.
void TProtocolProcessorEmail::Send_MAIL_SendMail(int senderId, int receiverId, const std::string& receiverName,
                                                 int mailType, const std::string& content) {
    sendRecord(TMessage::MAIL_SendMail{.senderId = senderId,
                                       .receiverId = receiverId,
                                       .receiverName = receiverName,
                                       .mailType = mailType,
                                       .content = content},
               true);
}

void TProtocolProcessorEmail::Send_MAIL_DeleteMail(const std::vector<int>& mailId) {
    sendRecord(TMessage::MAIL_DeleteMail{.mailId = XoVectorInt(mailId)}, true);
}

void TProtocolProcessorEmail::Send_MAIL_ReceiveMailGift(int mailId) {
    sendRecord(TMessage::MAIL_ReceiveMailGift{.mailId = mailId}, true);
}
void TProtocolProcessorEmail::Send_MAIL_RefuseMail(int mailId) {
    sendRecord(TMessage::MAIL_RefuseMail{.mailId = mailId}, true);
}
void TProtocolProcessorEmail::Send_MAIL_ConfirmMail(int mailId) {
    sendRecord(TMessage::MAIL_ConfirmMail{.mailId = mailId}, true);
}

// ---- replies ----

void TProtocolProcessorEmail::Parse_MAIL_GetInboxMailOk(const TMessage::MAIL_GetInboxMailOk& rec) {
    TSceneEmail::getInstance().setServiceEmail(rec);
}

void TProtocolProcessorEmail::Parse_MAIL_SendOutboxMail(const TMessage::MAIL_SendOutboxMail& rec) {
    TSceneEmail::getInstance().setServiceEmail(rec);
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

void TProtocolProcessorEmail::Parse_MAIL_SendMailOk(const TMessage::MAIL_SendMailOk&) {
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

void TProtocolProcessorEmail::Parse_MAIL_LoginCheckMailOk(const TMessage::MAIL_LoginCheckMailOk&) {}
void TProtocolProcessorEmail::Parse_MAIL_HasNewMail(const TMessage::MAIL_HasNewMail&) {}
