#pragma once
// The mail processor: listing the inbox and the outbox, reading one mail,
// sending, deleting, collecting an attachment and answering a friend's item
// request (MAIN_MAIL). The mailbox registers it while it is open; the reader
// and the compose pop-up, which open over the mailbox, use those registrations.
// The list and content requests only read and go straight to the socket; the
// others change the server's state and go with the loading box.
#include <string>
#include <vector>

#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorEmail : public XoSingleton<TProtocolProcessorEmail>, public TProtocolProcessorBase {
public:
    TProtocolProcessorEmail();
    void regAll();
    void unregAll() { clearReg(); }

    // ---- requests; nothing while not connected ----
    void Send_MAIL_GetInboxMail(int mailBoxType);
    void Send_MAIL_GetOutboxMail();
    void Send_MAIL_GetMailContent(int mailId);
    void Send_MAIL_SendMail(int senderId, int receiverId, const std::string& receiverName, int mailType,
                            const std::string& content);
    void Send_MAIL_DeleteMail(const std::vector<int>& mailId);
    void Send_MAIL_ReceiveMailGift(int mailId);
    void Send_MAIL_RefuseMail(int mailId);
    void Send_MAIL_ConfirmMail(int mailId);

    // ---- replies ----
    void Parse_MAIL_GetInboxMailOk(const TMessage::MAIL_GetInboxMailOk& rec);
    void Parse_MAIL_SendOutboxMail(const TMessage::MAIL_SendOutboxMail& rec);
    void Parse_MAIL_GetMailContentOk(const TMessage::MAIL_GetMailContentOk& rec);
    void Parse_MAIL_SendMailOk(const TMessage::MAIL_SendMailOk& rec);
    void Parse_MAIL_DeleteMailOk(const TMessage::MAIL_DeleteMailOk& rec);
    void Parse_MAIL_ReceiveMailGiftOk(const TMessage::MAIL_ReceiveMailGiftOk& rec);
    void Parse_MAIL_RefuseMailOk(const TMessage::MAIL_RefuseMailOk& rec);
    void Parse_MAIL_ConfirmMailOk(const TMessage::MAIL_ConfirmMailOk& rec);
    // The mail screens take no action on these (the hub panel shows the badge).
    void Parse_MAIL_LoginCheckMailOk(const TMessage::MAIL_LoginCheckMailOk& rec);
    void Parse_MAIL_HasNewMail(const TMessage::MAIL_HasNewMail& rec);
};
