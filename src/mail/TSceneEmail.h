#pragma once
// The mailbox "SceneEmail": the inbox or the outbox as a list of mails, with
// ticks for a batch delete, the reader opened on a row, the compose pop-up and
// the close button. Its lists and flags live for the whole run; entry resets
// them. The mail processor is registered while the screen is open; the
// reader and the compose pop-up over it rely on that. The remote walks it
// (onKey).
#include <string>
#include <vector>

#include "core/focus/TFocusWalk.h"
#include "core/screen/TScreen.h"
#include "mail/TProtocolProcessorEmail.h"
#include "platform/base/XoSingleton.h"
#include "platform/ui/XoUIElement.h"
#include "protocol/Messages.h"

class XoUIElement;
class XoUICheckBox;
class XoUITableContainer;

class TSceneEmail : public XoSingleton<TSceneEmail>, public TScreen, public TProtocolProcessorEmail::Mailbox {
public:
    static constexpr const char* kLayoutName = "SceneEmail";
    static constexpr const char* kRowLayout = "MsgcellContainer";
    static constexpr const char* kSystemHead = "ui/mail/sys_headIcon.png";
    static constexpr double kWriteAloneX = 0.513425, kWriteBesideDeleteX = 0.7, kWriteY = 0.123625;
    static constexpr double kDeletedShift = 40;  // added to the saved position after a delete

    TSceneEmail();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root, double delta);
    void onSelectView(XoUIElement* tab);
    void clickShowContent(XoUIElement* button);
    void onSelectWriview(XoUIElement* button);
    void clickSelectAll(XoUIElement* box);
    void clickDelete(XoUIElement* button);
    void email_clickcellCheck(XoUIElement* box);
    void closeClick(XoUIElement* button);
    void FinishClose(XoUIElement* element);

    // ---- from the mail processor ----
    // The inbox's or the outbox's list (each list read as far as the ids go;
    // the count is not relied on).
    void setServiceEmail(const TMessage::MAIL_GetInboxMailOk& list) override;
    void setServiceEmail(const TMessage::MAIL_SendOutboxMail& list) override;
    void mailsDeleted() override;

    // Empties both boxes and both selections.
    void Init();
    // Replaces the list's rows by n rows of the shown box.
    void InitData(int count);
    // Restores the shown box's saved scroll position.
    void returnTablePosition();

    XoUIElement* m_Root = nullptr;
    int IsWhatEmail = 0;  // 0 inbox, 1 outbox
    // The inbox rows; row r (from 1) is entry r-1.
    std::vector<int> tmailId;
    std::vector<std::string> tsenderName;
    std::vector<int> theadIcon, tmailType;
    std::vector<bool> tisRead, tisAttacg;
    std::vector<std::string> tmailInfo;
    std::vector<int> toverDays;
    int tcount = 0;
    // The outbox rows; rsenderName holds the receivers.
    std::vector<int> rmailId;
    std::vector<std::string> rsenderName;
    std::vector<int> rheadIcon, rmailType;
    std::vector<bool> risAttacg;
    std::vector<std::string> rmailInfo;
    std::vector<int> roverDays;
    int rcount = 0;
    std::vector<int> selecttMailId, selectrMailId;
    bool isClickAll = true;
    int sysEmailNoreadNum = 0;
    int m_isContinueSend = -1;
    double m_lastPositionY = 0, m_lastPositionY2 = 0;
    int m_saveOutCount1 = 0, m_saveOutCount2 = 0;
    bool m_isFirstInService = true, m_isFirstInSend = true;
    int m_FromContentBackisDeleteok = 0;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override;

private:
    TFocusWalk m_walk;
    XoUITableContainer* table() const;
    // Fills (or builds) the row of mail `row` (from 1) as it comes into view.
    XoUIElementPtr fillCell(int row, const XoUIElementPtr& reuse);
    // Keeps a row's tick in m_ticked (the box's tag is its row).
    void keepTick(const XoUICheckBox& box);
    std::vector<bool> m_ticked;  // per mail of the shown box
    void askForShownBox();
    void untickAll();
    // The list's frame for a box of n mails: false (nothing more to fill)
    // while the screen is closed, on the other tab or for an empty box.
    bool showList(bool outbox, int n);
};
