/*
 * Turns mail requests into records and hands the server's replies to whichever mail screen is
 * open. Replies reach the Parse methods through one table, which the constructor binds and regAll
 * registers. What outlives a screen, such as loading box, tips and the player's money, is dealt
 * with here; the rest goes through the m_mailbox, m_reader and m_compose pointers, each of which
 * may be null.
 */
#include "mail/TProtocolProcessorEmail.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/msgbox/TMsgManager.h"
#include "net/TProtocol.h"

namespace {
using P = TProtocolProcessorEmail;
// Binding and registration both read this table, so a new Parse method receives its record only
// once it is listed here.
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
    // No loading box is opened for this request, so the list reply has none to end.
    queueRecord(TMessage::MAIL_GetInboxMail{.mailBoxType = mailBoxType});
}

void TProtocolProcessorEmail::Send_MAIL_GetOutboxMail() { queueRecord(TMessage::MAIL_GetOutboxMail{}); }

void TProtocolProcessorEmail::Send_MAIL_GetMailContent(int mailId) {
    queueRecord(TMessage::MAIL_GetMailContent{.mailId = mailId});
}

// The requests that change the server's state: with the loading box.
void TProtocolProcessorEmail::Send_MAIL_SendMail(int senderId, int receiverId, const std::string& receiverName,
                                                 int mailType, const std::string& content) {
    // The closing true asks for the loading box, which Parse_MAIL_SendMailOk ends.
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
    // With no mailbox open the list is dropped; nothing is kept for later, and the mailbox asks
    // again when it opens.
    if (m_mailbox) m_mailbox->setServiceEmail(rec);
}

void TProtocolProcessorEmail::Parse_MAIL_SendOutboxMail(const TMessage::MAIL_SendOutboxMail& rec) {
    if (m_mailbox) m_mailbox->setServiceEmail(rec);
}

void TProtocolProcessorEmail::Parse_MAIL_GetMailContentOk(const TMessage::MAIL_GetMailContentOk& rec) {
    if (m_reader) m_reader->contentArrived(rec);
}

void TProtocolProcessorEmail::Parse_MAIL_SendMailOk(const TMessage::MAIL_SendMailOk&) {
    // Done before the null test below, so the box also goes away when the compose pop-up has
    // closed in the meantime.
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(TClientText::get("tip_sendEmailOK"));
    if (m_compose) m_compose->mailSent();
}

void TProtocolProcessorEmail::Parse_MAIL_DeleteMailOk(const TMessage::MAIL_DeleteMailOk& rec) {
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(rec.tipMsg);
    // The reply is not matched to a request: the mailbox works out from its own stored selection
    // how many mails went.
    if (m_mailbox) m_mailbox->mailsDeleted();
}

void TProtocolProcessorEmail::Parse_MAIL_ReceiveMailGiftOk(const TMessage::MAIL_ReceiveMailGiftOk& rec) {
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(rec.tipMsg);
    // Collecting and refusing end in the same call, so the reader cannot tell from it which of the
    // two happened.
    if (m_reader) m_reader->mailAnswered();
}

void TProtocolProcessorEmail::Parse_MAIL_RefuseMailOk(const TMessage::MAIL_RefuseMailOk& rec) {
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(rec.tipMsg);
    if (m_reader) m_reader->mailAnswered();
}

// The request's cost is taken from the player's tickets or gold whether or
// not the reader is still open.
void TProtocolProcessorEmail::Parse_MAIL_ConfirmMailOk(const TMessage::MAIL_ConfirmMailOk& rec) {
    TMsgManager::getInstance().endLoadding();
    TMsgManager::getInstance().showATip(rec.content);
    // A false result leaves the money as it was. On true the record's value replaces the balance
    // and is not subtracted: costType 1 with costTicks 40 sets playerTickets to 40, and any other
    // costType sets playerGold from costGold.
    if (rec.confirmResult) {
        TGlobal::Player& p = TGlobal::getInstance().m_tPlayer;
        if (rec.costType == 1)
            p.playerTickets = rec.costTicks;
        else
            p.playerGold = rec.costGold;
    }
    // Outside the test above, so the reader is told even when confirmResult is false.
    if (m_reader) m_reader->mailConfirmed();
}

// Empty, yet listed in kReplies, so the record still has a handler bound to it.
void TProtocolProcessorEmail::Parse_MAIL_LoginCheckMailOk(const TMessage::MAIL_LoginCheckMailOk&) {}
void TProtocolProcessorEmail::Parse_MAIL_HasNewMail(const TMessage::MAIL_HasNewMail&) {}
