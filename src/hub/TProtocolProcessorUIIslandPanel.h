#pragma once
// The island panel's messages: the task counts, the unread-mail count, the
// event-draw check and the activity notice's address. Registered exactly
// while a panel copy is shown; the replies keep the badges, fill the lottery's
// event-draw record and open the notice in the in-app web view.
#include "net/TProtocolProcessorBase.h"
#include "platform/base/XoSingleton.h"

class TProtocolProcessorUIIslandPanel : public XoSingleton<TProtocolProcessorUIIslandPanel>,
                                        public TProtocolProcessorBase {
public:
    // The bulletin genre of the activity notice's address.
    static constexpr int kGenreActivityNotice = 4;

    TProtocolProcessorUIIslandPanel();
    void regAll();
    void unregAll() { clearReg(); }

    // No loading box, except for the bulletin; nothing while disconnected.
    void Send_TASK_GetTaskStatus(int playerId, int taskType);
    void Send_MAIL_LoginCheckMail();
    void Send_LOTTERY_CheckActiveLottery();
    void Send_BULLETINT_GetBulletin(int genre);

    // "ii" count, taskType: type 0 sets the task badge and glow.
    void Parse_TASK_GetTaskStatusOk(const TMessage::TASK_GetTaskStatusOk& rec);
    // "bi" checkMail, count: the mail badge.
    void Parse_MAIL_LoginCheckMailOk(const TMessage::MAIL_LoginCheckMailOk& rec);
    // Type 0 writes the task labels.
    void Parse_StatusChanged(const TMessage::TASK_StatusChanged& rec);
    // "si" bulletin, genre: genre 4 opens the notice with the server's id.
    void Parse_BULLETINT_GetBulletinOk(const TMessage::BULLETINT_GetBulletinOk& rec);
    // "bsi" result, itemName, itemNum: the lottery's event-draw record.
    void Parse_LOTTERY_CheckActiveLotteryOk(const TMessage::LOTTERY_CheckActiveLotteryOk& rec);
    // "i" count: the mail badge.
    void Parse_MAIL_HasNewMail(const TMessage::MAIL_HasNewMail& rec);

    // The button panel that shows the replies, while it is open (its scope names it here).
    struct Screen {
        virtual void chageTaskState(int count) = 0;
        virtual void setBadge(const char* label, const char* labelSel, int count) = 0;

    protected:
        ~Screen() = default;
    };
    Screen* m_screen = nullptr;
};
