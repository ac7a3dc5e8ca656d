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
#include "protocol/Messages.h"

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

    // The processor ends the loading box, shows the server's tips and keeps
    // the player's money; what the mail screens show goes to the one open
    // (each names itself here through its scope).
    struct Mailbox {
        // The inbox's or the outbox's list.
        virtual void setServiceEmail(const TMessage::MAIL_GetInboxMailOk& list) = 0;
        virtual void setServiceEmail(const TMessage::MAIL_SendOutboxMail& list) = 0;
        // The ticked mails were deleted: the shown box asked for again.
        virtual void mailsDeleted() = 0;

    protected:
        ~Mailbox() = default;
    };
    struct Reader {
        virtual void contentArrived(const TMessage::MAIL_GetMailContentOk& rec) = 0;
        // The attachment was collected or the request refused: the reader closes.
        virtual void mailAnswered() = 0;
        // A friend's item request was answered: its buttons no longer press.
        virtual void mailConfirmed() = 0;

    protected:
        ~Reader() = default;
    };
    struct Compose {
        // The mail went: the form emptied, the outbox refreshed, the pop-up closed.
        virtual void mailSent() = 0;

    protected:
        ~Compose() = default;
    };
    Mailbox* m_mailbox = nullptr;
    Reader* m_reader = nullptr;
    Compose* m_compose = nullptr;
};
