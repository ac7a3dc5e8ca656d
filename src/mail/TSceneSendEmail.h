#pragma once
// The compose pop-up "SceneSendEmail": a new mail (from the mailbox) or a
// reply (from the reader, its receiver fixed). The receiver is a friend
// chosen in the friend chooser or a typed name; a typed name goes with
// receiver id 0.
#include <string>

#include "core/screen/TScreen.h"
#include "mail/TMailPopUp.h"
#include "mail/TProtocolProcessorEmail.h"
#include "platform/base/XoSingleton.h"

class XoUIElement;

class TSceneSendEmail : public XoSingleton<TSceneSendEmail>, public TScreen, public TProtocolProcessorEmail::Compose {
public:
    static constexpr const char* kLayoutName = "SceneSendEmail";

    TSceneSendEmail();

    // ---- host calls ----
    void onEnter(XoUIElement* root);
    void onExit(XoUIElement* root);
    void scheduleTime(XoUIElement* root, double delta);
    void clickButtonFriendsList(XoUIElement* button);
    void clickSend(XoUIElement* button);
    void clickClose(XoUIElement* button);

    // The friend chooser's pick.
    void getFriendOK(int playerId, const std::string& playerName, int playerHeadIcon);
    void mailSent() override;

    XoUIElement* m_Root = nullptr;
    int m_type = 0;  // 0 a new mail, 1 a reply
    int serviceId = 0;
    std::string serviceName;
    int emailFrom = 0;  // the mailbox's box for a new mail

protected:
    XoUIElement* keyRoot() const override { return m_Root; }
    void onKey(int key) override {
        m_keys.onKey(m_Root, key, [this] { clickClose(nullptr); });
    }

private:
    TMailPopUpKeys m_keys;
    // A new mail written from the outbox asks for the outbox again.
    void refreshOutbox();
    void close();
};
