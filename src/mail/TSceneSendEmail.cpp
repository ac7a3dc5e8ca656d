/*
 * Lets the player write a new mail or a reply and sends it. The opener sets m_type, and for a
 * reply the receiver's name and id, before onEnter, which prepares the name box accordingly.
 * clickSend checks the name box against the stored receiver and sends; mailSent empties the boxes
 * and closes. onExit returns the shared fields to those of a new mail, so a reply's receiver does
 * not carry over to the next opening.
 */
#include "mail/TSceneSendEmail.h"

#include "core/SceneFunctions.h"
#include "core/TClientText.h"
#include "core/TGlobal.h"
#include "core/audio/TAudioManager.h"
#include "core/msgbox/TMsgManager.h"
#include "core/popup/TCommon_UI_Click.h"
#include "mail/TMailPopUp.h"
#include "mail/TProtocolProcessorEmail.h"
#include "net/TNetManager.h"
#include "platform/ui/XoUIEditBox.h"
#include "social/TScenePallowFriendMini.h"

namespace {
TProtocolProcessorEmail& processor() { return TProtocolProcessorEmail::getInstance(); }
}  // namespace

XO_REGISTER_GLOBAL(TSceneSendEmail);

TSceneSendEmail::TSceneSendEmail() : TScreen("TSceneSendEmail") {
    XO_BIND(onEnter);
    XO_BIND(onExit);
    XO_BIND(scheduleTime);
    XO_BIND(clickButtonFriendsList);
    XO_BIND(clickSend);
    XO_BIND(clickClose);
}

void TSceneSendEmail::onEnter(XoUIElement* root) {
    m_Root = root;
    m_keys.opened(*this, root);
    TCommon_UI_Click::getInstance().createUIClick();
    if (!TNetManager::getInstance().isConnected()) return;
    m_scope.processor(processor());
    m_scope.repliesTo(processor().m_compose, this);
    XoUIElement* friends = findChildElement(root, "ButtonFriendsList");
    // A new mail needs the friends button to pick a receiver, and its name box stays open for
    // typing.
    if (m_type == 0) {
        if (friends) friends->setVisible(true);
        return;
    }
    if (friends) friends->setVisible(false);
    if (auto* nameBox = findChild<XoUIEditBox>(root, "EditName")) {
        nameBox->setText(serviceName);
        // The locked box keeps the name equal to serviceName, so clickSend does not drop the
        // receiver id the reader handed over.
        nameBox->setTouchEnable(false);
    }
}

void TSceneSendEmail::onExit(XoUIElement* root) {
    if (root) root->disableSchedule();
    emailFrom = 0;
    m_type = 0;
    serviceId = 0;
    serviceName.clear();
    // Compared before m_Root is cleared below, as the test needs the old root.
    if (root == m_Root) m_keys.closed();
    m_Root = nullptr;
    m_scope.release();
}

void TSceneSendEmail::scheduleTime(XoUIElement* root, double) {
    if (root) root->disableSchedule();
}

void TSceneSendEmail::clickButtonFriendsList(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickOk();
    XoUIElementPtr chooser = TScenePallowFriendMini::getInstance().createChooseFriend(
        this, m_Root, [](XoObject*, int id, const std::string& name, int head, int, bool, bool) {
            TSceneSendEmail::getInstance().getFriendOK(id, name, head);
        });
    if (chooser) chooser->setZOrder(2);
}

// Id, name and box text change together; clickSend keeps the id only while the box still holds
// this name.
void TSceneSendEmail::getFriendOK(int playerId, const std::string& playerName, int) {
    serviceId = playerId;
    serviceName = playerName;
    if (auto* nameBox = findChild<XoUIEditBox>(m_Root, "EditName")) nameBox->setText(playerName);
}

void TSceneSendEmail::clickSend(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickOk();
    auto* nameBox = findChild<XoUIEditBox>(m_Root, "EditName");
    auto* textBox = findChild<XoUIEditBox>(m_Root, "EditText");
    const std::string typedName = nameBox ? nameBox->getText() : "";
    const std::string text = textBox ? textBox->getText() : "";
    // A name typed over the chosen friend's goes by name.
    if (serviceName != typedName) serviceId = 0;
    // If friend "Ann" with id 12 was picked and the box still reads "Ann", the mail goes with id
    // 12. If it was changed to "Anna", it goes with id 0 and the name "Anna".
    serviceName = typedName;
    // The name is checked before the text, so one press brings up one alert at most. Both returns
    // leave the pop-up open with what was typed.
    if (serviceName.empty()) {
        TMsgManager::getInstance().showAlertWithYes(TClientText::get("tip_nosender"));
        return;
    }
    if (text.empty()) {
        TMsgManager::getInstance().showAlertWithYes(TClientText::get("tip_noContent"));
        return;
    }
    // Without a known player id the mail is sent with 0.
    const int playerId = TGlobal::getInstance().m_tPlayer.playerId.value_or(0);
    processor().Send_MAIL_SendMail(playerId, serviceId, serviceName, 0, text);
}

void TSceneSendEmail::mailSent() {
    if (!m_Root) return;
    if (auto* nameBox = findChild<XoUIEditBox>(m_Root, "EditName")) nameBox->setText("");
    if (auto* textBox = findChild<XoUIEditBox>(m_Root, "EditText")) textBox->setText("");
    serviceId = 0;
    serviceName.clear();
    // Must run before close(), since onExit resets m_type and emailFrom, which decide whether the
    // outbox is asked for.
    refreshOutbox();
    close();
}

void TSceneSendEmail::clickClose(XoUIElement*) {
    if (!m_Root) return;
    TAudioManager::getInstance().playEffectClickClose();
    // Leaving without sending refreshes the outbox under the same condition as a sent mail.
    refreshOutbox();
    close();
}

void TSceneSendEmail::refreshOutbox() {
    // A reply (m_type 1) sends no request here, and neither does a new mail begun from the inbox
    // (emailFrom 0).
    if (m_type == 0 && emailFrom == 1) processor().Send_MAIL_GetOutboxMail();
}

void TSceneSendEmail::close() { closeMailPopUp(*this); }
