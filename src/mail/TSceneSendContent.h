#pragma once
// The mail reader "SceneSendContent", opened by the mailbox over its screen:
// the mail's text, its attached items and the buttons that fit the mail
// (collect, reply, delete, and for a friend's item request confirm, refuse and
// later). Closing it asks the mailbox's box again.
#include <string>
#include <vector>

#include "core/screen/TScreen.h"
#include "mail/TMailPopUp.h"
#include "mail/TProtocolProcessorEmail.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TSceneSendContent : public XoSingleton<TSceneSendContent>,
                          public TScreen,
                          public TProtocolProcessorEmail::Reader {
public:
    static constexpr const char* kLayoutName = "SceneSendContent";
    static constexpr const char* kConfirmText = "您确定要把物品赠送给您的好友吗？";
    static constexpr double kOutboxDeleteX = 0.498958, kOutboxDeleteY = 0.182812;

    // The content reply.
    struct Content {
        std::string content;
        int sendId = 0;
        std::vector<int> itemId;
        std::vector<std::string> icon;
        std::vector<int> itemNum;
        int mailType = 0;
        int mailStatus = 0;
    };

    TSceneSendContent();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root, double delta);
    void ClickReceive(XoUIElement* button);
    void ClickReply(XoUIElement* button);
    void ClickContentDelete(XoUIElement* button);
    void ClickSure(XoUIElement* button);
    void ClickRefuse(XoUIElement* button);
    void ClickNext(XoUIElement* button);
    void clickClose(XoUIElement* button);

    // ---- from the mail processor ----
    void contentArrived(const TMessage::MAIL_GetMailContentOk& rec) override;
    void mailAnswered() override;
    void mailConfirmed() override;
    void getDataOK(const Content& c);

    void initData();
    void initElement(int count);
    void setContentPos();
    // The answer of the confirm box.
    void sureGive(int iRet);
    // Asks the mailbox's box again and closes the reader.
    void back();

    XoUIElement* m_Root = nullptr;
    // Set by the mailbox.
    int emailFrom = 0;  // 0 inbox, 1 outbox
    int isSystemEmail = 0;
    int mailId = 0;
    std::string name;
    bool tisAttacg = false;
    // From the content reply; item i (from 1) is entry i-1.
    std::string content;
    int senderId = 0;
    std::vector<int> itemId;
    std::vector<std::string> icon;
    std::vector<int> itemNum;
    int mailType = 0;
    int mailStatus = 0;

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override {
        m_keys.onKey(m_Root, key, [this] { clickClose(nullptr); });
    }

private:
    TMailPopUpKeys m_keys;
    void close();
};
